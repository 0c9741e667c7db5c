// Where windows open: MDI children kept inside their area, the main window fitted to its screen, dialogs centred.
#include "ui/frame/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <algorithm>

namespace ui {

namespace {

// What a window manager may add around a window: borders and a caption.
constexpr int kFrameAllowanceAcross = 16;
constexpr int kFrameAllowanceDown = 48;

QPoint Clamped(const QPoint& topLeft, const QSize& size, const QRect& area)
{
    if (area.isEmpty())
        return topLeft;
    return {std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())),
            std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()))};
}

// The window a dialog opening now stands over: the modal dialog that is up,
// else the main window.
QWidget* WindowBeneath(const QWidget* dialog)
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != dialog && modal->isVisible())
        return modal;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != dialog && qobject_cast<QMainWindow*>(window) && window->isVisible() && !window->isMinimized())
            return window;
    return nullptr;
}

class DialogCentring final : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Seen before the dialog's own show handler: a dialog placed here is not
    // placed again by Qt, whose guess of a window frame is 40 pixels high
    // where there is none.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow() || dialog->testAttribute(Qt::WA_Moved))
            return false;
        const QWidget* beneath = dialog->parentWidget() ? dialog->parentWidget()->window() : WindowBeneath(dialog);
        if (!beneath)
            return false;
        // A message box takes its final size on a layout request.
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(dialog, &request);
        // Its frame, not yet drawn, as wide as the frame of the window beneath.
        const QRect over = beneath->frameGeometry();
        const QSize framed = dialog->size() + (over.size() - beneath->size());
        const QPoint centred(over.x() + (over.width() - framed.width()) / 2,
                             over.y() + (over.height() - framed.height()) / 2);
        const QRect room = beneath->screen() ? beneath->screen()->availableGeometry() : QRect();
        dialog->move(Clamped(centred, framed, room));
        // A window manager keeps it above the window it belongs to.
        if (QWindow* handle = dialog->windowHandle(); handle && !handle->transientParent())
            handle->setTransientParent(beneath->windowHandle());
        return false;
    }
};

} // namespace

QRect FitInside(const QRect& wanted, const QSize& room)
{
    if (room.isEmpty())
        return wanted;
    const QSize size = wanted.size().boundedTo(room);
    return {Clamped(wanted.topLeft(), size, QRect(QPoint(0, 0), room)), size};
}

void PlaceChild(QMdiSubWindow& child, const QRect& wanted)
{
    QMdiArea* area = child.mdiArea();
    child.setGeometry(area ? FitInside(wanted, area->viewport()->size()) : wanted);
}

void KeepInsideArea(QMdiSubWindow& child)
{
    if (!child.isMaximized() && !child.isMinimized())
        PlaceChild(child, child.geometry());
}

void CascadeChildren(QMdiArea& area, int step)
{
    const QSize room = area.viewport()->size();
    QPoint next(0, 0);
    for (QMdiSubWindow* child : area.subWindowList(QMdiArea::StackingOrder)) {
        if (child->isHidden() || child->isMinimized())
            continue;
        if (child->isMaximized())
            child->showNormal();
        const QSize size = child->size();
        if (next.x() + size.width() > room.width() || next.y() + size.height() > room.height())
            next = QPoint(0, 0);
        PlaceChild(*child, QRect(next, size));
        next += QPoint(step, step);
    }
}

void FitToScreen(QWidget& window, const QSize& wanted)
{
    const QScreen* screen = window.screen();
    if (!screen) {
        window.resize(wanted);
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize allowance(kFrameAllowanceAcross, kFrameAllowanceDown);
    const QSize size = wanted.boundedTo(area.size() - allowance);
    window.resize(size);
    const QSize framed = size + allowance;
    window.move(
        Clamped(area.topLeft() + QPoint((area.width() - framed.width()) / 2, (area.height() - framed.height()) / 2),
                framed, area));
}

void InstallDialogCentring(QApplication& application)
{
    application.installEventFilter(new DialogCentring(&application));
}

} // namespace ui
