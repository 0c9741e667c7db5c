// The investigation base: set-up, the whole run and the lattice walk of the Dorvak search.
#include "investigation/Investigation.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "common/Messages.h"
#include "common/SpareNodes.h"
#include "investigation/DeferredNotifications.h"
#include "investigation/InvResultsDialog.h"
#include "platform/Services.h"
#include "settings/Preferences.h"

namespace {

Preferences& InvestigationPreferences()
{
    return (*prefMap::Instance())["Investigations"];
}

} // namespace

Investigation::Investigation(Legislature* legislature_, bool showProgress_, bool interactive_)
    : legislature(legislature_), interactive(interactive_), showProgress(showProgress_)
{
    metric = InvestigationPreferences().GetNumber("Metric");
}

Investigation::~Investigation()
{
    // The next investigation on this thread sets up on these nodes.
    EmptyKeepingNodes(parties);
    EmptyKeepingNodes(statusQuoDistance);
    EmptyKeepingNodes(portfolios);
    EmptyKeepingNodes(dimensions);
    KeepIdealPointNodes();
}

void Investigation::KeepIdealPointNodes()
{
    // The points go empty: a kept node holds no key of the model that may go.
    for (auto& entry : idealPoints)
        entry.second.Release();
    EmptyKeepingNodes(idealPoints);
}

bool Investigation::Investigate()
{
    // Busy before the results file is emptied, not busy whatever ends the run.
    const BusyScope busy;
    if (!Setup()) {
        ShowError("Investigation setup failed.");
        return false;
    }
    interrupted = false;
    if (showProgress) {
        Preferences& section = InvestigationPreferences();
        // Read in this order, stopping at the first that is on.
        if (section.GetBool("DisplayProgress") || section.GetBool("DisplayStatusQuo") ||
            section.GetBool("DisplayPretender")) {
            progress = std::make_unique<InvProgressDialog>(&interrupted, &section);
            progress->Create();
        }
    }
    search.RunStarts();
    const bool completed = Run();
    search.RunEnds();
    search.EndPlanned();
    // The storage of a large run's points is not kept for long.
    HitList::Trim();
    ReportLines::Storage::Trim();
    // The last reference and compared cabinets are shown before the window goes.
    if (progress)
        progress->ShowLatest();
    progress.reset();
    if (!completed && interactive) {
        ShowError("Investigation failed to complete.");
        return false;
    }
    if (interactive && Report())
        results->ShowInEditor();
    return true;
}

bool Investigation::Setup()
{
    search.Forget();
    if (!legislature)
        return false;
    // The file is emptied before the checks below, so a set-up that fails leaves it empty.
    if (interactive && (!results || !results->Open()))
        return false;
    // A metric below 1 has no distance: 0 would divide by zero, a negative one
    // would raise zero differences to a negative power.
    if (metric < 1) {
        ShowError("The metric must be 1 or more, not " + std::to_string(metric) + ".");
        return false;
    }

    // Every list is filled on the nodes it had or the thread kept.
    EmptyKeepingNodes(portfolios);
    EmptyKeepingNodes(dimensions);
    for (const auto& [name, portfolio] : legislature->portfolios) {
        if (!portfolio || portfolio->jurisdiction.empty())
            continue;
        SlotOnSpare(portfolios, name) = portfolio;
        for (const auto& entry : portfolio->jurisdiction) {
            const auto dimension = legislature->dimensions.find(entry.first);
            if (dimension != legislature->dimensions.end() && dimension->second)
                SlotOnSpare(dimensions, entry.first) = dimension->second;
        }
    }

    totalWeight = 0;
    EmptyKeepingNodes(parties);
    KeepIdealPointNodes();
    // In name order, so that parties of equal seats follow it in the party set.
    for (const auto& entry : legislature->parties) {
        Party* party = entry.second;
        if (!party || !party->active)
            continue;
        InsertOnSpare(parties, party);
        SlotOnSpare(idealPoints, party).AssignIdeal(dimensions, party);
        totalWeight += party->seats;
    }

    if (portfolios.empty() || parties.empty())
        return false;
    // A lattice beyond the search would run without end or without a bound on its memory.
    std::uint64_t cabinets = 0;
    if (!SearchKernel::Holds(parties.size(), portfolios.size(), cabinets)) {
        ShowError(LatticeRefusal(parties.size(), portfolios.size()));
        return false;
    }
    if (interactive && legislature->totalSeats != totalWeight) {
        const std::string question = "Total party weight is " + std::to_string(totalWeight) +
                                     ", not equal to legislature total of " + std::to_string(legislature->totalSeats) +
                                     ".  Proceed with Investigation anyway?";
        if (!ConfirmOkCancel(question, "Party Weight Discrepancy"))
            return false;
    }
    return true;
}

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
    if (InvestigationPreferences().GetBool("ContenderSetsOnly")) {
        for (const auto& entry : *candidate) {
            const bool supports =
                std::find(point->supporters.begin(), point->supporters.end(), entry.second) != point->supporters.end();
            if (!supports)
                return false;
        }
    }
    return support >= threshold;
}

int Investigation::CompactVerdict(const PointLattice&, const SearchHit&)
{
    return kAskClassifyPoint;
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
    const SearchKernel* prepared = search.Begin();
    SetStatusQuo(reference);
    if (!prepared) {
        Notify(vnStatusQuo, NotifyArg(static_cast<const nPoint*>(reference)));
        // Set-up refuses such a lattice; a caller that skipped it gets no search.
        ShowProgramError(LatticeRefusal(parties.size(), portfolios.size()));
        return 2;
    }
    SearchRequest request = search.RequestFor(*prepared, alsoSkip);
    SearchOutcome outcome = search.Compute(*prepared, request);
    Notify(vnStatusQuo, NotifyArg(static_cast<const nPoint*>(reference)));
    return search.Replay(*prepared, request, outcome, result);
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

std::string Investigation::LatticeRefusal(std::uint64_t partyCount, std::uint64_t portfolioCount)
{
    std::uint64_t cabinets = 0;
    SearchKernel::Holds(partyCount, portfolioCount, cabinets);
    const std::string count = cabinets == UINT64_MAX ? "more than 18446744073709551615" : std::to_string(cabinets);
    return "The lattice of " + count + " cabinets (" + std::to_string(partyCount) + " parties, " +
           std::to_string(portfolioCount) + " portfolios) is too large to search: at most " +
           std::to_string(SearchKernel::kMaxParties) + " parties, and cabinets times parties at most " +
           std::to_string(SearchKernel::kMaxEntries) + ".";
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
    if (const SearchKernel* prepared = search.Begin()) {
        const std::uint64_t index = prepared->IndexOf(reference);
        if (index < prepared->Size()) {
            const double* distances = prepared->Distances(index);
            SetStatusQuoDistances(*prepared, distances);
            SearchRequest request = search.TakeRequest();
            if (prepared->HasWildcardParty()) {
                // The wildcard party makes other lattice cabinets equal the reference too.
                cabinetSet skip;
                skip.insert(reference);
                request = search.RequestFor(*prepared, &skip);
            } else {
                request.statusQuo.assign(distances, distances + prepared->PartyCount());
                request.skip.push_back(index);
            }
            SearchOutcome outcome = search.Compute(*prepared, request);
            if (HasViews()) {
                const nPoint& point = search.PointOf(*prepared, index);
                Notify(vnStatusQuo, NotifyArg(&point));
            }
            const int code = search.Replay(*prepared, request, outcome, result);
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

bool Investigation::RecordDorvak(Dorvak& dorvak)
{
    if (!results)
        return true;
    results->Record(&dorvak);
    return !results->WriteFailed();
}

bool Investigation::HasViews() const
{
    if (const DeferredNotifications* deferred = DeferredNotifications::Current())
        return deferred->ViewsPresent();
    return legislature && legislature->Document() && !legislature->Document()->Views().empty();
}

void Investigation::Notify(int code, const NotifyArg& arg) const
{
    if (!legislature || !legislature->Document())
        return;
    if (DeferredNotifications* deferred = DeferredNotifications::Current())
        deferred->Keep(legislature->Document(), code, arg);
    else
        legislature->Document()->NotifyViews(code, arg);
}

std::string Investigation::DorvakNoun(bool plural)
{
    if (InvestigationPreferences().GetBool("ContenderSetsOnly"))
        return plural ? "contender sets." : "contender set.";
    return plural ? "dorvaks." : "dorvak.";
}

bool Investigation::ShowSummary(const std::string& title, const std::string& text)
{
    InvResultsDialog dialog(title, text);
    return dialog.Execute();
}

bool Investigation::ReportSinglePoint() const
{
    if (!interactive || !results)
        return false;
    const std::string text =
        std::string("The point has ") + (results->emptyCount != 0 ? "an empty " : "a non-empty ") + DorvakNoun(false);
    return ShowSummary("Investigated a single lattice point.", text);
}
