// The holdout investigation: the inner DDM search, the walk over the qualifying cabinets, verdicts and lines.
#include "investigation/Holdout_Investigation.h"

#include <algorithm>

#include "common/Messages.h"
#include "common/SpareNodes.h"

namespace {

bool Supports(const DvkPoint& point, const Party* party)
{
    // By identity: the party set's find cannot tell parties of equal seats apart.
    return std::find(point.supporters.begin(), point.supporters.end(), party) != point.supporters.end();
}

} // namespace

bool SeatOnMedian::operator()(const Cabinet::value_type& entry, const DDM_Investigation::DDMMap& ddm) const
{
    const auto pair = ddm.find(entry.first);
    return pair != ddm.end() && (entry.second == pair->second.first || entry.second == pair->second.second);
}

Holdout_Investigation::Holdout_Investigation(Legislature* legislature_, bool showProgress_, bool interactive_)
    : Holdout_Investigation(legislature_, showProgress_, interactive_, VerdictKind::KeepEveryPoint)
{
}

Holdout_Investigation::Holdout_Investigation(Legislature* legislature_, bool showProgress_, bool interactive_,
                                             VerdictKind verdicts_)
    : Investigation(legislature_, showProgress_, interactive_, verdicts_)
{
    results = std::make_unique<Holdout_Results>(legislature_, true);
}

bool Holdout_Investigation::Run()
{
    // Only its set-up and its DDM search are used; being silent, it shows no box.
    DDM_Investigation inner(legislature, showProgress, false);
    if (!inner.Setup()) {
        ShowError("Failed to init DDM investigation");
        return false;
    }
    // Disagreeing dimensions leave the map empty, and then no cabinet qualifies.
    const DDM_Investigation::DDMMap ddm = inner.FindDDM();
    Cabinet cabinet = FirstLatticeCabinet();
    Notify(vnHoldoutStart);
    const SeatOnMedian seatOnMedian;
    // The lattice points searched below: not excluded, some portfolio on one of its pivotal parties.
    const auto searched = [&ddm, &seatOnMedian](const SearchKernel& kernel) {
        std::vector<std::uint64_t> allowed(static_cast<std::size_t>(kernel.PortfolioCount()), 0);
        for (int k = 0; k < kernel.PortfolioCount(); ++k)
            for (int j = 0; j < kernel.PartyCount(); ++j)
                if (seatOnMedian({kernel.PortfolioAt(k), kernel.PartyAt(j)}, ddm))
                    allowed[static_cast<std::size_t>(k)] |= std::uint64_t(1) << j;
        return kernel.UnexcludedHoldingAny(allowed);
    };
    // A point settled as no holdout point leaves nothing to see in the rest of
    // its search, by verdicts that stand alone.
    const SearchPlan plan =
        PlanSearches(searched, VerdictsStandAlone() ? SearchStop::HoldoutSettled : SearchStop::None);
    // One Dorvak for every point searched: its reference's storage is kept.
    Dorvak dorvak(cabinet);
    do {
        if (IsExcluded(cabinet))
            continue;
        if (std::none_of(cabinet.begin(), cabinet.end(),
                         [&](const Cabinet::value_type& entry) { return seatOnMedian(entry, ddm); }))
            continue;
        if (progress)
            progress->ShowStatusQuo(cabinet);
        dorvak.Reset(cabinet);
        const int code = FindCabinetDorvak(cabinet, &dorvak);
        if (code == 1)
            continue;
        if (code != 0)
            return false;
        if (interactive && !RecordDorvak(dorvak))
            return false;
        if (!RecordHoldout(cabinet))
            return false;
    } while (NextCabinet(&cabinet, cabinet.begin(), &parties));
    return true;
}

bool Holdout_Investigation::Report()
{
    if (!interactive || !results)
        return false;
    const Holdout_Results& counts = HoldoutResults();
    const std::string title = "Found " + std::to_string(counts.holdoutCount) + " holdout points.";
    std::string text;
    if (counts.holdoutCount > 0)
        text = "Of these " + std::to_string(counts.emptyCount) + " have empty, " +
               std::to_string(counts.nonEmptyCount) + " have non-empty " + DorvakNoun(true);
    return ShowSummary(title, text);
}

int Holdout_Investigation::FinishDorvak(Dorvak* dorvak)
{
    if (const PointLattice* lattice = dorvak->Lattice()) {
        // The same rules on the compact points: supporters and holders as bits.
        std::uint64_t reference = 0;
        for (const auto& entry : dorvak->reference) {
            const int bit = lattice->BitOf(entry.second);
            if (bit >= 0)
                reference |= std::uint64_t(1) << bit;
        }
        std::uint64_t withholding = ~std::uint64_t(0);
        for (std::size_t k = 0; k < dorvak->size(); ++k) {
            const SearchHit& hit = dorvak->Hit(k);
            if (hit.supporters & reference) {
                EmptyKeepingNodes(holdoutParties);
                return 1;
            }
            withholding &= lattice->HoldersAt(hit.index) & ~hit.supporters;
        }
        // Emptied and filled on nodes the thread keeps: a verdict allocates nothing.
        EmptyKeepingNodes(holdoutParties);
        for (Party* party : parties) {
            if (!party)
                continue;
            const int bit = lattice->BitOf(party);
            // A party of no point's cabinet withholds every point only when there is none.
            if (bit >= 0 ? ((withholding >> bit) & 1) != 0 : dorvak->empty())
                InsertOnSpare(holdoutParties, party);
        }
        return holdoutParties.empty() ? 1 : 0;
    }
    EmptyKeepingNodes(holdoutParties);
    // A party of the cabinet that prefers one of the preferred cabinets would leave it.
    for (const auto& entry : dorvak->reference)
        for (const DvkPoint& point : *dorvak)
            if (Supports(point, entry.second))
                return 1;
    for (Party* party : parties)
        if (party && IsHoldoutParty(*dorvak, party))
            InsertOnSpare(holdoutParties, party);
    return holdoutParties.empty() ? 1 : 0;
}

bool Holdout_Investigation::IsHoldoutParty(const Dorvak& dorvak, Party* party) const
{
    return std::all_of(dorvak.begin(), dorvak.end(), [&](const DvkPoint& point) { return Withholds(point, party); });
}

bool Holdout_Investigation::Withholds(const DvkPoint& point, Party* party) const
{
    if (!party)
        return false;
    const bool holds = std::any_of(point.begin(), point.end(),
                                   [party](const Cabinet::value_type& entry) { return entry.second == party; });
    return holds && !Supports(point, party);
}

bool Holdout_Investigation::RecordHoldout(const Cabinet& cabinet)
{
    Holdout_Results& counts = HoldoutResults();
    ++counts.holdoutCount;
    {
        const nPoint point(dimensions, cabinet);
        Notify(vnHoldoutPoint, NotifyArg(&point));
    }
    counts.holdoutParties.insert(holdoutParties.begin(), holdoutParties.end());
    if (!interactive || !counts.stream)
        return true;
    std::string lines;
    for (const Party* party : holdoutParties)
        lines += CabinetText(cabinet) + " is a holdout position for " + party->Name() + "\r\n";
    return counts.Write(lines);
}
