// The application's main window.
#pragma once

#include <QMainWindow>

class QMdiArea;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);

    QMdiArea* Workspace() const { return workspace; }

  private:
    // Created with the window as its parent, so Qt deletes it along with the window.
    QMdiArea* workspace;
};
