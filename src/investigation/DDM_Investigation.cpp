// The DDM investigation: positions, pivots, the DDM map and cabinets, their searches and the summary.
#include "investigation/DDM_Investigation.h"

#include <algorithm>

#include "common/Messages.h"

void SortPartyPositions(std::vector<PtyPosPair>::iterator first, std::vector<PtyPosPair>::iterator last)
{
    // Stable, so that among parties at one position the heavier stays first,
    // and parties of equal seats keep the party set's order. A short list is
    // sorted by insertion, which needs no buffer.
    const auto before = [](const PtyPosPair& a, const PtyPosPair& b) { return a.position < b.position; };
    // Up to 32 entries take the insertion path, 33 or more the library's sort; both must give the
    // same order.
    if (last - first > 32) {
        std::stable_sort(first, last, before);
        return;
    }
    // Everything before next is already sorted. upper_bound finds the first entry there with a
    // greater position, and rotate puts next in front of it, moving the others one place right: 3,
    // 7, 5 becomes 3, 5, 7. With lower_bound, equal positions would change their order.
    for (auto next = first; next != last; ++next)
        std::rotate(std::upper_bound(first, next, *next, before), next, std::next(next));
}

DDM_Investigation::DDM_Investigation(Legislature* legislature_, bool showProgress_, bool interactive_)
    : DDM_Investigation(legislature_, showProgress_, interactive_, VerdictKind::KeepEveryPoint)
{
}

DDM_Investigation::DDM_Investigation(Legislature* legislature_, bool showProgress_, bool interactive_,
                                     VerdictKind verdicts_)
    : Investigation(legislature_, showProgress_, interactive_, verdicts_)
{
    // A silent run counts its Dorvaks without writing them.
    results = std::make_unique<DDM_Results>(legislature_, interactive_);
}

// Gives the parties in ascending position. One without a locus on the dimension stands at the
// default position, so its seats still count towards a pivot; null entries are left out, so the
// list may be shorter than the set.
std::vector<PtyPosPair> DDM_Investigation::PositionsOn(const partySet& among, Dimension* dimension) const
{
    std::vector<PtyPosPair> positions;
    positions.reserve(among.size());
    for (Party* party : among) {
        if (!party)
            continue;
        const Locus* locus = party->FindLocus(dimension);
        positions.push_back({party, locus ? locus->position : kDefaultPosition});
    }
    SortPartyPositions(positions.begin(), positions.end());
    return positions;
}

// Adds up seats from each end of the dimension; the party whose seats bring the sum to the
// threshold is that side's pivot. With seats 40, 25, 35 from left to right and a threshold of 51,
// the left sum goes 40, 65 and the right 35, 60, so both pivots are the middle party.
PartyPair DDM_Investigation::PivotalParties(Dimension* dimension)
{
    if (!dimension)
        return {nullptr, nullptr};
    const std::vector<PtyPosPair> list = PositionsOn(parties, dimension);
    if (list.empty())
        return {nullptr, nullptr};
    const std::int64_t threshold = legislature->WinningThreshold();

    std::int64_t left = 0;
    // Stands when the sum never reaches the threshold: the left pivot is then the last party, and
    // the right one, likewise, the first.
    Party* leftParty = list.back().party;
    for (const PtyPosPair& entry : list) {
        left += entry.party->seats;
        if (left >= threshold) {
            leftParty = entry.party;
            break;
        }
    }
    std::int64_t right = 0;
    Party* rightParty = list.front().party;
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
        right += entry->party->seats;
        if (right >= threshold) {
            rightParty = entry->party;
            break;
        }
    }

    // The pivots "meet" when both sums hit the threshold exactly, as with seats 50 and 50 and a
    // threshold of 50. Seats 40, 20, 40 with 67 make the outer parties "share" it, both sums being
    // 100. A silent run returns the same pair without the box.
    if (leftParty != rightParty && interactive) {
        const char* middle = left == threshold && right == threshold ? " meet at the pivotal position on dimension "
                                                                     : " share pivotal position on dimension ";
        ShowMessage("Parties " + QuotedForBox(leftParty->Name()) + " and " + QuotedForBox(rightParty->Name()) + middle +
                        QuotedForBox(dimension->Name()) + ".",
                    "DDM Contention");
    }
    return {leftParty, rightParty};
}

// An empty map means there is no DDM, and Run stops on it. A single portfolio without a unique
// pivot is enough, whatever was found for those before it.
DDM_Investigation::DDMMap DDM_Investigation::FindDDM()
{
    DDMMap ddm;
    for (const auto& [name, portfolio] : portfolios) {
        if (!portfolio)
            continue;
        // A null first party means both "no dimension seen yet" and "no pivot", so the one test
        // after the loop covers both. Left pivots A and A over two dimensions keep A; A and B
        // clear the pair and end the loop.
        PartyPair remembered{nullptr, nullptr};
        for (const auto& entry : portfolio->jurisdiction) {
            const auto dimension = dimensions.find(entry.first);
            if (dimension == dimensions.end())
                continue;
            const PartyPair pair = PivotalParties(dimension->second);
            // Only the left pivots are compared; the right one is the last dimension's.
            if (remembered.first && remembered.first != pair.first) {
                remembered = {nullptr, nullptr};
                break;
            }
            remembered = pair;
        }
        // A portfolio none of whose dimensions exists has no pivotal party either.
        if (!remembered.first) {
            if (interactive)
                ShowMessage("No unique pivotal party in portfolio " + QuotedForBox(name) + ".", "DDM Not Found");
            return {};
        }
        ddm[portfolio] = remembered;
    }
    return ddm;
}

// Goes one portfolio deeper with each call and adds a cabinet once all are filled. Each portfolio
// with two different pivots doubles the count: three portfolios, two of them contested, give four
// cabinets.
void DDM_Investigation::EnumerateDDMCabinets(Cabinet& working, cabinetSet& out, DDMMap::const_iterator position,
                                             const DDMMap& ddm) const
{
    if (position == ddm.end()) {
        out.insert(working);
        return;
    }
    const auto [portfolio, pair] = *position;
    // working is shared by all the branches and needs no undoing, because each level sets its own
    // portfolio before going deeper.
    working[portfolio] = pair.first;
    EnumerateDDMCabinets(working, out, std::next(position), ddm);
    if (pair.second != pair.first) {
        working[portfolio] = pair.second;
        EnumerateDDMCabinets(working, out, std::next(position), ddm);
    }
}

void DDM_Investigation::ShowDDMPoint(const Cabinet& cabinet, bool dorvakEmpty)
{
    ++DDMResults().ddmCount;
    // The point is a local whose address goes to the views, so it is good only until this method
    // returns.
    const nPoint point(dimensions, cabinet);
    Notify(dorvakEmpty ? vnDDMPointEmptyDorvak : vnDDMPoint, NotifyArg(&point));
}

bool DDM_Investigation::Run()
{
    // Sent before the map is sought, so views hear of a start even when no DDM is found and the
    // run ends at once.
    Notify(vnDDMStart);
    const DDMMap ddm = FindDDM();
    if (ddm.empty())
        return false;
    Cabinet working;
    for (const auto& [portfolio, pair] : ddm)
        working[portfolio] = pair.first;
    cabinetSet ddmCabinets;
    EnumerateDDMCabinets(working, ddmCabinets, ddm.begin(), ddm);
    const auto searched = [this, &ddmCabinets](const SearchKernel& kernel) {
        std::vector<std::uint64_t> indices;
        // Leaves out the cabinets the loop below passes over, and those whose index lies outside
        // the kernel; the latter are still searched in the loop.
        for (const Cabinet& cabinet : ddmCabinets)
            if (!IsExcluded(cabinet) && kernel.IndexOf(cabinet) < kernel.Size())
                indices.push_back(kernel.IndexOf(cabinet));
        return indices;
    };
    // Without a results file only empty and non-empty Dorvaks are counted.
    const bool onlyEmptiness = VerdictsStandAlone() && !(results && results->stream);
    // To tell empty from non-empty, one hit is enough; a Dorvak that is to be written out is
    // needed whole, so its search has no early stop.
    const SearchPlan plan = PlanSearches(searched, onlyEmptiness ? SearchStop::FirstHit : SearchStop::None);
    // One Dorvak for every point searched: its storage is kept.
    Dorvak dorvak(working);
    // Newest first: the visiting order is the reverse of the enumeration's.
    for (const Cabinet& cabinet : ddmCabinets) {
        // Skipped before anything is shown or recorded, so excluded configurations are not in
        // ddmCount.
        if (IsExcluded(cabinet))
            continue;
        if (progress)
            progress->ShowStatusQuo(cabinet);
        dorvak.Reset(cabinet);
        // A result other than zero ends the run as failed; points already shown and recorded stay
        // counted.
        if (FindCabinetDorvak(cabinet, &dorvak) != 0)
            return false;
        ShowDDMPoint(cabinet, dorvak.empty());
        // In every run: a silent one counts without writing.
        if (!RecordDorvak(dorvak))
            return false;
    }
    return true;
}

// A silent run, or one without results, shows nothing and answers false. The title adds the two
// counts: 3 empty and 5 non-empty make 8 lattice points.
bool DDM_Investigation::Report()
{
    if (!interactive || !results)
        return false;
    const std::string title =
        "Investigated " + std::to_string(results->emptyCount + results->nonEmptyCount) + " lattice points.";
    const std::string text = "Found " + std::to_string(DDMResults().ddmCount) + " DDM configurations.\nOf these, " +
                             std::to_string(results->emptyCount) + " had empty and " +
                             std::to_string(results->nonEmptyCount) + " had non-empty " + DorvakNoun(true);
    return ShowSummary(title, text);
}
