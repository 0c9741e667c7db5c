// The graphic view without its widgets: what it shows, its answers to notifications, picking and dragging, its scenes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/DocumentBase.h"
#include "ui/graph/rules/GraphGeometry.h"
#include "ui/graph/rules/GraphLabels.h"
#include "ui/graph/rules/GraphScene.h"
#include "ui/worksheet/rules/WorksheetRules.h"

class Dimension;
class DorvakDoc;
class Legislature;
class Locus;
class Party;

namespace ui {

// One read-out of a drag: the value in the units of the range and where it goes.
struct Readout {
    double value = 0.0;
    GraphPoint anchorPoint;
    char anchor = 'S';
};

// What the graph asks of the window that shows it.
class GraphCanvas {
  public:
    virtual ~GraphCanvas();
    // Everything again: the frame with its texts, the caption and the content.
    virtual void RedrawAll() = 0;
    // The plot's content alone.
    virtual void RenderContent() = 0;
    // The read-outs of a drag; the Y one only on a graph with a Y dimension.
    virtual void ShowReadouts(const Readout& x, const std::optional<Readout>& y) = 0;
    virtual void HideReadouts() = 0;
    // A party's name measured in the font the window writes names in.
    virtual LabelSize MeasureLabel(const std::string& text) const = 0;
};

// A graph of one or two dimensions of the current legislature, by positions or
// by saliences, with the point sets and the tracked point of its worksheet. It
// is a view of its document, attached after the views already there.
class GraphRules : public DocumentView {
  public:
    static constexpr std::int64_t kBlinkIntervalMs = 200;

    GraphRules(DorvakDoc& document, GraphCanvas& canvas);
    ~GraphRules() override;
    GraphRules(const GraphRules&) = delete;
    GraphRules& operator=(const GraphRules&) = delete;

    // Detaches from the document and forgets everything in it.
    void Release();
    DorvakDoc* Document() const { return document; }

    // The new-graph command's settings, each followed by a redraw; null for no
    // worksheet (it has gone) or no Y dimension.
    void SetWorksheet(WorksheetRules* worksheet);
    void SetXDimension(Dimension* dimension);
    void SetYDimension(Dimension* dimension);
    void SetPositionsMode(bool positions);
    // The size of the view, laid out at the next redraw.
    void SetViewSize(int width, int height);

    // The layout, the frame, the caption and the content; while something is
    // dragged only the content, so that the plot stays where the mouse is.
    void Redraw();
    const GraphLayout& Layout() const { return layout; }
    // "Y vs. X", the X dimension's name alone, or empty without an X dimension.
    std::string Title() const;

    std::optional<bool> HandleNotification(int code, const NotifyArg& arg) override;
    // The graph only draws: it changes nothing in the model and asks nothing.
    bool OnlyWatches(int code) const override;

    // The left button pressed at mouse (view coordinates), with or without
    // Ctrl; true when a party or the tracked point was picked.
    bool Press(GraphPoint mouse, bool control);
    // A move with the button held: the picked point follows, and the move is
    // announced.
    void Move(GraphPoint mouse);
    // The button released: the drag ends.
    void ButtonUp();
    // The mouse was taken away in the middle of a drag: it ends as a release,
    // at once or, inside one of the graph's own handlers, once that returns.
    void CaptureLost();
    bool Dragging() const { return pickedParty || trackedPointPicked; }
    // The right button at mouse: the tracked point placed there in positions
    // mode; the tracking popup's items, checked from the switches (none
    // without a worksheet).
    std::vector<WorksheetRules::TrackingItem> RightClick(GraphPoint mouse);

    // The frame in view coordinates: border, ticks, names and range labels.
    Scene FrameScene() const;
    // The plot's content from its top left: parties with their curves, then
    // their names (placed so that they stay clear of their own squares and
    // lines and of one another), then the markers.
    Scene ContentScene() const;
    // Whether anything is there to blink: a majority-preferred set, or else the
    // tracked point, on a graph of two dimensions by positions.
    bool CanBlink() const;
    // One blinking step at now (milliseconds of the program's clock): true
    // when the phase turned and BlinkScene is to be drawn over the plot.
    bool BlinkStep(std::int64_t now);
    Scene BlinkScene() const;
    bool BlinkPhase() const { return blinkPhase; }

    Legislature* Shown() const { return legislature; }
    Dimension* XDimension() const { return xDimension; }
    Dimension* YDimension() const { return yDimension; }
    bool PositionsMode() const { return positionsMode; }
    WorksheetRules* Worksheet() const { return worksheet; }
    Party* PickedParty() const { return pickedParty; }
    bool TrackedPointPicked() const { return trackedPointPicked; }
    double ReferenceX() const { return referenceX; }
    double ReferenceY() const { return referenceY; }

  private:
    struct Values {
        double x = 0.5;
        double y = 0.5;
    };
    // The party's values on the axes, by the mode; none when it lacks a locus on one.
    std::optional<Values> PartyValues(const Party& party) const;
    // The tracked point's positions, where it is drawn: a graph of two
    // dimensions by positions, with off-lattice tracking on.
    std::optional<Values> TrackedValues() const;
    void ShowReadouts(double fx, double fy);
    void WriteLocus(Locus* locus, double value);
    // The drag forgotten without a word: what it moved has gone.
    void AbandonDrag();
    // A status quo announced: where the curves go through.
    void TakeReferencePoint(const nPoint& point);
    // The graph goes blank when its legislature or an axis left the model.
    void LegislatureDeleted(Legislature* gone);
    void DimensionDeleted(const EditObject* gone);
    void Notify(int code, const NotifyArg& arg = {});
    void AddParty(Scene& scene, const Party& party, bool cutoffs) const;
    void AddLabel(Scene& scene, const Party& party, LabelPlacer& labels) const;
    void AddMarkers(Scene& scene, const std::vector<KeptPoint>& points, MarkerImage image, bool copy) const;
    void AddMarker(Scene& scene, const KeptPoint& point, MarkerImage image, bool copy) const;
    // A release that waited for a handler to return.
    void ReleaseIfPending();

    DorvakDoc* document;
    GraphCanvas& canvas;
    ViewAttachment attachment;

    std::int64_t lastBlinkTick = 0;
    bool positionsMode = true;
    AxisLock axisLock;
    double referenceX = 0.0;
    double referenceY = 0.0;
    // No curve goes through a reference point the graph has not been told of.
    bool referenceKnown = false;
    WorksheetRules* worksheet = nullptr;
    Legislature* legislature = nullptr;
    Dimension* xDimension = nullptr;
    Dimension* yDimension = nullptr;
    Party* pickedParty = nullptr;
    bool trackedPointPicked = false;
    GraphLayout layout;
    int viewWidth = 0;
    int viewHeight = 0;
    bool blinkPhase = false;
    // Depth of the graph's own mouse handlers on the stack, and a release that waits for them.
    int handling = 0;
    bool releasePending = false;
};

} // namespace ui
