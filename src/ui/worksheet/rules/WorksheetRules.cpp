// The worksheet's rules: investigate, new-graph and simulate commands, the weight question, tracking and its point
// sets.
#include "ui/worksheet/rules/WorksheetRules.h"

#include <algorithm>

#include "common/Messages.h"
#include "document/DorvakDoc.h"
#include "investigation/All_Investigation.h"
#include "investigation/DDM_Investigation.h"
#include "investigation/Holdout_Investigation.h"
#include "investigation/Ideal_Investigation.h"
#include "investigation/OL_Investigation.h"
#include "investigation/SQ_Investigation.h"
#include "investigation/Strong_Investigation.h"
#include "model/Legislature.h"
#include "model/nPoint.h"
#include "platform/Services.h"
#include "simulation/Simulation.h"
#include "ui/frame/rules/Commands.h"

namespace ui {

namespace {

// Runs the worksheet's commands and keeps what its graphs draw. RunCommand sends an id to an
// investigation, a new graph, a simulation or a tracking switch. An investigation reports its
// points as notifications, and HandleNotification stores them by coordinates in one set per kind.
// While a tracking switch is on, vnPartyModified makes RecalcTracking fit the tracked cabinet and
// point to the current legislature and rerun each tracked kind. The status quo and off-lattice
// switches share dvkPoints, so emptying it for one means running the other again. The flags
// recalculating and simulating keep these runs from starting inside one another.
constexpr const char* kNoCurrentLegislature = "No current legislature.";

// A tracked investigation that tells whether its run went to its end.
template <class Base> class Tracked final : public Base {
  public:
    using Base::Base;
    // Keeps the outcome of the run itself, which the caller needs apart from the result of
    // Investigate(): RunTracked reads both.
    bool Run() override
    {
        completed = Base::Run();
        return completed;
    }
    // Stays false when Investigate() never gets as far as Run().
    bool completed = false;
};

// The other switch whose points go into the majority-preferred set; none for the rest.
std::optional<Track> SharingTheSet(Track kind)
{
    if (kind == Track::StatusQuo)
        return Track::OffLattice;
    if (kind == Track::OffLattice)
        return Track::StatusQuo;
    return std::nullopt;
}

// Set for as long as it lives, whatever ends the scope.
class Raised {
  public:
    explicit Raised(bool& flag_) : flag(flag_) { flag = true; }
    // A copy would lower the flag at its own end, while the first object still needs it raised.
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;
    // Lowers the flag to false, not to its former value, so two of these must not nest on one
    // flag. RecalcTracking and RefillSharedSet test recalculating before they raise it.
    ~Raised() { flag = false; }

  private:
    bool& flag;
};

// Drops each point with a coordinate on a dimension of legislature and tells whether there was
// one. The order of the remaining points is kept.
bool EraseLyingIn(std::vector<KeptPoint>& points, const Legislature* legislature)
{
    const auto end = std::remove_if(points.begin(), points.end(),
                                    [legislature](const KeptPoint& point) { return point.LiesIn(legislature); });
    // Read before the erase, which invalidates the iterator.
    const bool erased = end != points.end();
    points.erase(end, points.end());
    return erased;
}

} // namespace

WorksheetInputs::~WorksheetInputs() = default;

WorksheetRules::WorksheetRules(DorvakDoc& document_, WorksheetInputs& inputs_) : document(&document_), inputs(inputs_)
{
    // Comes last, since notifications can reach this object once it is attached.
    attachment = document->AttachView(this);
}

WorksheetRules::~WorksheetRules()
{
    Release();
}

// Returns to the state without a document. Afterwards RunCommand and Notify do nothing, and no
// pointer into the model is left in the tracked cabinet, the tracked point or the point sets.
void WorksheetRules::Release()
{
    // Detached first, so that no notification arrives while the state below is being emptied.
    attachment.Detach();
    document = nullptr;
    currentLegislature = nullptr;
    switches.fill(false);
    trackedCabinet.clear();
    trackedPoint.clear();
    trackedPointLegislature = nullptr;
    for (auto* points : {&strongPoints, &strongEmptyPoints, &ddmPoints, &ddmEmptyPoints, &holdoutPoints, &dvkPoints})
        points->clear();
}

bool WorksheetRules::IsCommand(int id)
{
    switch (id) {
    case cmd::InvestigateAll:
    case cmd::InvestigateIdeal:
    case cmd::InvestigateStatusQuo:
    case cmd::InvestigateOffLattice:
    case cmd::InvestigateDDM:
    case cmd::InvestigateStrong:
    case cmd::InvestigateHoldout:
    case cmd::NewGraph:
    case cmd::RunSimulation:
        return true;
    default:
        // The tracking commands are taken as one range of ids, so an id placed between TrackFirst
        // and TrackLast counts as a worksheet command.
        return id >= cmd::TrackFirst && id <= cmd::TrackLast;
    }
}

void WorksheetRules::RunCommand(int id)
{
    // A command that reaches the worksheet while a run lets events through
    // (a graph's posted command, say) must not start a second run on the model.
    if (!document || BusyScope::Active())
        return;
    switch (id) {
    case cmd::InvestigateStatusQuo:
        CmInvestigateStatusQuo();
        break;
    case cmd::InvestigateOffLattice:
        CmInvestigateOffLattice();
        break;
    case cmd::NewGraph:
        CmNewGraph();
        break;
    case cmd::RunSimulation:
        CmSimulate();
        break;
    case cmd::TrackStrong:
        CmTrack(Track::Strong);
        break;
    case cmd::TrackDDM:
        CmTrack(Track::DDM);
        break;
    case cmd::TrackHoldout:
        CmTrack(Track::Holdout);
        break;
    case cmd::TrackStatusQuo:
        CmTrack(Track::StatusQuo);
        break;
    case cmd::TrackOffLattice:
        CmTrack(Track::OffLattice);
        break;
    default:
        // The remaining investigations need no question beforehand and share one method, which
        // starts nothing for an id it does not know.
        CmInvestigate(id);
        break;
    }
}

void WorksheetRules::CmInvestigate(int id)
{
    // The run stays on this legislature even if a notification changes currentLegislature
    // meanwhile.
    Legislature* legislature = currentLegislature;
    if (!legislature) {
        ShowError(kNoCurrentLegislature);
        return;
    }
    // With a tracking switch on the run has no progress display, and so no Cancel.
    const bool showProgress = !AnyTracking();
    switch (id) {
    case cmd::InvestigateAll: {
        All_Investigation investigation(legislature, showProgress, true);
        investigation.Investigate();
        break;
    }
    case cmd::InvestigateIdeal: {
        Ideal_Investigation investigation(legislature, showProgress, true);
        investigation.Investigate();
        break;
    }
    case cmd::InvestigateDDM: {
        DDM_Investigation investigation(legislature, showProgress, true);
        investigation.Investigate();
        break;
    }
    case cmd::InvestigateStrong: {
        Strong_Investigation investigation(legislature, showProgress, true);
        investigation.Investigate();
        break;
    }
    case cmd::InvestigateHoldout: {
        Holdout_Investigation investigation(legislature, showProgress, true);
        investigation.Investigate();
        break;
    }
    default:
        break;
    }
}

void WorksheetRules::CmInvestigateStatusQuo()
{
    Legislature* legislature = currentLegislature;
    if (!legislature) {
        ShowError(kNoCurrentLegislature);
        return;
    }
    // Lives on the stack until the investigation, which holds a pointer to it, has finished. The
    // cabinet of the tracking switch is a separate one and is not touched here.
    Cabinet statusQuo;
    if (!inputs.AskStatusQuoCabinet(*legislature, statusQuo))
        return;
    SQ_Investigation investigation(&statusQuo, legislature, !AnyTracking(), true);
    investigation.Investigate();
}

void WorksheetRules::CmInvestigateOffLattice()
{
    Legislature* legislature = currentLegislature;
    if (!legislature) {
        ShowError(kNoCurrentLegislature);
        return;
    }
    // The point's loci are its own and go with it.
    nPoint point;
    if (!inputs.AskOffLatticePoint(*legislature, point))
        return;
    OL_Investigation investigation(&point, legislature, !AnyTracking(), true);
    investigation.Investigate();
}

// Hands the chosen dimensions to makeGraph. A cancelled question ends the command without a graph.
void WorksheetRules::CmNewGraph()
{
    Legislature* legislature = currentLegislature;
    if (!legislature) {
        ShowError("Cannot create new graphic view: No current legislature.");
        return;
    }
    Dimension* x = nullptr;
    Dimension* y = nullptr;
    bool positions = true;
    if (!inputs.AskGraphDimensions(*legislature, x, y, positions))
        return;
    if (!makeGraph) {
        ShowProgramError("Unable to locate Graph View template");
        return;
    }
    makeGraph(x, y, positions);
}

void WorksheetRules::CmSimulate()
{
    if (!currentLegislature) {
        ShowError("Cannot perform simulation run: No current legislature.");
        return;
    }
    if (!CheckPartyWeights())
        return;
    {
        // What the run's working copy announces is none of the worksheet's.
        const Raised ignoring(simulating);
        // Declared after the flag and so destroyed before it falls: what the simulation announces
        // while it is being taken down is ignored as well.
        Simulation simulation(currentLegislature);
        simulation.Run();
    }
    // Sent after the block, when simulating is false again, so that views answering it find the
    // worksheet collecting as usual.
    Notify(vnTrackingChanged);
}

// With a sum of 98 and a total of 100 the first line reads "Total party weight is 98, not equal to
// legislature total of 100."
std::string WorksheetRules::PartyWeightQuestion(std::int64_t sum, std::int64_t total)
{
    return "Total party weight is " + std::to_string(sum) + ", not equal to legislature total of " +
           std::to_string(total) + ".\n Proceed with Tracking/Simulation anyway?";
}

// True when the seats add up or the user accepts the difference: parties of 40, 35 and 24 seats in
// a legislature of 100 give 99, and the question is asked. Without a current legislature it is
// false and shows no message.
bool WorksheetRules::CheckPartyWeights()
{
    if (!currentLegislature)
        return false;
    // Inactive parties count too; 64 bits, so that many large parties cannot wrap.
    std::int64_t sum = 0;
    for (const auto& [name, party] : currentLegislature->parties)
        if (party)
            sum += party->seats;
    if (sum == currentLegislature->totalSeats)
        return true;
    return ConfirmOkCancel(PartyWeightQuestion(sum, currentLegislature->totalSeats), "Party Weight Discrepancy");
}

bool WorksheetRules::AnyTracking() const
{
    return std::any_of(switches.begin(), switches.end(), [](bool on) { return on; });
}

int WorksheetRules::CommandOf(Track kind)
{
    switch (kind) {
    case Track::Strong:
        return cmd::TrackStrong;
    case Track::DDM:
        return cmd::TrackDDM;
    case Track::Holdout:
        return cmd::TrackHoldout;
    case Track::StatusQuo:
        return cmd::TrackStatusQuo;
    case Track::OffLattice:
        return cmd::TrackOffLattice;
    }
    return 0;
}

const char* WorksheetRules::PopupText(Track kind)
{
    switch (kind) {
    case Track::Strong:
        return "Track strong parties";
    case Track::DDM:
        return "Track DDMs";
    case Track::Holdout:
        return "Track holdout points";
    case Track::StatusQuo:
        return "Track a status quo cabinet";
    case Track::OffLattice:
        return "Track off-lattice point";
    }
    return "";
}

// The code that announces a fresh start for a kind also serves to empty its set, because
// HandleNotification answers it by clearing. Status quo and off-lattice give the same code, so
// switching off either one empties the points of both.
int WorksheetRules::OffNotification(Track kind)
{
    switch (kind) {
    case Track::Strong:
        return vnStrongStart;
    case Track::DDM:
        return vnDDMStart;
    case Track::Holdout:
        return vnHoldoutStart;
    case Track::StatusQuo:
    case Track::OffLattice:
        return vnDvkStart;
    }
    return 0;
}

std::vector<WorksheetRules::TrackingItem> WorksheetRules::TrackingMenu() const
{
    std::vector<TrackingItem> items;
    for (Track kind : {Track::OffLattice, Track::Strong, Track::DDM, Track::Holdout, Track::StatusQuo})
        items.push_back({CommandOf(kind), PopupText(kind), Tracking(kind)});
    return items;
}

// Flips one switch. The weight question comes only on the way on, and refusing it leaves
// everything as it was. Switching off empties the kind's points; switching on starts a
// recalculation through vnPartyModified. Off-lattice asks nothing, as CompleteTrackedPoint
// supplies any missing coordinates.
void WorksheetRules::CmTrack(Track kind)
{
    // A reference into switches, so the assignments below change the switch itself, and Tracking()
    // sees them during the notifications.
    bool& on = switches[Index(kind)];
    if (!on && !CheckPartyWeights())
        return;
    on = !on;
    if (!on) {
        Notify(OffNotification(kind));
        // Must follow the notification, which has just cleared dvkPoints; run before it, the
        // refilled points would be lost.
        RefillSharedSet(kind);
    } else {
        bool chosen = true;
        if (kind == Track::StatusQuo) {
            trackedCabinet.clear();
            chosen = currentLegislature && inputs.AskStatusQuoCabinet(*currentLegislature, trackedCabinet);
            if (!chosen) {
                trackedCabinet.clear();
                // A cancelled question takes the switch back before any recalculation could run
                // with an empty cabinet.
                on = false;
            }
        }
        // The worksheet, first in the delivery, recalculates.
        if (chosen && document)
            document->NotifyViews(vnPartyModified, NotifyArg());
    }
    // Sent on every path past the weight question, the cancelled cabinet included.
    Notify(vnTrackingChanged);
}

// Switches a kind off without the user, when its run fails or its cabinet no longer fits. The
// tracked point is kept, so that off-lattice tracking can resume at the same place. It does not
// refill the shared set; callers see to that.
void WorksheetRules::SwitchOff(Track kind)
{
    // The switch falls before the notifications, so views that answer them already read it as off.
    switches[Index(kind)] = false;
    if (kind == Track::StatusQuo)
        trackedCabinet.clear();
    Notify(OffNotification(kind));
    Notify(vnTrackingChanged);
}

void WorksheetRules::RecalcTracking()
{
    // The recalculation sends no vnPartyModified itself; a view that answers
    // one of its notifications with one must not start it again inside.
    if (!currentLegislature || recalculating || simulating)
        return;
    const Raised inside(recalculating);
    // Comes before the runs, which would otherwise work with a cabinet or a point of another
    // legislature.
    FitTrackedToCurrent();
    // Switch and legislature are tested anew for each kind, since notifications during an earlier
    // run can change both.
    for (Track kind : kTrackingOrder) {
        if (!Tracking(kind) || !currentLegislature || RunTracked(kind))
            continue;
        SwitchOff(kind);
        // Switched off, it emptied the set that the other, run before it, had filled.
        if (const auto other = SharingTheSet(kind);
            other && Index(*other) < Index(kind) && Tracking(*other) && currentLegislature && !RunTracked(*other))
            SwitchOff(*other);
    }
}

// Brings back the other kind's points after the user switched off gone. For strong parties, DDMs
// and holdouts there is no other kind and nothing happens.
void WorksheetRules::RefillSharedSet(Track gone)
{
    const auto other = SharingTheSet(gone);
    if (!other || !Tracking(*other) || !currentLegislature || recalculating || simulating)
        return;
    const Raised inside(recalculating);
    FitTrackedToCurrent();
    // The switch is asked again because the fitting may just have turned status quo tracking off.
    if (Tracking(*other) && currentLegislature && !RunTracked(*other))
        SwitchOff(*other);
}

// Runs one tracked kind on the current legislature; false tells the caller to switch it off. If a
// set-up run stops early with the box count at 3 before and after, the result is true; if the
// count has gone to 4, it is false.
bool WorksheetRules::RunTracked(Track kind)
{
    Legislature* legislature = currentLegislature;
    const std::uint64_t boxesBefore = BoxesAsked();
    bool setUp = true;
    bool completed = true;
    // Generic because the Tracked classes are separate types: completed belongs to each of them
    // and not to a common base.
    const auto run = [&](auto& investigation) {
        setUp = investigation.Investigate();
        completed = investigation.completed;
    };
    switch (kind) {
    case Track::Strong: {
        Tracked<Strong_Investigation> investigation(legislature, false, false);
        run(investigation);
        break;
    }
    case Track::DDM: {
        Tracked<DDM_Investigation> investigation(legislature, false, false);
        run(investigation);
        break;
    }
    case Track::Holdout: {
        Tracked<Holdout_Investigation> investigation(legislature, false, false);
        run(investigation);
        break;
    }
    case Track::StatusQuo: {
        // A copy, so that the run keeps its cabinet even if a notification clears trackedCabinet
        // meanwhile.
        Cabinet statusQuo = trackedCabinet;
        Tracked<SQ_Investigation> investigation(&statusQuo, legislature, false, false);
        run(investigation);
        break;
    }
    case Track::OffLattice: {
        // Built afresh for each run with loci of its own, so moving the tracked point does not
        // reach into a run.
        nPoint point = trackedPoint.Point();
        Tracked<OL_Investigation> investigation(&point, legislature, false, false);
        run(investigation);
        break;
    }
    }
    // A run that ends early without a word (no DDM, say) found what there is;
    // one that said why it stopped would say it again at every move of a drag.
    return setUp && (completed || BoxesAsked() == boxesBefore);
}

// Needs a current legislature, which both callers check. A cabinet that does not fit cannot be
// adapted and ends its tracking, while a point can always be completed.
void WorksheetRules::FitTrackedToCurrent()
{
    if (Tracking(Track::StatusQuo) && !CabinetFits(*currentLegislature))
        SwitchOff(Track::StatusQuo);
    if (Tracking(Track::OffLattice))
        CompleteTrackedPoint();
}

// The cabinet fits when it has as many entries as the lattice has portfolios and each of those
// portfolios is held by a party of this legislature. With equal sizes, no entry for a foreign
// portfolio can be left over.
bool WorksheetRules::CabinetFits(const Legislature& legislature) const
{
    const std::vector<Portfolio*> lattice = legislature.LatticePortfolios();
    if (trackedCabinet.size() != lattice.size())
        return false;
    for (Portfolio* portfolio : lattice) {
        Party* party = trackedCabinet.PartyFor(portfolio);
        if (!party)
            return false;
        const auto member = legislature.parties.find(party->Name());
        // The pointer is compared as well as the name, because another legislature may have a
        // party of the same name.
        if (member == legislature.parties.end() || member->second != party)
            return false;
    }
    return true;
}

// Rebuilds the tracked point with exactly the dimensions of the current legislature. Say the point
// was kept at 0.3 on another legislature's "Tax", and the current one has "Tax" and "Defense": it
// becomes 0.3 on "Tax" and the default 0.5 with salience 1.0 on "Defense".
void WorksheetRules::CompleteTrackedPoint()
{
    if (!currentLegislature)
        return;
    KeptPoint fitted;
    for (const auto& [name, dimension] : currentLegislature->dimensions) {
        if (!dimension)
            continue;
        KeptLocus locus;
        // The very same dimension goes before one that merely shares its name, so repeated calls
        // leave a fitted point unchanged.
        if (const auto same = trackedPoint.find(dimension); same != trackedPoint.end()) {
            locus = same->second;
        } else {
            // A point placed over another legislature keeps its place on the
            // dimensions of the same names.
            for (const auto& [kept, coordinates] : trackedPoint)
                if (kept->Name() == name)
                    locus = coordinates;
        }
        fitted[dimension] = locus;
    }
    trackedPoint = std::move(fitted);
    // Remembered for MoveTrackedPoint, which must ask about the legislature the point lies over,
    // and for LegislatureDeleted.
    trackedPointLegislature = currentLegislature;
}

// Completes the point first, so that it has an entry for each dimension of the current
// legislature. Either dimension may be null and is then skipped. The method calls no recalculation
// itself.
void WorksheetRules::SetOffLatticePoint(Dimension* x, double xFraction, Dimension* y, double yFraction)
{
    if (!currentLegislature)
        return;
    CompleteTrackedPoint();
    const auto place = [this](Dimension* dimension, double fraction) {
        if (!dimension)
            return;
        const auto entry = trackedPoint.find(dimension);
        // After the completion a dimension without an entry belongs to another legislature. The
        // master test comes second, so it is made only for a place that would really change.
        if (entry == trackedPoint.end() || RefuseIfMaster(*currentLegislature))
            return;
        entry->second.position = fraction;
        currentLegislature->SetModified(true);
    };
    place(x, xFraction);
    place(y, yFraction);
}

// Moves one coordinate of a point already placed and tells whether it did. It asks about the
// legislature the point was fitted to, not the current one, and does not mark it modified. The
// fraction is stored as given, so its range is the caller's concern.
bool WorksheetRules::MoveTrackedPoint(Dimension* dimension, double fraction)
{
    const auto entry = trackedPoint.find(dimension);
    if (!trackedPointLegislature || entry == trackedPoint.end())
        return false;
    if (RefuseIfMaster(*trackedPointLegislature))
        return false;
    entry->second.position = fraction;
    return true;
}

// Refuses notifications without a point, those sent during a simulation, and points on a detached
// legislature.
bool WorksheetRules::Collects(const NotifyArg& arg) const
{
    return arg.point && !simulating && !FromWorkingCopy(*arg.point);
}

void WorksheetRules::Notify(int code)
{
    if (document)
        document->NotifyViews(code);
}

// Keeps the worksheet's state in step with the document. An empty result means the code is not one
// of those handled here. Points are copied by coordinates, because their loci may be gone before
// the graphs draw them.
std::optional<bool> WorksheetRules::HandleNotification(int code, const NotifyArg& arg)
{
    const auto collect = [this, &arg](std::vector<KeptPoint>& points) {
        if (Collects(arg))
            points.emplace_back(*arg.point);
        return true;
    };
    // Does nothing during a simulation, whose start codes would otherwise wipe the points on show.
    const auto start = [this](std::initializer_list<std::vector<KeptPoint>*> sets) {
        if (!simulating)
            for (auto* points : sets)
                points->clear();
        return true;
    };
    switch (code) {
    case vnCurrentLegislature:
        // Null when the notification carries no legislature, and then the commands report that
        // there is no current one.
        currentLegislature = dynamic_cast<Legislature*>(arg.object);
        return true;
    case vnPartyModified:
        RecalcTracking();
        return true;
    case vnStrongPoint:
        return collect(strongPoints);
    case vnStrongPointEmptyDorvak:
        return collect(strongEmptyPoints);
    case vnStrongStart:
        return start({&strongPoints, &strongEmptyPoints});
    case vnDDMPoint:
        return collect(ddmPoints);
    case vnDDMPointEmptyDorvak:
        return collect(ddmEmptyPoints);
    case vnDDMStart:
        return start({&ddmPoints, &ddmEmptyPoints});
    case vnHoldoutPoint:
        return collect(holdoutPoints);
    case vnHoldoutStart:
        return start({&holdoutPoints});
    case vnDragMoved:
        // The moved party's points no longer fit; the majority-preferred set stays.
        for (auto* points : {&strongPoints, &strongEmptyPoints, &ddmPoints, &ddmEmptyPoints, &holdoutPoints})
            points->clear();
        Notify(vnTrackingChanged);
        return true;
    case vnDvkPoint:
        // Unlike the other sets, this one takes points only while one of its two switches is on. A
        // status quo investigation from the menu with both off adds nothing to it.
        if (Tracking(Track::StatusQuo) || Tracking(Track::OffLattice))
            collect(dvkPoints);
        return true;
    case vnDvkStart:
        return start({&dvkPoints});
    case vnLegislatureDeleted:
        LegislatureDeleted(dynamic_cast<Legislature*>(arg.object));
        return true;
    case vnDimensionDeleted:
        DimensionDeleted(dynamic_cast<Dimension*>(arg.object));
        return true;
    default:
        return std::nullopt;
    }
}

// False for the codes whose handling can send further notifications or start a recalculation. The
// rest only store a point, clear sets or set the current legislature.
bool WorksheetRules::OnlyWatches(int code) const
{
    switch (code) {
    case vnPartyModified:
    case vnDragMoved:
    case vnLegislatureDeleted:
    case vnDimensionDeleted:
        return false;
    default:
        return true;
    }
}

// Removes what refers to the legislature, since the kept points and the cabinet hold bare pointers
// into it. Off-lattice tracking stays on; its point begins again from the defaults at the next
// recalculation.
void WorksheetRules::LegislatureDeleted(Legislature* legislature)
{
    if (!legislature)
        return;
    if (currentLegislature == legislature)
        currentLegislature = nullptr;
    bool changed = false;
    // The owner of the first portfolio stands for the whole cabinet.
    const bool cabinetThere =
        !trackedCabinet.empty() && trackedCabinet.begin()->first->Owner() == static_cast<EditObject*>(legislature);
    if (cabinetThere) {
        trackedCabinet.clear();
        if (Tracking(Track::StatusQuo)) {
            // Done here and not through SwitchOff, so that vnTrackingChanged goes out once, after
            // everything is cleared.
            switches[Index(Track::StatusQuo)] = false;
            Notify(vnDvkStart);
            changed = true;
        }
    }
    if (trackedPointLegislature == legislature || trackedPoint.LiesIn(legislature)) {
        trackedPoint.clear();
        trackedPointLegislature = nullptr;
        changed = true;
    }
    // The erasing call stands left of the ||, so it is made for every set. The other way round,
    // the first change would skip the remaining sets and leave points on deleted dimensions.
    for (auto* points : {&strongPoints, &strongEmptyPoints, &ddmPoints, &ddmEmptyPoints, &holdoutPoints, &dvkPoints})
        changed = EraseLyingIn(*points, legislature) || changed;
    if (changed)
        Notify(vnTrackingChanged);
}

// Takes out only the one coordinate: a point on x and y that loses x stays, with its y. The entry
// must go because LiesIn and CompleteTrackedPoint read dimensions through the kept pointers.
void WorksheetRules::DimensionDeleted(Dimension* dimension)
{
    if (!dimension)
        return;
    bool changed = trackedPoint.Forget(dimension);
    // Forget is again called before the ||, so that no point is passed over once something has
    // changed.
    for (auto* points : {&strongPoints, &strongEmptyPoints, &ddmPoints, &ddmEmptyPoints, &holdoutPoints, &dvkPoints})
        for (KeptPoint& point : *points)
            changed = point.Forget(dimension) || changed;
    if (changed)
        Notify(vnTrackingChanged);
}

} // namespace ui
