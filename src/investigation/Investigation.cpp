// The investigation base: set-up, the whole run, its notifications and its summary.
#include "investigation/Investigation.h"

#include "common/Messages.h"
#include "common/SpareNodes.h"
#include "investigation/InvResultsDialog.h"
#include "investigation/search/DeferredNotifications.h"
#include "platform/Services.h"
#include "settings/Preferences.h"

namespace {

Preferences& InvestigationPreferences()
{
    return (*prefMap::Instance())["Investigations"];
}

} // namespace

Investigation::Investigation(Legislature* legislature_, bool showProgress_, bool interactive_, VerdictKind verdicts_)
    : legislature(legislature_), interactive(interactive_), showProgress(showProgress_), verdicts(verdicts_)
{
    metric = InvestigationPreferences().GetNumber("Metric");
}

Investigation::~Investigation()
{
    // The results go first, before anything of the run they counted.
    results.reset();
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

bool Investigation::RecordEachCabinet(const std::function<std::vector<std::uint64_t>(const SearchKernel&)>& references,
                                      const std::function<bool(Cabinet&)>& next)
{
    const SearchPlan plan = PlanSearches(references, SearchStop::None);
    Cabinet working;
    while (next(working)) {
        if (IsExcluded(working))
            continue;
        if (progress)
            progress->ShowStatusQuo(working);
        // The reference, skipped, is its own point: FindDorvak's search of it.
        Dorvak dorvak(working);
        if (FindCabinetDorvak(working, &dorvak) != 0)
            return false;
        if (interactive && !RecordDorvak(dorvak))
            return false;
    }
    return true;
}

bool Investigation::ReportEvery(const std::string& points) const
{
    if (!interactive || !results)
        return false;
    const std::string title =
        "Investigated  all " + std::to_string(results->emptyCount + results->nonEmptyCount) + " " + points + ".";
    const std::string text = "Found " + std::to_string(results->emptyCount) + " empty, " +
                             std::to_string(results->nonEmptyCount) + " non-empty " + DorvakNoun(true);
    return ShowSummary(title, text);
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
