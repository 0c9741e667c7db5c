// The investigation base: set-up, the whole run and the lattice walk of the Dorvak search.
#include "investigation/Investigation.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "common/Messages.h"
#include "investigation/DeferredNotifications.h"
#include "investigation/InvResultsDialog.h"
#include "investigation/SearchPipeline.h"
#include "platform/Services.h"
#include "settings/Preferences.h"

namespace {

Preferences& InvestigationPreferences()
{
    return (*prefMap::Instance())["Investigations"];
}

// A flag as GetBool reads it, without entering a missing key as GetBool does.
bool PeekFlag(const Preferences* section, const std::string& key)
{
    if (!section)
        return false;
    const auto value = section->find(key);
    return value != section->end() && value->second == "true";
}

bool HasKey(const Preferences* section, const std::string& key)
{
    return section && section->find(key) != section->end();
}

} // namespace

Investigation::Investigation(Legislature* legislature_, bool showProgress_, bool interactive_)
    : legislature(legislature_), interactive(interactive_), showProgress(showProgress_)
{
    metric = InvestigationPreferences().GetNumber("Metric");
}

Investigation::~Investigation() = default;

bool Investigation::Investigate()
{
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
    running = true;
    const bool completed = Run();
    running = false;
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
    gatherCurrent = false;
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

    portfolios.clear();
    dimensions.clear();
    for (const auto& [name, portfolio] : legislature->portfolios) {
        if (!portfolio || portfolio->jurisdiction.empty())
            continue;
        portfolios[name] = portfolio;
        for (const auto& entry : portfolio->jurisdiction) {
            const auto dimension = legislature->dimensions.find(entry.first);
            if (dimension != legislature->dimensions.end() && dimension->second)
                dimensions[entry.first] = dimension->second;
        }
    }

    totalWeight = 0;
    parties.clear();
    idealPoints.clear();
    // In name order, so that parties of equal seats follow it in the party set.
    for (const auto& entry : legislature->parties) {
        Party* party = entry.second;
        if (!party || !party->active)
            continue;
        parties.insert(party);
        idealPoints.insert_or_assign(party, nPoint(dimensions, party));
        totalWeight += party->seats;
    }

    if (portfolios.empty() || parties.empty())
        return false;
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
    if (position == cabinet->end())
        return false;
    if (NextCabinet(cabinet, std::next(position), parties_))
        return true;
    // By identity: the party set's own find cannot tell parties of equal seats apart.
    auto held = std::find(parties_->begin(), parties_->end(), position->second);
    if (held == parties_->end()) {
        ShowProgramError("Party " + (position->second ? position->second->Name() : std::string()) +
                         " not in party list");
        return false;
    }
    if (++held != parties_->end()) {
        position->second = *held;
        return true;
    }
    position->second = *parties_->begin();
    return false;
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

int Investigation::FindDorvak(nPoint* reference, cabinetSet* alsoSkip, Dorvak* result)
{
    SetStatusQuo(reference);
    Notify(vnStatusQuo, NotifyArg(static_cast<const nPoint*>(reference)));
    return SearchFromStatusQuo(alsoSkip, result);
}

int Investigation::SearchFromStatusQuo(cabinetSet* alsoSkip, Dorvak* result)
{
    if (const SearchKernel* prepared = Kernel())
        return KernelWalk(*prepared, alsoSkip, result);
    cabinetSet skip;
    const cabinetSet none;
    const cabinetSet& given = alsoSkip ? *alsoSkip : none;
    UnionCabinetSets(given.begin(), given.end(), legislature->excludedCabinets.begin(),
                     legislature->excludedCabinets.end(), std::inserter(skip, skip.begin()));
    return WalkLattice(skip, result);
}

int Investigation::WalkLattice(const cabinetSet& skip, Dorvak* result)
{
    Cabinet candidate = FirstLatticeCabinet();
    for (;;) {
        if (!CabinetInSet(candidate, skip) && !candidate.ContainsPartySet(legislature->excludedPartySets)) {
            DvkPoint point(candidate);
            if (progress)
                progress->ShowPretender(candidate);
            if (MajorityPrefers(&candidate, &point)) {
                const int verdict = ClassifyPoint(&point);
                if (verdict == 0)
                    result->push_back(point);
                else if (verdict == 2)
                    return 2;
            }
            // Cancel reaches the search only here, after each compared candidate.
            if (interrupted) {
                ShowMessage("Investigation Interrupted", "Interrupt");
                return 2;
            }
        }
        if (!NextCabinet(&candidate, candidate.begin(), &parties))
            return FinishDorvak(result);
    }
}

const SearchKernel* Investigation::Kernel()
{
    // Inside a run only the investigation's own code runs between two searches,
    // and it changes none of the inputs, unless control went out to a box or a
    // view: then they are read again.
    if (running && gatherCurrent && kernel && OutsideCalls() == gatheredAt)
        return kernel.get();
    gatherCurrent = false;
    if (!SearchKernel::Gather(*this, gathered)) {
        EndPlannedSearches();
        kernel.reset();
        return nullptr;
    }
    if (!kernel || !(kernel->GetInputs() == gathered)) {
        // The workers read the kernel: they stop before it goes.
        EndPlannedSearches();
        kernel = SearchKernel::For(gathered);
    }
    gatherCurrent = true;
    gatheredAt = OutsideCalls();
    return kernel.get();
}

Investigation::SearchPlan::~SearchPlan()
{
    owner->EndPlannedSearches();
}

void Investigation::StartPipeline(const SearchKernel& prepared, std::vector<std::uint64_t> references, SearchStop stop,
                                  bool quiet)
{
    EndPlannedSearches();
    quietVerdicts = quiet;
    if (references.empty())
        return;
    const Preferences& section = InvestigationPreferences();
    // A walk may end early only where nothing could see the rest of it: no
    // progress display shows its cabinets, and no test of it would still have
    // to enter the missing contender flag into the preferences.
    if (progress || !HasKey(&section, "ContenderSetsOnly"))
        stop = SearchStop::None;
    pipeline = std::make_unique<SearchPipeline>(prepared, std::move(references), stop,
                                                PeekFlag(&section, "ContenderSetsOnly"));
    plannedNext = 0;
}

void Investigation::EndPlannedSearches()
{
    pipeline.reset();
    plannedNext = 0;
    quietVerdicts = false;
}

int Investigation::KernelWalk(const SearchKernel& prepared, cabinetSet* alsoSkip, Dorvak* result)
{
    SearchRequest request;
    request.statusQuo.resize(static_cast<std::size_t>(prepared.PartyCount()));
    for (int i = 0; i < prepared.PartyCount(); ++i)
        request.statusQuo[static_cast<std::size_t>(i)] = statusQuoDistance[prepared.PartyAt(i)];
    request.skip = prepared.SkipIndices(alsoSkip);
    return KernelSearch(prepared, request, result);
}

int Investigation::KernelSearch(const SearchKernel& prepared, SearchRequest& request, Dorvak* result)
{
    request.contenders = PeekFlag(&InvestigationPreferences(), "ContenderSetsOnly");
    SearchOutcome outcome;
    if (!TakePlanned(prepared, request, outcome))
        outcome = SplitSearch(prepared, request);
    return Replay(prepared, request, outcome, result);
}

bool Investigation::TakePlanned(const SearchKernel& prepared, const SearchRequest& request, SearchOutcome& outcome)
{
    if (!pipeline || plannedNext >= pipeline->Size())
        return false;
    // The planned outcome serves only the very search it was made for.
    const std::uint64_t reference = pipeline->Reference(plannedNext);
    if (request.skip.size() != 1 || request.skip.front() != reference || request.contenders != pipeline->Contenders())
        return false;
    const double* distances = prepared.Distances(reference);
    for (std::size_t i = 0; i < request.statusQuo.size(); ++i)
        if (std::bit_cast<std::uint64_t>(request.statusQuo[i]) != std::bit_cast<std::uint64_t>(distances[i]))
            return false;
    outcome = pipeline->Take(plannedNext++);
    return true;
}

int Investigation::Replay(const SearchKernel& prepared, SearchRequest& request, SearchOutcome& outcome, Dorvak* result)
{
    // What the plain walk does with each candidate, on this thread and in its
    // order: show it, ask ClassifyPoint about a preferred one, test Cancel.
    static const std::string contenderKey = "ContenderSetsOnly";
    static const std::string pretenderKey = "DisplayPretender";
    Preferences& section = InvestigationPreferences();
    const std::uint64_t size = prepared.Size();
    std::vector<SearchHit>& hits = outcome.hits;
    std::size_t next = 0;
    // Every candidate before position has been dealt with.
    std::uint64_t position = 0;
    Cabinet shown;

    // MajorityPrefers reads ContenderSetsOnly with GetBool, entering it when
    // missing, in every test that gets past the parties: while it is missing,
    // the next such test is at reachedAt. (A walk that a stop rule ended did so
    // at a preferred cabinet, so its outcome knows the first such test too.)
    bool keyMissing = section.find(contenderKey) == section.end();
    std::uint64_t reachedAt = outcome.firstReached;
    const auto reach = [&](std::uint64_t candidate) {
        if (!keyMissing)
            return;
        if (reachedAt <= candidate) {
            section.GetBool(contenderKey);
            keyMissing = false;
        }
    };
    // The outcome from candidate from on, made again without a stop rule.
    const auto searchRest = [&](std::uint64_t from) {
        SearchRequest rest = request;
        rest.start = from;
        rest.stop = SearchStop::None;
        const SearchOutcome tail = prepared.Search(rest);
        hits.resize(next);
        outcome.points.resize(std::min(outcome.points.size(), next));
        hits.insert(hits.end(), tail.hits.begin(), tail.hits.end());
        if (outcome.firstReached >= from)
            outcome.firstReached = tail.firstReached;
        outcome.truncated = false;
    };
    // Other code ran (a view, a box): the contender rule it may have changed
    // holds from the next candidate on, and a key it removed comes back at the
    // next test that reads it.
    const auto recheck = [&](std::uint64_t from) {
        const auto value = section.find(contenderKey);
        if (value == section.end() && !keyMissing) {
            keyMissing = true;
            reachedAt = prepared.NextReached(request, from);
        }
        const bool contenders = value != section.end() && value->second == "true";
        if (contenders != request.contenders) {
            request.contenders = contenders;
            searchRest(from);
        }
    };
    // False when the verdict stops the search.
    // A split search built its points on the threads it ran on; they serve
    // while no box or view has run since (the supporters' order reads seats).
    const std::uint64_t outsideAtStart = OutsideCalls();
    const auto classify = [&](std::size_t k) {
        DvkPoint point;
        if (OutsideCalls() != outsideAtStart)
            outcome.points.clear();
        if (k < outcome.points.size())
            point = std::move(outcome.points[k]);
        else
            prepared.FillPoint(hits[k], point);
        const int verdict = ClassifyPoint(&point);
        if (verdict == 0)
            result->push_back(std::move(point));
        return verdict != 2;
    };
    const auto stopped = [] {
        ShowMessage("Investigation Interrupted", "Interrupt");
        return 2;
    };

    result->reserve(result->size() + hits.size());
    for (;;) {
        if (progress && PeekFlag(progress->section, pretenderKey)) {
            // Every compared cabinet is shown, and Cancel may come with any of them.
            if (outcome.truncated)
                searchRest(position);
            const std::uint64_t candidate = prepared.NextCompared(position, request.skip);
            if (candidate == size)
                break;
            position = candidate + 1;
            prepared.FillCabinet(candidate, shown);
            progress->ShowPretender(shown);
            reach(candidate);
            if (next < hits.size() && hits[next].index == candidate && !classify(next++))
                return 2;
            if (interrupted)
                return stopped();
            recheck(position);
            continue;
        }
        // Between the preferred cabinets nothing is shown and nothing runs that
        // could set the interrupt flag: go from one preferred cabinet to the next.
        // Showing a compared cabinet enters a missing DisplayPretender, though.
        if (progress && progress->section && progress->section->find(pretenderKey) == progress->section->end() &&
            prepared.NextCompared(position, request.skip) < size)
            progress->section->GetBool(pretenderKey);
        if (interrupted) {
            // Set before this search: it stops after the first compared cabinet.
            const std::uint64_t candidate = prepared.NextCompared(position, request.skip);
            if (candidate == size)
                break;
            reach(candidate);
            if (next < hits.size() && hits[next].index == candidate && !classify(next))
                return 2;
            return stopped();
        }
        if (next == hits.size())
            break;
        const std::uint64_t index = hits[next].index;
        position = index + 1;
        reach(index);
        if (!classify(next++))
            return 2;
        if (interrupted)
            return stopped();
        // A verdict of the planning run's own class runs no other code.
        if (!quietVerdicts || progress)
            recheck(position);
    }
    reach(size - 1);
    return FinishDorvak(result);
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
    // The reference is not compared with itself.
    // The distances to a lattice cabinet's point are in the kernel already, made
    // with Distance's own operations; the point itself is built only for a view.
    if (const SearchKernel* prepared = Kernel()) {
        const std::uint64_t index = prepared->IndexOf(reference);
        if (index < prepared->Size()) {
            const double* distances = prepared->Distances(index);
            SetStatusQuoDistances(*prepared, distances);
            const bool views = HasViews();
            if (!views && !prepared->HasWildcardParty()) {
                // Without the wildcard the reference equals itself alone.
                SearchRequest request;
                request.statusQuo.assign(distances, distances + prepared->PartyCount());
                request.skip.push_back(index);
                return KernelSearch(*prepared, request, result);
            }
            cabinetSet skip;
            skip.insert(reference);
            if (!views)
                return KernelWalk(*prepared, &skip, result);
            const nPoint point(dimensions, reference);
            Notify(vnStatusQuo, NotifyArg(&point));
            // The view may have changed what the search reads.
            return SearchFromStatusQuo(&skip, result);
        }
    }
    cabinetSet skip;
    skip.insert(reference);
    nPoint point(dimensions, reference);
    return FindDorvak(&point, &skip, result);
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
    statusQuoDistance.clear();
    for (int i = 0; i < prepared.PartyCount(); ++i)
        statusQuoDistance.emplace(prepared.PartyAt(i), distances[i]);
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
