// The graphic view's window: the back buffer and its painting, blinking, the mouse, the popup and commands.
#include "ui/graph/PGraph.h"

#include <QAction>
#include <QFontDatabase>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Services.h"
#include "ui/TextCodec.h"
#include "ui/frame/WindowPlacement.h"
#include "ui/frame/rules/Commands.h"
#include "ui/graph/MarkerImages.h"
#include "ui/graph/PosWidget.h"
#include "ui/worksheet/rules/WorksheetRules.h"

namespace ui {

namespace {

// How often a graph waiting for a run to end looks again.
constexpr int kAfterRunPollMs = 40;

// One counter for the process: each graph opens further down and to the right.
int graphsPlaced = 0;

// Joins several lambdas into one visitor, the call being chosen by argument type. PaintScene
// passes it to std::visit, so a kind of scene item that no lambda accepts fails to compile.
template <class... Visitors> struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
// Lets the bases be deduced from the lambdas, whose types cannot be written out.
template <class... Visitors> Overloaded(Visitors...) -> Overloaded<Visitors...>;

QColor ToColor(const Colour& colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

// Built from width and height, since QRect counts its right and bottom edges as inside: left 10
// and width 5 give right() 14.
QRect ToQRect(const GraphRect& rect)
{
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

Qt::Alignment ToAlignment(unsigned align)
{
    Qt::Alignment flags;
    if (align & AlignLeft)
        flags |= Qt::AlignLeft;
    if (align & AlignRight)
        flags |= Qt::AlignRight;
    if (align & AlignHCenter)
        flags |= Qt::AlignHCenter;
    if (align & AlignTop)
        flags |= Qt::AlignTop;
    if (align & AlignBottom)
        flags |= Qt::AlignBottom;
    if (align & AlignVCenter)
        flags |= Qt::AlignVCenter;
    return flags;
}

// A line of one pixel, its end excluded, as a filled rectangle: it stays on
// whole pixels at every pixel density.
QRect LineRect(const SceneLine& line)
{
    // The start pixel is drawn and the end pixel is not, in either direction: from 10 to 14 fills
    // 10 to 13, from 14 to 10 fills 11 to 14. Equal ends give an empty rectangle.
    if (line.from.y == line.to.y) {
        const int first = line.to.x >= line.from.x ? line.from.x : line.to.x + 1;
        return QRect(first, line.from.y, std::abs(line.to.x - line.from.x), 1);
    }
    // Whatever is not horizontal is drawn as vertical at from.x, and to.x is not looked at, so
    // scene lines must run along an axis.
    const int first = line.to.y >= line.from.y ? line.from.y : line.to.y + 1;
    return QRect(line.from.x, first, 1, std::abs(line.to.y - line.from.y));
}

// The desktop's small font, never below 8 points, so that names read. A theme
// whose smallest readable font is larger than its general one gives the
// smaller size.
QFont LabelFontOfTheDesktop()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    const qreal general = QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF();
    // A font sized in pixels reports a point size of -1, hence the tests against 0. With a general
    // font of 9 points and a smallest one of 10 the result is 9; the minimum is applied after
    // that.
    if (general > 0 && (font.pointSizeF() <= 0 || general < font.pointSizeF()))
        font.setPointSizeF(general);
    if (font.pointSizeF() < PGraph::kLeastLabelPoints)
        font.setPointSizeF(PGraph::kLeastLabelPoints);
    return font;
}

bool IsGraphCommand(int id)
{
    switch (id) {
    case cmd::InvestigateAll:
    case cmd::InvestigateStatusQuo:
    case cmd::InvestigateStrong:
    case cmd::InvestigateDDM:
    case cmd::InvestigateIdeal:
    case cmd::InvestigateHoldout:
    case cmd::InvestigateOffLattice:
    case cmd::NewGraph:
        return true;
    default:
        return id >= cmd::TrackFirst && id <= cmd::TrackLast;
    }
}

} // namespace

PGraph::PGraph(DorvakDoc& document, QWidget* parent)
    : QWidget(parent), xReadout(new PosWidget(this, 25, 12, 2, QColor(255, 255, 0))),
      yReadout(new PosWidget(this, 25, 12, 2, QColor(255, 255, 0))), rules(document, *this)
{
    setObjectName("graph");
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
    frameFont = font();
    frameFont.setPixelSize(11);
    // Chosen before the first Redraw below, so that anything measured through MeasureLabel already
    // uses the font the labels are painted with.
    labelFont = LabelFontOfTheDesktop();
    xReadout->setObjectName("xReadout");
    yReadout->setObjectName("yReadout");
    blinkTimer.setInterval(GraphRules::kBlinkIntervalMs);
    connect(&blinkTimer, &QTimer::timeout, this, &PGraph::Blink);
    afterRun.setInterval(kAfterRunPollMs);
    // Invalidate starts this timer during a run. The first tick after the run stops it and asks
    // for one more paint, in which Rebuild catches up with what was marked dirty meanwhile.
    connect(&afterRun, &QTimer::timeout, this, [this] {
        if (BusyScope::Active())
            return;
        afterRun.stop();
        update();
    });
    rules.SetViewSize(width(), height());
    rules.Redraw();
}

// Undoes the capture without calling CaptureLost on the rules, unlike EndDrag.
PGraph::~PGraph()
{
    StopCapture();
}

void PGraph::SetCommandTarget(QWidget* window, CommandTarget* target)
{
    // Without this the old window's destruction, coming later, would clear the target and
    // worksheet set for the new one.
    if (commandWindow)
        commandWindow->disconnect(this);
    commandWindow = window;
    // The target is a plain pointer whose use depends on the window being there, so it is not kept
    // without one.
    commandTarget = window ? target : nullptr;
    if (window)
        // A worksheet that goes leaves its graphs showing nothing of its own.
        connect(window, &QObject::destroyed, this, [this] {
            commandTarget = nullptr;
            rules.SetWorksheet(nullptr);
        });
}

void PGraph::SetWorksheet(WorksheetRules* worksheet)
{
    // A worksheet counts only while a command window is set, so SetCommandTarget has to come
    // first; otherwise the rules get null.
    rules.SetWorksheet(commandWindow ? worksheet : nullptr);
}

void PGraph::PlaceFrame()
{
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame)
        return;
    // Counted before the maximised test, so a maximised graph uses up a place in the cascade as
    // well.
    const int offset = kCascadeStep * graphsPlaced++;
    if (frame->isMaximized())
        return;
    // A place beyond the client's room starts again from its corner.
    QPoint place(offset, offset);
    if (QMdiArea* area = frame->mdiArea()) {
        // Each axis wraps by itself: in a room 100 pixels wider than the frame an offset of 120
        // gives x 20. The comparisons keep the divisor above 0; in a smaller room PlaceChild moves
        // and shrinks the frame to fit.
        const QSize room = area->viewport()->size();
        if (room.width() > kFrameWidth)
            place.setX(offset % (room.width() - kFrameWidth));
        if (room.height() > kFrameHeight)
            place.setY(offset % (room.height() - kFrameHeight));
    }
    PlaceChild(*frame, QRect(place, QSize(kFrameWidth, kFrameHeight)));
}

// The drag ends first, while the rules still have their document, and the link to the worksheet's
// window is cut before the rules let go.
void PGraph::ReleaseDocument()
{
    EndDrag();
    SetCommandTarget(nullptr, nullptr);
    rules.Release();
}

// False as soon as the window, the target or the worksheet is missing. RunCommand relies on this
// test before it touches the target.
bool PGraph::HandlesCommand(int id) const
{
    return commandWindow && commandTarget && rules.Worksheet() && IsGraphCommand(id);
}

void PGraph::RunCommand(int id)
{
    if (!HandlesCommand(id))
        return;
    // Posted, so that the worksheet runs it as its own once this handler is over;
    // dropped if the worksheet's window has gone by then.
    CommandTarget* target = commandTarget;
    // The window is also the context object of the call, so Qt discards the queued call if the
    // window is destroyed first. The target is copied now because the member may change before the
    // call runs.
    QMetaObject::invokeMethod(
        commandWindow.data(),
        [window = commandWindow, target, id] {
            if (window)
                target->RunCommand(id);
        },
        Qt::QueuedConnection);
}

// Both arguments are ignored, which is why RedrawAll can pass an empty name and 0.
QString PGraph::Caption(const QString&, int) const
{
    return ToQt(rules.Title());
}

// Marks frame and content, so the next Rebuild starts from a white ground. RenderContent marks the
// content alone and keeps the frame already in the buffer.
void PGraph::RedrawAll()
{
    frameDirty = true;
    contentDirty = true;
    setWindowTitle(Caption({}, 0));
    Invalidate();
}

void PGraph::RenderContent()
{
    contentDirty = true;
    Invalidate();
}

void PGraph::Invalidate()
{
    update();
    // During a run the update above repaints the old picture, so the timer has to ask again
    // afterwards. Many calls in one run share a single timer.
    if (BusyScope::Active() && !afterRun.isActive())
        afterRun.start();
}

// Brings the buffer up to date first, except during a run, when the last picture is returned; that
// is a null image if none was built yet.
QImage PGraph::Picture()
{
    if (!BusyScope::Active())
        Rebuild();
    return buffer;
}

void PGraph::Rebuild()
{
    const qreal ratio = devicePixelRatioF();
    // The buffer is measured in device pixels: a widget of 300 by 200 at a ratio of 1.5 needs 450
    // by 300.
    const QSize pixels = size() * ratio;
    if (buffer.size() != pixels || buffer.devicePixelRatio() != ratio) {
        buffer = QImage(pixels, QImage::Format_RGB32);
        buffer.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels, so the frame must be painted too, beginning with
        // its white fill.
        frameDirty = true;
    }
    if (!frameDirty && !contentDirty)
        return;
    Compose(buffer, frameDirty);
    frameDirty = false;
    contentDirty = false;
    UpdateBlinking();
}

// Without the frame, the pixels outside the plot stay as they are in image, so that is right only
// for an image that already holds the current frame.
void PGraph::Compose(QImage& image, bool withFrame) const
{
    const GraphLayout& layout = rules.Layout();
    QPainter painter(&image);
    if (withFrame) {
        painter.fillRect(rect(), Qt::white);
        PaintScene(painter, rules.FrameScene());
    }
    if (layout.Drawable()) {
        // The clip is set in widget coordinates, before the translation; the content scene counts
        // from the top left of the plot.
        painter.setClipRect(ToQRect(layout.plotRect));
        painter.translate(layout.plotRect.left, layout.plotRect.top);
        PaintScene(painter, rules.ContentScene());
    }
}

// Draws everything into an image of its own and leaves the buffer and the dirty flags untouched,
// so the picture on screen is not affected by another ratio.
QImage PGraph::RenderAt(qreal ratio) const
{
    QImage image(size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    Compose(image, true);
    return image;
}

void PGraph::PaintScene(QPainter& painter, const Scene& scene) const
{
    // Smoothing is off so that one-pixel fills stay sharp and markers enlarged by the pixel ratio
    // keep hard edges. The painter's state carries over from item to item, so a visitor that
    // changes hint or mode sets it back.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const SceneItem& item : scene)
        std::visit(Overloaded{
                       [&](const SceneFill& fill) { painter.fillRect(ToQRect(fill.rect), ToColor(fill.colour)); },
                       [&](const SceneOutline& outline) {
                           const QRect box = ToQRect(outline.rect);
                           const QColor colour = ToColor(outline.colour);
                           // Four fills one pixel thick, all inside the box, as right() and
                           // bottom() name its last column and row.
                           painter.fillRect(box.left(), box.top(), box.width(), 1, colour);
                           painter.fillRect(box.left(), box.bottom(), box.width(), 1, colour);
                           painter.fillRect(box.left(), box.top(), 1, box.height(), colour);
                           painter.fillRect(box.right(), box.top(), 1, box.height(), colour);
                       },
                       [&](const SceneLine& line) { painter.fillRect(LineRect(line), ToColor(line.colour)); },
                       [&](const SceneText& text) {
                           painter.setFont(frameFont);
                           painter.setPen(Qt::black);
                           const QRect box = ToQRect(text.box);
                           const QString shown = ToQt(text.text);
                           if (!text.vertical) {
                               painter.drawText(box, ToAlignment(text.align) | Qt::TextSingleLine, shown);
                               return;
                           }
                           // Split into code points and not UTF-16 units, so that a character made
                           // of a surrogate pair is not torn in two.
                           const QList<uint> characters = shown.toUcs4();
                           const int lineHeight = QFontMetrics(frameFont).height();
                           // The characters follow one line height apart: a top of 20 and a height
                           // of 14 put them at 20, 34 and 48.
                           const int top = VerticalTextTop(box.top(), box.height(), characters.size(), lineHeight);
                           for (int i = 0; i < characters.size(); ++i) {
                               const char32_t character = characters[i];
                               painter.drawText(QRect(box.left(), top + i * lineHeight, box.width(), lineHeight),
                                                Qt::AlignHCenter | Qt::AlignTop, QString::fromUcs4(&character, 1));
                           }
                       },
                       [&](const SceneLabel& label) {
                           painter.setFont(labelFont);
                           painter.setPen(ToColor(label.colour));
                           // This form of drawText takes the baseline, so the ascent is added to
                           // make box.top the top of the text.
                           painter.drawText(QPoint(label.box.left, label.box.top + QFontMetrics(labelFont).ascent()),
                                            ToQt(label.text));
                       },
                       [&](const SceneEllipse& ellipse) {
                           const QRect box = ToQRect(ellipse.box);
                           // Skipped only when both sides are empty; for a box with one empty side
                           // the std::max below keeps the sizes from going negative.
                           if (box.width() <= 0 && box.height() <= 0)
                               return;
                           painter.setRenderHint(QPainter::Antialiasing, true);
                           painter.setPen(QPen(ToColor(ellipse.colour), 1));
                           painter.setBrush(Qt::NoBrush);
                           // Through the centres of the box's outer pixels.
                           painter.drawEllipse(QRectF(box.left() + 0.5, box.top() + 0.5, std::max(box.width() - 1, 0),
                                                      std::max(box.height() - 1, 0)));
                           painter.setRenderHint(QPainter::Antialiasing, false);
                       },
                       [&](const SceneMarker& marker) {
                           const QImage& picture = MarkerPicture(marker.image);
                           // ANDing keeps the plot under white pixels and turns it black under
                           // black ones; copying replaces the whole square, ground included.
                           painter.setCompositionMode(marker.copy ? QPainter::CompositionMode_Source
                                                                  : QPainter::RasterOp_SourceAndDestination);
                           painter.drawImage(
                               QRect(marker.topLeft.x, marker.topLeft.y, picture.width(), picture.height()), picture);
                           // Left in place, the other mode would also apply to the fills and texts
                           // that follow.
                           painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
                       },
                   },
                   item);
}

void PGraph::paintEvent(QPaintEvent*)
{
    // While a run goes on, the last whole picture is shown as it was.
    if (!BusyScope::Active())
        Rebuild();
    QPainter painter(this);
    // After a resize during a run the old buffer no longer fits, so the widget is whitened before
    // the old picture is drawn from its corner.
    if (buffer.isNull() || buffer.size() != size() * devicePixelRatioF())
        painter.fillRect(rect(), Qt::white);
    if (!buffer.isNull())
        painter.drawImage(0, 0, buffer);
}

void PGraph::resizeEvent(QResizeEvent*)
{
    rules.SetViewSize(width(), height());
    rules.Redraw();
}

void PGraph::showEvent(QShowEvent*)
{
    UpdateBlinking();
}

void PGraph::hideEvent(QHideEvent*)
{
    EndDrag();
    blinkTimer.stop();
}

// Called after a rebuild and on showing, as either can change the answer. A running timer is left
// alone, because start() would begin its interval anew and frequent redraws could hold back the
// blink.
void PGraph::UpdateBlinking()
{
    if (isVisible() && rules.CanBlink()) {
        if (!blinkTimer.isActive())
            blinkTimer.start();
    } else {
        blinkTimer.stop();
    }
}

void PGraph::Blink()
{
    // Nothing is drawn from sets that a run is refilling.
    if (BusyScope::Active())
        return;
    if (!rules.CanBlink()) {
        blinkTimer.stop();
        return;
    }
    // The rules decide by the clock whether this tick changes anything; when it does not, no paint
    // is asked for.
    if (!rules.BlinkStep(SteadyMilliseconds()))
        return;
    // Blinking markers drawn over an outdated picture would not match its layout, so a full paint,
    // which rebuilds the buffer, takes the place of the partial one.
    if (frameDirty || contentDirty || buffer.isNull()) {
        update();
        return;
    }
    const GraphLayout& layout = rules.Layout();
    // Draws into the buffer itself, so that later paints show the new blink state without a
    // rebuild, and then asks for the plot area alone.
    QPainter painter(&buffer);
    painter.setClipRect(ToQRect(layout.plotRect));
    painter.translate(layout.plotRect.left, layout.plotRect.top);
    PaintScene(painter, rules.BlinkScene());
    update(ToQRect(layout.plotRect));
}

// Without a second value the y readout is hidden, so one left from an earlier call does not stay.
// Raising keeps both above their siblings.
void PGraph::ShowReadouts(const Readout& x, const std::optional<Readout>& y)
{
    xReadout->SetValue(x.value, QPoint(x.anchorPoint.x, x.anchorPoint.y), x.anchor);
    xReadout->show();
    xReadout->raise();
    if (y) {
        yReadout->SetValue(y->value, QPoint(y->anchorPoint.x, y->anchorPoint.y), y->anchor);
        yReadout->show();
        yReadout->raise();
    } else {
        yReadout->hide();
    }
}

void PGraph::HideReadouts()
{
    xReadout->hide();
    yReadout->hide();
}

// Must use the font that PaintScene sets for labels, or the measured boxes would not fit the drawn
// text.
LabelSize PGraph::MeasureLabel(const std::string& text) const
{
    const QFontMetrics metrics(labelFont);
    return {metrics.horizontalAdvance(ToQt(text)), metrics.height()};
}

void PGraph::StartCapture()
{
    // Moves without the button must reach the graph, so that it can tell.
    setMouseTracking(true);
    capturedWindow = window();
    // The filter sees the top-level window being blocked or hidden. A graph that is itself the
    // top-level window needs none, as event() and hideEvent() cover it.
    if (capturedWindow && capturedWindow != this)
        capturedWindow->installEventFilter(this);
}

// May be called with no capture going on: the window is null then and no filter is removed.
void PGraph::StopCapture()
{
    setMouseTracking(false);
    if (capturedWindow && capturedWindow != this)
        capturedWindow->removeEventFilter(this);
    capturedWindow = nullptr;
}

// For a drag that is broken off: the rules hear CaptureLost, whereas an ordinary release calls
// StopCapture and then ButtonUp.
void PGraph::EndDrag()
{
    StopCapture();
    rules.CaptureLost();
}

bool PGraph::event(QEvent* event)
{
    if (event->type() == QEvent::UngrabMouse || event->type() == QEvent::WindowBlocked)
        EndDrag();
    // The event still goes to QWidget after the drag has ended; the filter and changeEvent below
    // pass theirs on in the same way.
    return QWidget::event(event);
}

bool PGraph::eventFilter(QObject* watched, QEvent* event)
{
    // A modal window takes the mouse from the window the graph lies in.
    if (watched == capturedWindow && (event->type() == QEvent::WindowBlocked || event->type() == QEvent::Hide))
        EndDrag();
    return QWidget::eventFilter(watched, event);
}

void PGraph::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        EndDrag();
    QWidget::changeEvent(event);
}

void PGraph::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // Press tells whether a drag began; the window filter and mouse tracking are set up only
        // then.
        if (rules.Press({at.x(), at.y()}, event->modifiers().testFlag(Qt::ControlModifier)))
            StartCapture();
    } else if (event->button() == Qt::RightButton) {
        RightClick(at, event->globalPosition().toPoint());
    }
}

void PGraph::mouseMoveEvent(QMouseEvent* event)
{
    if (!rules.Dragging())
        return;
    // The button came up where the graph could not see it.
    if (!event->buttons().testFlag(Qt::LeftButton)) {
        EndDrag();
        return;
    }
    const QPoint at = event->position().toPoint();
    rules.Move({at.x(), at.y()});
    // Move can end the drag by itself, and the capture must not outlast it.
    if (!rules.Dragging())
        StopCapture();
}

void PGraph::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rules.Dragging())
        return;
    // The capture goes first, so a window blocked or hidden as a result of ButtonUp does not come
    // back through eventFilter as a lost drag.
    StopCapture();
    rules.ButtonUp();
}

void PGraph::RightClick(QPoint at, QPoint global)
{
    const std::vector<WorksheetRules::TrackingItem> items = rules.RightClick({at.x(), at.y()});
    // No items means there is nothing to track at this point, and no empty popup is opened.
    if (items.empty())
        return;
    QMenu menu(this);
    menu.setObjectName("trackingMenu");
    for (const auto& item : items) {
        QAction* action = menu.addAction(ToQt(item.text));
        action->setData(item.id);
        action->setCheckable(true);
        action->setChecked(item.checked);
    }
    // exec waits until the popup closes and returns null when it is dismissed. The action belongs
    // to the menu, so its id is read before the menu goes out of scope. The click toggles a check
    // mark on this menu alone; the next popup takes its marks from the rules again.
    if (QAction* chosen = menu.exec(global))
        RunCommand(chosen->data().toInt());
}

} // namespace ui
