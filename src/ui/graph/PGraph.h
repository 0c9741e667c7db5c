// The graphic view: a graph of one or two dimensions in an MDI child of its own, drawn from a back buffer.
#pragma once

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "ui/frame/ChildView.h"
#include "ui/graph/rules/GraphRules.h"

class Dimension;
class DorvakDoc;

namespace ui {

class PosWidget;
class WorksheetRules;

// The window of a graph and its GraphRules. Everything it shows is composed into a back
// buffer when something changed and the core is not busy; a paint only copies
// the buffer, so while a run refills the point sets the last whole picture
// stays. Lines and markers sit on whole pixels, only curves and text are
// smoothed, and the buffer has the screen's pixel density.
class PGraph : public QWidget, public ChildView, private GraphCanvas {
    Q_OBJECT
  public:
    static constexpr int kFrameWidth = 260;
    static constexpr int kFrameHeight = 300;
    static constexpr int kCascadeStep = 22;
    static constexpr qreal kLeastLabelPoints = 8.0;

    // Attaches itself to document after the views already there.
    explicit PGraph(DorvakDoc& document, QWidget* parent = nullptr);
    ~PGraph() override;

    // The worksheet's window: the graph passes its commands to target, and
    // reads the worksheet it is then given, for as long as that window lives.
    void SetCommandTarget(QWidget* window, CommandTarget* target);
    void SetWorksheet(WorksheetRules* worksheet);
    void SetXDimension(Dimension* dimension) { rules.SetXDimension(dimension); }
    void SetYDimension(Dimension* dimension) { rules.SetYDimension(dimension); }
    void SetPositionsMode(bool positions) { rules.SetPositionsMode(positions); }
    // The MDI child around the graph made 260 x 300, each graph of the process
    // placed 22 pixels right of and below the one before.
    void PlaceFrame();

    // The font the parties' names are written in.
    const QFont& LabelFont() const { return labelFont; }
    GraphRules& Rules() { return rules; }
    const GraphRules& Rules() const { return rules; }
    // One step of the blinking, as its timer makes it.
    void Blink();
    bool Blinking() const { return blinkTimer.isActive(); }
    // What the window shows: the back buffer, brought up to date unless the core is busy.
    QImage Picture();
    // The whole picture composed afresh at a pixel density (2 for a
    // high-density screen), for looking at and for pictures of the graph.
    QImage RenderAt(qreal ratio) const;

    QWidget* Widget() override { return this; }
    DorvakDoc* Document() const override { return rules.Document(); }
    void ReleaseDocument() override;
    // The investigate, new-graph and tracking commands, passed on to the worksheet.
    bool HandlesCommand(int id) const override;
    void RunCommand(int id) override;
    // The caption is the graph's title, whatever the document is called.
    QString Caption(const QString& documentTitle, int number) const override;
    const char* ViewName() const override { return "Graphic View"; }
    bool MarksModified() const override { return false; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void RedrawAll() override;
    void RenderContent() override;
    void ShowReadouts(const Readout& x, const std::optional<Readout>& y) override;
    void HideReadouts() override;
    LabelSize MeasureLabel(const std::string& text) const override;

    // Something is to be drawn again: at the next paint, or once a run is over.
    void Invalidate();
    void Rebuild();
    void Compose(QImage& image, bool withFrame) const;
    void PaintScene(QPainter& painter, const Scene& scene) const;
    void UpdateBlinking();
    void StartCapture();
    void StopCapture();
    // The mouse went elsewhere in the middle of a drag: the drag ends as a release.
    void EndDrag();
    void RightClick(QPoint at, QPoint global);

    QFont frameFont;
    QFont labelFont;
    QImage buffer;
    bool frameDirty = true;
    bool contentDirty = true;
    QTimer blinkTimer;
    QTimer afterRun;
    PosWidget* xReadout;
    PosWidget* yReadout;
    QPointer<QWidget> commandWindow;
    CommandTarget* commandTarget = nullptr;
    QPointer<QWidget> capturedWindow;
    GraphRules rules;
};

} // namespace ui
