// The application's main window: an MDI workspace under the application's caption.
#include "ui/MainWindow.h"

#include <QMdiArea>
#include <QStatusBar>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), workspace(new QMdiArea(this))
{
    setWindowTitle("Dorvak Calculator");
    setCentralWidget(workspace);
    statusBar();
    resize(900, 640);
}
