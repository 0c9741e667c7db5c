// The investigation base: set-up, the whole run and the lattice walk of the Dorvak search.
#include "Investigation.h"

#include <algorithm>
#include <iterator>

#include "InvResultsDialog.h"
#include "Messages.h"
#include "Preferences.h"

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
    const bool completed = Run();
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
    cabinetSet skip;
    skip.insert(reference);
    nPoint point(dimensions, reference);
    return FindDorvak(&point, &skip, result);
}

bool Investigation::RecordDorvak(Dorvak& dorvak)
{
    if (!results)
        return true;
    results->Record(&dorvak);
    return !results->WriteFailed();
}

void Investigation::Notify(int code, const NotifyArg& arg) const
{
    if (legislature && legislature->Document())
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
