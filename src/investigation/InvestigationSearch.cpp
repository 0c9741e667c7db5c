// The Dorvak search of an investigation: the plain rules, a point's search, and its outcome judged by the verdicts.
#include "investigation/Investigation.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "common/Messages.h"
#include "common/SpareNodes.h"
#include "platform/Services.h"
#include "settings/Preferences.h"

bool Investigation::SetStatusQuo(nPoint* reference)
{
    statusQuoDistance.clear();
    for (Party* party : parties)
        statusQuoDistance[party] = Distance(idealPoints[party], *reference, metric);
    return true;
}

bool Investigation::NextCabinet(Cabinet* cabinet, Cabinet::iterator position, partySet* parties_)
{
    // An odometer: the last entry turns fastest, and each entry that comes
    // round to the first party turns the one before it, back to position.
    if (position == cabinet->end())
        return false;
    for (auto entry = std::prev(cabinet->end());; --entry) {
        // By identity: the party set's own find cannot tell parties of equal seats apart.
        auto held = std::find(parties_->begin(), parties_->end(), entry->second);
        if (held == parties_->end()) {
            // The entry stays, and the one before it turns.
            ShowProgramError("Party " + (entry->second ? entry->second->Name() : std::string()) + " not in party list");
        } else if (++held != parties_->end()) {
            entry->second = *held;
            return true;
        } else {
            entry->second = *parties_->begin();
        }
        if (entry == position)
            return false;
    }
}

bool Investigation::MajorityPrefers(Cabinet* candidate, DvkPoint* point)
{
    std::int64_t support = 0;
    std::int64_t remaining = totalWeight;
    const nPoint position(dimensions, *candidate);
    point->supporters.clear();
    const std::int64_t threshold = legislature->WinningThreshold();
    for (Party* party : parties) {
        const double distance = Distance(idealPoints[party], position, metric);
        // Strictly: a party at equal distance does not support.
        if (statusQuoDistance[party] > distance) {
            support += party->seats;
            point->supporters.insert(party);
        }
        remaining -= party->seats;
        // Heaviest first, so the test can give up as soon as the rest cannot help.
        if (threshold > remaining + support)
            return false;
    }
    if ((*prefMap::Instance())["Investigations"].GetBool("ContenderSetsOnly")) {
        for (const auto& entry : *candidate) {
            const bool supports =
                std::find(point->supporters.begin(), point->supporters.end(), entry.second) != point->supporters.end();
            if (!supports)
                return false;
        }
    }
    return support >= threshold;
}

int Investigation::FinishDorvak(Dorvak*)
{
    return 0;
}

int Investigation::ClassifyPoint(DvkPoint*)
{
    return 0;
}

int Investigation::CompactVerdict(const PointLattice&, const SearchHit&)
{
    return KeepsEveryPoint() ? 0 : kAskClassifyPoint;
}

int Investigation::FindDorvak(nPoint* reference, cabinetSet* alsoSkip, Dorvak* result)
{
    // Each search begins with a chance to repaint; what the user changes then counts from this search on.
    TickIfDue();
    return FindPointDorvak(reference, alsoSkip, result);
}

int Investigation::FindPointDorvak(nPoint* reference, cabinetSet* alsoSkip, Dorvak* result)
{
    // The search's start: the kernel holds what it reads, and its outcome is
    // made before a view hears of it; what the view changes counts from the
    // next search.
    const SearchKernel* prepared = search.Begin(SearchSource());
    SetStatusQuo(reference);
    if (!prepared) {
        Notify(vnStatusQuo, NotifyArg(static_cast<const nPoint*>(reference)));
        // Set-up refuses such a lattice; a caller that skipped it gets no search.
        ShowProgramError(LatticeRefusal(parties.size(), portfolios.size()));
        return 2;
    }
    SearchRequest request = search.RequestFor(*prepared, statusQuoDistance, alsoSkip);
    SearchOutcome outcome = search.Compute(*prepared, request);
    Notify(vnStatusQuo, NotifyArg(static_cast<const nPoint*>(reference)));
    return Replay(*prepared, request, outcome, result);
}

void Investigation::PlanSearchesOf(const SearchKernel& prepared, std::vector<std::uint64_t> references, SearchStop stop)
{
    // A walk may end early where its verdicts say nothing more can be seen: a
    // progress display is shown only the last cabinet of a search, which needs
    // no walk. Where every point is kept and written as it came, the workers
    // write the report's lines too; those the report cannot use are simply
    // made again.
    ReportLineWriter lines;
    if (!references.empty() && stop == SearchStop::None && interactive && results && KeepsEveryPoint()) {
        if (std::shared_ptr<const ReportPieces> pieces = results->PiecesAhead(*prepared.Lattice()))
            lines = [pieces](const HitList& hits, ReportLines& made) { DorvakReport::WriteAhead(pieces, hits, made); };
    }
    search.Plan(prepared, std::move(references), stop, std::move(lines));
}

SearchKernel::Source Investigation::SearchSource() const
{
    SearchKernel::Source source;
    source.legislature = legislature;
    source.parties = &parties;
    source.totalWeight = totalWeight;
    source.metric = metric;
    source.portfolios = &portfolios;
    source.dimensions = &dimensions;
    source.idealPoints = &idealPoints;
    return source;
}

Cabinet Investigation::FirstLatticeCabinet() const
{
    Cabinet cabinet;
    Party* first = parties.empty() ? nullptr : *parties.begin();
    for (const auto& entry : portfolios)
        cabinet[entry.second] = first;
    return cabinet;
}

bool Investigation::IsExcluded(const Cabinet& cabinet) const
{
    return CabinetInSet(cabinet, legislature->excludedCabinets) ||
           cabinet.ContainsPartySet(legislature->excludedPartySets);
}

int Investigation::FindCabinetDorvak(const Cabinet& reference, Dorvak* result)
{
    TickIfDue();
    // The reference is not compared with itself.
    // The distances to a lattice cabinet's point are in the kernel already, made
    // with Distance's own operations; the point itself is built only for a view.
    if (const SearchKernel* prepared = search.Begin(SearchSource())) {
        const std::uint64_t index = prepared->IndexOf(reference);
        if (index < prepared->Size()) {
            const double* distances = prepared->Distances(index);
            SetStatusQuoDistances(*prepared, distances);
            SearchRequest request = search.TakeRequest();
            if (prepared->HasWildcardParty()) {
                // The wildcard party makes other lattice cabinets equal the reference too.
                cabinetSet skip;
                skip.insert(reference);
                request = search.RequestFor(*prepared, statusQuoDistance, &skip);
            } else {
                request.statusQuo.assign(distances, distances + prepared->PartyCount());
                request.skip.push_back(index);
            }
            SearchOutcome outcome = search.Compute(*prepared, request);
            if (HasViews()) {
                const nPoint& point = search.PointOf(*prepared, index);
                Notify(vnStatusQuo, NotifyArg(&point));
            }
            const int code = Replay(*prepared, request, outcome, result);
            search.GiveBack(std::move(request));
            return code;
        }
    }
    cabinetSet skip;
    skip.insert(reference);
    nPoint point(dimensions, reference);
    return FindPointDorvak(&point, &skip, result);
}

void Investigation::SetStatusQuoDistances(const SearchKernel& prepared, const double* distances)
{
    // Values set in place when the parties are those of the last search.
    if (statusQuoDistance.size() == static_cast<std::size_t>(prepared.PartyCount())) {
        bool same = true;
        for (int i = 0; i < prepared.PartyCount() && same; ++i) {
            const auto entry = statusQuoDistance.find(prepared.PartyAt(i));
            same = entry != statusQuoDistance.end();
            if (same)
                entry->second = distances[i];
        }
        if (same)
            return;
    }
    EmptyKeepingNodes(statusQuoDistance);
    for (int i = 0; i < prepared.PartyCount(); ++i) {
        // The first of equal keys counts, as emplace would keep it.
        const auto at = statusQuoDistance.find(prepared.PartyAt(i));
        if (at == statusQuoDistance.end())
            SlotOnSpare(statusQuoDistance, prepared.PartyAt(i)) = distances[i];
    }
}

int Investigation::Replay(const SearchKernel& prepared, const SearchRequest& request, SearchOutcome& outcome,
                          Dorvak* result)
{
    // What the plain walk does with each candidate, on this thread and in its
    // order: ask the verdict on a preferred one, test Cancel; and, once every
    // candidate is judged, hand the progress display the last one compared.
    // Between the preferred cabinets nothing runs that could set the interrupt
    // flag, so the walk goes from one to the next.
    const std::uint64_t size = prepared.Size();
    const std::shared_ptr<const PointLattice>& lattice = prepared.Lattice();
    HitList& hits = outcome.hits;
    const auto stopped = [] {
        ShowMessage("Investigation Interrupted", "Interrupt");
        return 2;
    };
    // False when Cancel came with it; a search that compares nothing shows nothing.
    const auto showLast = [&] {
        if (!progress)
            return true;
        const std::uint64_t last = prepared.LastCompared(request.skip);
        if (last == size)
            return true;
        progress->ShowPretender(lattice, last);
        return !interrupted;
    };
    // The verdicts keep every point without running any code: the points are the hits.
    if (!interrupted && KeepsEveryPoint()) {
        const bool fresh = result->empty();
        result->Append(lattice, hits);
        if (fresh && outcome.lines.pieces)
            result->TakeLines(std::move(outcome.lines));
        return showLast() ? FinishDorvak(result) : stopped();
    }

    // False when the verdict stops the search.
    const auto classify = [&](std::size_t k) {
        const SearchHit& hit = hits[k];
        int verdict = VerdictsStandAlone() ? CompactVerdict(*lattice, hit) : kAskClassifyPoint;
        if (verdict == kAskClassifyPoint) {
            // The verdict of the point's own form, which the Dorvak then keeps.
            DvkPoint point;
            lattice->FillPoint(hit, point);
            verdict = ClassifyPoint(&point);
            if (verdict == 0)
                result->push_back(std::move(point));
        } else if (verdict == 0) {
            result->Append(lattice, &hit, 1);
        }
        return verdict != 2;
    };
    if (interrupted) {
        // Set before this search: it stops after the first compared cabinet.
        const std::uint64_t candidate = prepared.NextCompared(0, request.skip);
        if (candidate == size)
            return FinishDorvak(result);
        if (!hits.empty() && hits.front().index == candidate && !classify(0))
            return 2;
        return stopped();
    }
    for (std::size_t k = 0; k < hits.size(); ++k) {
        if (!classify(k))
            return 2;
        // A verdict that calls out (a view told of the point) may have let anything happen.
        if (interrupted)
            return stopped();
    }
    return showLast() ? FinishDorvak(result) : stopped();
}
