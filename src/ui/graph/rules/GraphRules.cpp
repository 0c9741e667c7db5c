// The graphic view's rules: its settings, notifications, the hit test, drags, the right button and its scenes.
#include "ui/graph/rules/GraphRules.h"

#include <algorithm>

#include "common/Messages.h"
#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "model/nPoint.h"
#include "settings/Preferences.h"
#include "ui/worksheet/rules/KeptPoint.h"

namespace ui {

namespace {

// The store is asked at each call, so a changed preference counts from the next use on. A missing
// section reads as off.
bool TrackingPreference(const char* key)
{
    const prefMap* store = prefMap::Instance();
    const auto section = store->find("Tracking");
    return section != store->end() && section->second.GetBool(key);
}

// Null on either side is no match, so an axis that is not set never seems to belong to a
// legislature that is null.
bool BelongsTo(const Dimension* dimension, const Legislature* legislature)
{
    return dimension && legislature && dimension->Owner() == static_cast<const EditObject*>(legislature);
}

// The graph's own mouse handlers on the stack, so that a release asked for
// inside one waits until it returns.
class Handling {
  public:
    explicit Handling(int& depth_) : depth(depth_) { ++depth; }
    // A copy would count down a second time in its destructor, and the depth would reach zero
    // while a handler is still running.
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;
    ~Handling() { --depth; }

  private:
    int& depth;
};

} // namespace

GraphCanvas::~GraphCanvas() = default;

GraphRules::GraphRules(DorvakDoc& document_, GraphCanvas& canvas_) : document(&document_), canvas(canvas_)
{
    attachment = document->AttachView(this);
}

GraphRules::~GraphRules()
{
    attachment.Detach();
}

// Detaching comes first, so the document no longer reaches a graph whose pointers are being
// cleared. A drag is dropped without the notifications of ButtonUp(), and with the document null
// Notify() sends nothing from here on.
void GraphRules::Release()
{
    attachment.Detach();
    document = nullptr;
    worksheet = nullptr;
    legislature = nullptr;
    xDimension = nullptr;
    yDimension = nullptr;
    pickedParty = nullptr;
    trackedPointPicked = false;
    releasePending = false;
    canvas.HideReadouts();
    canvas.RedrawAll();
}

void GraphRules::SetWorksheet(WorksheetRules* value)
{
    // The tracked point lives in the worksheet, so its drag cannot outlast it. A party's drag goes
    // on, as it writes to the party's own loci.
    if (!value && trackedPointPicked)
        AbandonDrag();
    worksheet = value;
    Redraw();
}

void GraphRules::SetXDimension(Dimension* dimension)
{
    xDimension = dimension;
    Redraw();
}

void GraphRules::SetYDimension(Dimension* dimension)
{
    yDimension = dimension;
    Redraw();
}

void GraphRules::SetPositionsMode(bool positions)
{
    positionsMode = positions;
    Redraw();
}

// Only the size is stored. The layout follows at the next Redraw() outside a drag, so a resize
// needs that call as well.
void GraphRules::SetViewSize(int width, int height)
{
    viewWidth = width;
    viewHeight = height;
}

void GraphRules::Redraw()
{
    // The layout is held for the length of a drag, because Move() turns mouse positions into
    // fractions with it; a new layout would shift the dragged point under a mouse that stands
    // still.
    if (Dragging()) {
        canvas.RenderContent();
        return;
    }
    layout = LayoutGraph(viewWidth, viewHeight);
    canvas.RedrawAll();
}

std::string GraphRules::Title() const
{
    // The X dimension decides: without it the title is empty even when a Y dimension is set. With
    // both, Y is named first.
    if (!xDimension)
        return {};
    if (!yDimension)
        return xDimension->Name();
    return yDimension->Name() + " vs. " + xDimension->Name();
}

// The result has three meanings: true for a code dealt with, false to end the delivery, and
// nullopt for a code that is not the graph's.
std::optional<bool> GraphRules::HandleNotification(int code, const NotifyArg& arg)
{
    // The table's codes end the delivery on a null argument.
    const auto redrawUnlessNull = [&](bool contentOnly) {
        if (!arg.object)
            return false;
        if (contentOnly)
            canvas.RenderContent();
        else
            Redraw();
        return true;
    };
    switch (code) {
    case vnLegislatureModified:
    case vnPartyAdded:
        return redrawUnlessNull(false);
    // A party's name, colour and loci show only inside the plot, so the frame with its title and
    // range limits can stay as it is.
    case vnPartyModified:
    case vnLocusModified:
        return redrawUnlessNull(true);
    case vnDimensionModified:
        // A renamed axis shows its new name in the caption and the labels.
        if (arg.object &&
            (arg.object == static_cast<EditObject*>(xDimension) || arg.object == static_cast<EditObject*>(yDimension)))
            Redraw();
        return arg.object != nullptr;
    // No party is drawn differently for being the current one, so there is nothing to redraw, not
    // even when Press() itself sent this.
    case vnCurrentParty:
        return arg.object != nullptr;
    case vnCurrentLegislature:
        // A null, an object that is no Legislature, and the legislature already shown all change
        // nothing, but the code still counts as handled.
        if (auto* current = dynamic_cast<Legislature*>(arg.object); current && current != legislature) {
            // What is drawn and what a press can pick must be the same legislature.
            if (pickedParty)
                AbandonDrag();
            legislature = current;
            Redraw();
        }
        return true;
    case vnTrackingChanged:
    case vnGraphRender:
        canvas.RenderContent();
        return true;
    case vnTrackedPointMoved:
        // The tracked point's marker is drawn only while the off-lattice point is tracked;
        // otherwise its move changes nothing in the picture.
        if (worksheet && worksheet->Tracking(Track::OffLattice))
            canvas.RenderContent();
        return true;
    case vnStatusQuo:
        // The reference points of a simulation's working copy are none of the graph's.
        if (arg.point && !FromWorkingCopy(*arg.point))
            TakeReferencePoint(*arg.point);
        return true;
    case vnLegislatureDeleted:
        LegislatureDeleted(dynamic_cast<Legislature*>(arg.object));
        return true;
    case vnDimensionDeleted:
        DimensionDeleted(arg.object);
        return true;
    case vnPartyDeleted:
        // The drag has to end here, or the next Move() would write to a party that is gone. Only
        // the addresses are compared; the object is not looked into.
        if (arg.object && arg.object == static_cast<EditObject*>(pickedParty))
            AbandonDrag();
        canvas.RenderContent();
        return true;
    case vnLocusDeleted:
        canvas.RenderContent();
        return true;
    case vnStrongPoint:
    case vnStrongPointEmptyDorvak:
    case vnStrongStart:
    case vnDDMPoint:
    case vnDDMPointEmptyDorvak:
    case vnDDMStart:
    case vnHoldoutPoint:
    case vnHoldoutStart:
    case vnDvkPoint:
    case vnDvkStart:
        // The worksheet's sets change under a run: drawn again once it is over.
        canvas.RenderContent();
        return true;
    default:
        return std::nullopt;
    }
}

// The two positions are copied out, so the point itself is not held on to. An axis the point does
// not have, or has no locus for, leaves 0. Nothing is redrawn here: the curves take up the new
// reference at the next rendering of the content.
void GraphRules::TakeReferencePoint(const nPoint& point)
{
    referenceX = 0.0;
    referenceY = 0.0;
    referenceKnown = true;
    if (const auto x = xDimension ? point.find(xDimension) : point.end(); x != point.end() && x->second)
        referenceX = x->second->position;
    if (const auto y = yDimension ? point.find(yDimension) : point.end(); y != point.end() && y->second)
        referenceY = y->second->position;
}

void GraphRules::LegislatureDeleted(Legislature* gone)
{
    bool blank = false;
    if (gone && gone == legislature) {
        AbandonDrag();
        legislature = nullptr;
        blank = true;
    }
    // The axes are tested apart from the legislature shown, as they may belong to another one.
    // Owner() is read through them, so the dimensions must still exist when this notification
    // arrives.
    if (BelongsTo(xDimension, gone) || BelongsTo(yDimension, gone)) {
        xDimension = nullptr;
        yDimension = nullptr;
        blank = true;
    }
    if (blank)
        Redraw();
}

void GraphRules::DimensionDeleted(const EditObject* gone)
{
    if (gone && (gone == static_cast<EditObject*>(xDimension) || gone == static_cast<EditObject*>(yDimension))) {
        AbandonDrag();
        // Both axes go even when only one of them was deleted, so the graph turns blank instead of
        // keeping half of its pair.
        xDimension = nullptr;
        yDimension = nullptr;
        Redraw();
    }
}

bool GraphRules::OnlyWatches(int) const
{
    return true;
}

// A party without a locus on an axis that is set has no place in the graph. Drawing, labelling and
// picking all ask here, so a party left out of the picture cannot be picked either.
std::optional<GraphRules::Values> GraphRules::PartyValues(const Party& party) const
{
    const Locus* x = xDimension ? party.FindLocus(xDimension) : nullptr;
    if (!x)
        return std::nullopt;
    const Locus* y = yDimension ? party.FindLocus(yDimension) : nullptr;
    if (yDimension && !y)
        return std::nullopt;
    Values values;
    values.x = positionsMode ? x->position : x->salience;
    if (y)
        values.y = positionsMode ? y->position : y->salience;
    return values;
}

std::optional<GraphRules::Values> GraphRules::TrackedValues() const
{
    // These are the conditions under which ContentScene() draws the tracked marker, so a press
    // cannot pick a marker that is not in the picture.
    if (!worksheet || !positionsMode || !xDimension || !yDimension || !worksheet->Tracking(Track::OffLattice))
        return std::nullopt;
    const KeptPoint& point = worksheet->TrackedPoint();
    const auto x = point.find(xDimension);
    const auto y = point.find(yDimension);
    if (x == point.end() || y == point.end())
        return std::nullopt;
    return Values{x->second.position, y->second.position};
}

bool GraphRules::Press(GraphPoint mouse, bool control)
{
    // The state of an earlier drag is cleared before any check, so a press that is refused below
    // leaves no drag behind.
    pickedParty = nullptr;
    trackedPointPicked = false;
    releasePending = false;
    // Nothing is drawn in a window too small, so nothing there can be picked.
    if (!legislature || !document || !layout.Drawable())
        return false;
    if (legislature->IsMaster()) {
        ShowError(kMasterRefusal);
        return false;
    }
    bool picked = false;
    {
        // The guard has a block of its own because ReleaseIfPending() acts only at depth zero: it
        // must be gone before that call below.
        const Handling inside(handling);
        Values at;
        // The tracked point is tried first, as its marker is drawn after the parties: where both
        // lie under the mouse, the marker takes the press.
        if (const auto tracked = TrackedValues();
            tracked && Hits(layout, ViewPosition(layout, tracked->x, tracked->y, true), mouse)) {
            trackedPointPicked = true;
            at = *tracked;
        } else {
            // Each hit replaces the one before: the last party by name wins.
            for (const auto& [name, party] : legislature->parties) {
                const auto values = party ? PartyValues(*party) : std::nullopt;
                if (values && Hits(layout, ViewPosition(layout, values->x, values->y, yDimension != nullptr), mouse)) {
                    pickedParty = party;
                    at = *values;
                }
            }
            if (pickedParty)
                Notify(vnCurrentParty, pickedParty);
        }
        // Asked again rather than remembered, because the notification just sent can come back to
        // this graph and end the drag, for instance by a change of legislature.
        picked = Dragging();
        if (picked) {
            ShowReadouts(at.x, at.y);
            axisLock.Start(control, mouse);
        }
    }
    ReleaseIfPending();
    // A release that was waiting has been carried out by now, so the caller is told of a drag only
    // if one is still going on.
    return picked && Dragging();
}

void GraphRules::Move(GraphPoint mouse)
{
    if (!Dragging() || !legislature || !xDimension)
        return;
    {
        const Handling inside(handling);
        // Both are copied because the notifications below can clear the members, and the whole
        // step must speak of the same party or point.
        Party* party = pickedParty;
        const bool tracked = trackedPointPicked;
        // The lock works on pixels and comes first; the result is then held to 0..1, so a drag
        // beyond the plot's edge writes the limit.
        const GraphFractions at = DragFractionsAt(layout, axisLock.Apply(mouse));
        ShowReadouts(at.x, at.y);
        if (tracked) {
            if (positionsMode && worksheet) {
                bool moved = worksheet->MoveTrackedPoint(xDimension, at.x);
                if (yDimension)
                    moved = worksheet->MoveTrackedPoint(yDimension, at.y) || moved;
                // The point is the legislature's, as a placed one is.
                if (moved)
                    legislature->SetModified(true);
            }
        } else {
            WriteLocus(party->FindLocus(xDimension), at.x);
            if (yDimension)
                WriteLocus(party->FindLocus(yDimension), at.y);
        }
        // With continuous recalculation each step reports a modified party. Without it the steps
        // only announce the drag and have the content drawn again, and the modification is
        // reported once, by ButtonUp().
        if (TrackingPreference("ContinuousRecalc")) {
            Notify(vnPartyModified, tracked ? nullptr : party);
        } else {
            Notify(vnDragMoved);
            Notify(vnTrackingChanged);
        }
        // A tracked point goes with a null party above, which redraws no graph, so this code
        // brings its marker up to date.
        if (tracked)
            Notify(vnTrackedPointMoved);
    }
    ReleaseIfPending();
}

void GraphRules::ButtonUp()
{
    if (!Dragging())
        return;
    // The drag's state is cleared before anything is sent: a handler that comes back here finds no
    // drag, and a Redraw() it causes lays out the graph in full again.
    Party* party = pickedParty;
    pickedParty = nullptr;
    trackedPointPicked = false;
    releasePending = false;
    canvas.HideReadouts();
    // With continuous recalculation the last Move() has already reported the change, so nothing is
    // left to send.
    if (!TrackingPreference("ContinuousRecalc")) {
        Notify(vnPartyModified, party);
        // A null party ends its delivery before the graphs; they are told apart.
        Notify(vnGraphRender);
    }
}

void GraphRules::CaptureLost()
{
    if (!Dragging())
        return;
    // Capture can go while Press() or Move() is still sending notifications. Ending the drag there
    // would pull its state away under them, so the release is only noted and the handler carries
    // it out at its end.
    if (handling > 0)
        releasePending = true;
    else
        ButtonUp();
}

void GraphRules::ReleaseIfPending()
{
    // In nested handlers the depth is still above zero here, so the release is left to the
    // outermost one.
    if (releasePending && handling == 0) {
        releasePending = false;
        ButtonUp();
    }
}

// Unlike ButtonUp() this sends nothing: it serves the cases where the dragged thing or its
// legislature is going or being replaced, and there is no result to report.
void GraphRules::AbandonDrag()
{
    if (!Dragging())
        return;
    pickedParty = nullptr;
    trackedPointPicked = false;
    releasePending = false;
    canvas.HideReadouts();
}

std::vector<WorksheetRules::TrackingItem> GraphRules::RightClick(GraphPoint mouse)
{
    if (!worksheet)
        return {};
    if (positionsMode && document && layout.Drawable()) {
        // Only dimensions and positions are copied out, as a snapshot to compare with after the
        // point is placed.
        const auto positions = [](const KeptPoint& point) {
            std::vector<std::pair<Dimension*, double>> all;
            for (const auto& [dimension, locus] : point)
                all.emplace_back(dimension, locus.position);
            return all;
        };
        const auto before = positions(worksheet->TrackedPoint());
        const GraphFractions at = FractionsAt(layout, mouse);
        worksheet->SetOffLatticePoint(xDimension, at.x, yDimension, at.y);
        // A tracked point that moved has a majority-preferred set of its own.
        if (worksheet && worksheet->Tracking(Track::OffLattice) && positions(worksheet->TrackedPoint()) != before) {
            Notify(vnPartyModified);
            Notify(vnGraphRender);
        }
    }
    return worksheet ? worksheet->TrackingMenu() : std::vector<WorksheetRules::TrackingItem>{};
}

// Fractions become values of the legislature's range: with limits of -10 and 10, a fraction of
// 0.25 reads -5. A legislature is required here; Press() and Move() check for it beforehand.
void GraphRules::ShowReadouts(double fx, double fy)
{
    const double low = legislature->rangeMin;
    const double high = legislature->rangeMax;
    const Readout x{low + fx * (high - low), XReadoutAnchor(layout, fx), 'S'};
    std::optional<Readout> y;
    if (yDimension)
        y = Readout{low + fy * (high - low), YReadoutAnchor(layout, fy), 'W'};
    canvas.ShowReadouts(x, y);
}

void GraphRules::WriteLocus(Locus* locus, double value)
{
    // A party may have no locus on the axis, and one of a master is refused; either way nothing is
    // written or marked as modified.
    if (!locus || RefuseIfMaster(*locus))
        return;
    (positionsMode ? locus->position : locus->salience) = value;
    locus->SetModified(true);
}

void GraphRules::Notify(int code, const NotifyArg& arg)
{
    // After Release() there is no document left, and the call does nothing.
    if (document)
        document->NotifyViews(code, arg);
}

// The frame is described in the order it is painted, so the white areas come before the lines and
// texts on them. A window too small yields an empty scene; without a legislature there are only
// the border and the ticks.
Scene GraphRules::FrameScene() const
{
    Scene scene;
    if (!layout.Drawable())
        return scene;
    const GraphRect& plot = layout.plotRect;
    const GraphRect& frame = layout.frameRect;
    scene.push_back(SceneFill{{0, 0, frame.Width(), frame.Height()}, kWhite});
    // The border lies one pixel outside the plot, so that points at 0 and 1 keep the plot's
    // outermost pixels to themselves.
    const GraphRect border{plot.left - 1, plot.top - 1, plot.right + 1, plot.bottom + 1};
    scene.push_back(SceneFill{border, kWhite});
    scene.push_back(SceneOutline{border, kBlack});
    for (int i = 0; i < kTickCount; ++i) {
        // Each tick is worked out from its number rather than added to the one before, so rounding
        // does not pile up: a step of 18.6 gives 0, 18, 37, 55 and so on, up to 186.
        const int x = plot.left + PixelOf(i * layout.tickStep);
        scene.push_back(SceneLine{{x, plot.bottom + 1}, {x, plot.bottom + layout.tickLength + 1}, kBlack});
        if (yDimension) {
            const int y = plot.top + PixelOf(i * layout.tickStep);
            scene.push_back(SceneLine{{plot.left - 1, y}, {plot.left - layout.tickLength - 1, y}, kBlack});
        }
    }
    if (!legislature)
        return scene;
    scene.push_back(SceneText{legislature->Name(), layout.titleRect, AlignHCenter | AlignTop});
    scene.push_back(SceneText{Title(), layout.titleRect, AlignHCenter | AlignBottom});
    const std::string low = RangeLabel(legislature->rangeMin);
    const std::string high = RangeLabel(legislature->rangeMax);
    if (xDimension) {
        // The box reaches past both ends of the axis by the label gap, which lets the limits stand
        // slightly outside the first and last tick.
        const GraphRect box{plot.left - layout.labelGap, plot.bottom + layout.tickLength, plot.right + layout.labelGap,
                            frame.bottom};
        scene.push_back(SceneText{low, box, AlignLeft | AlignTop});
        scene.push_back(SceneText{high, box, AlignRight | AlignTop});
        scene.push_back(SceneText{xDimension->Name(), box, AlignHCenter | AlignVCenter});
    }
    if (yDimension) {
        const GraphRect box{frame.left, plot.top - layout.labelGap, plot.left - layout.tickLength,
                            plot.bottom + layout.labelGap};
        scene.push_back(SceneText{low, box, AlignRight | AlignBottom});
        scene.push_back(SceneText{high, box, AlignRight | AlignTop});
        scene.push_back(SceneText{yDimension->Name(), box, AlignHCenter | AlignVCenter, true});
    }
    return scene;
}

void GraphRules::AddParty(Scene& scene, const Party& party, bool cutoffs) const
{
    const auto values = PartyValues(party);
    if (!values)
        return;
    const int side = layout.Side();
    const int tolerance = layout.hitTolerance;
    const GraphPoint at = PlotPosition(layout, values->x, values->y, yDimension != nullptr);
    // The rectangle's right and bottom are outside it, so a tolerance of 4 around 10,20 fills
    // columns 6 to 13 and rows 16 to 23. Hits() also accepts the pixel 4 further right or down.
    scene.push_back(SceneFill{{at.x - tolerance, at.y - tolerance, at.x + tolerance, at.y + tolerance}, party.colour});
    scene.push_back(SceneLine{{0, at.y}, {side, at.y}, party.colour});
    scene.push_back(SceneLine{{at.x, 0}, {at.x, side}, party.colour});
    if (!cutoffs)
        return;
    // Neither pointer needs a test: cutoffs is set only with two dimensions, and PartyValues() has
    // already found a locus on both.
    const Locus* x = party.FindLocus(xDimension);
    const Locus* y = party.FindLocus(yDimension);
    scene.push_back(SceneEllipse{
        CutoffBox(x->position, y->position, x->salience, y->salience, referenceX, referenceY, layout.Span()),
        party.colour});
}

void GraphRules::AddLabel(Scene& scene, const Party& party, LabelPlacer& labels) const
{
    const auto values = PartyValues(party);
    if (!values)
        return;
    const GraphPoint at = PlotPosition(layout, values->x, values->y, yDimension != nullptr);
    // The placer remembers each box it hands out, so the order of these calls decides which name
    // gets the place nearest its square.
    const GraphRect box = labels.Place(at, canvas.MeasureLabel(party.Name()));
    scene.push_back(SceneLabel{party.Name(), box, ReadableOnWhite(party.colour)});
}

void GraphRules::AddMarker(Scene& scene, const KeptPoint& point, MarkerImage image, bool copy) const
{
    // Markers need both dimensions, and a point that lacks either of them is left out rather than
    // drawn at a made-up place.
    if (!xDimension || !yDimension)
        return;
    const auto x = point.find(xDimension);
    const auto y = point.find(yDimension);
    if (x == point.end() || y == point.end())
        return;
    scene.push_back(
        SceneMarker{image, MarkerTopLeft(layout, x->second.position, y->second.position, MarkerSize(image)), copy});
}

void GraphRules::AddMarkers(Scene& scene, const std::vector<KeptPoint>& points, MarkerImage image, bool copy) const
{
    for (const KeptPoint& point : points)
        AddMarker(scene, point, image, copy);
}

// Positions here count from the plot's top left corner, not the view's. What is added later is
// painted over what came before, so the markers lie above the parties and the tracked point above
// all other markers.
Scene GraphRules::ContentScene() const
{
    Scene scene;
    const int side = layout.Side();
    // The white ground is added before any check, so a graph that has lost its legislature or axis
    // wipes its old content.
    scene.push_back(SceneFill{{0, 0, side, side}, kWhite});
    if (!legislature || !xDimension || !layout.Drawable())
        return scene;
    // Curves only where they mean something: two dimensions by positions, while
    // tracking, through a point that a search has examined since the graph was made.
    const bool cutoffs = TrackingPreference("DisplayCutoffs") && worksheet && worksheet->AnyTracking() &&
                         positionsMode && yDimension && referenceKnown;
    for (const auto& [name, party] : legislature->parties)
        if (party)
            AddParty(scene, *party, cutoffs);
    // Names over every party's lines and curves: no line is drawn across one afterwards.
    LabelPlacer labels(side, layout.hitTolerance);
    for (const auto& [name, party] : legislature->parties)
        if (party)
            AddLabel(scene, *party, labels);
    if (!positionsMode || !worksheet)
        return scene;
    AddMarkers(scene, worksheet->StrongPoints(), MarkerImage::Strong, false);
    AddMarkers(scene, worksheet->StrongEmptyPoints(), MarkerImage::StrongEmpty, false);
    AddMarkers(scene, worksheet->DDMPoints(), MarkerImage::DDM, false);
    AddMarkers(scene, worksheet->DDMEmptyPoints(), MarkerImage::DDMEmpty, false);
    AddMarkers(scene, worksheet->HoldoutPoints(), MarkerImage::Holdout, false);
    AddMarkers(scene, worksheet->DvkPoints(), MarkerImage::Dvk, false);
    if (worksheet->Tracking(Track::OffLattice))
        AddMarker(scene, worksheet->TrackedPoint(), MarkerImage::Tracked, false);
    return scene;
}

// The blinking markers are built just to see whether there are any: points that lack one of the
// axes give none, and then there is nothing to blink. The choice between the sets must stay the
// same as in BlinkScene().
bool GraphRules::CanBlink() const
{
    if (!worksheet || !legislature || !positionsMode || !xDimension || !yDimension || !layout.Drawable())
        return false;
    Scene scene;
    if (!worksheet->DvkPoints().empty())
        AddMarkers(scene, worksheet->DvkPoints(), MarkerImage::Dvk, true);
    else if (worksheet->Tracking(Track::OffLattice))
        AddMarker(scene, worksheet->TrackedPoint(), MarkerImage::Tracked, true);
    return !scene.empty();
}

bool GraphRules::BlinkStep(std::int64_t now)
{
    // Calls that come sooner than the interval after the last counted step are ignored, so extra
    // calls do not speed up the blinking.
    if (now - lastBlinkTick < kBlinkIntervalMs)
        return false;
    // The time is noted before the mode is checked, so outside positions mode the interval still
    // runs while the phase stands still. The result tells the caller whether the picture changed.
    lastBlinkTick = now;
    if (!positionsMode)
        return false;
    blinkPhase = !blinkPhase;
    return true;
}

Scene GraphRules::BlinkScene() const
{
    Scene scene;
    if (!worksheet || !positionsMode || !layout.Drawable())
        return scene;
    // The tracked point blinks only when there are no Dvk points. The phase merely swaps one image
    // for the other at the same place, so each step covers the marker of the step before.
    if (!worksheet->DvkPoints().empty())
        AddMarkers(scene, worksheet->DvkPoints(), blinkPhase ? MarkerImage::Dvk : MarkerImage::DvkBlink, true);
    else if (worksheet->Tracking(Track::OffLattice))
        AddMarker(scene, worksheet->TrackedPoint(), blinkPhase ? MarkerImage::Tracked : MarkerImage::TrackedBlink,
                  true);
    return scene;
}

} // namespace ui
