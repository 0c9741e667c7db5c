// Where windows open: MDI children inside their area, the main window on its screen, dialogs over the main window.
#pragma once

#include <QRect>
#include <QSize>

class QApplication;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace ui {

// The rectangle of wanted's size, shrunk only where it is larger than room,
// moved up and left as far as needed to lie wholly inside room (whose top left
// is 0, 0).
QRect FitInside(const QRect& wanted, const QSize& room);

// Gives child the geometry wanted, kept wholly inside its MDI area.
void PlaceChild(QMdiSubWindow& child, const QRect& wanted);
// Keeps child where it is, or moves it (and shrinks it) into its MDI area.
void KeepInsideArea(QMdiSubWindow& child);

// Cascade that keeps every child's size: the children that are not minimised,
// in stacking order, each one step down and right of the one before and the
// last on top; a child that would reach past the area starts again from its
// top left corner. A maximised child is shown normal first.
void CascadeChildren(QMdiArea& area, int step);

// Sizes a main window that has not been shown to wanted, less what its screen's
// available area cannot hold with a window frame around it, and centres it there.
void FitToScreen(QWidget& window, const QSize& wanted);

// Every dialog and box opens centred over the window it belongs to: its
// parent's, or for one without a parent the window beneath it (the modal
// dialog that is up, else the main window), and stays above it.
void InstallDialogCentring(QApplication& application);

} // namespace ui
