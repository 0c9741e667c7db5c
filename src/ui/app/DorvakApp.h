// The application object: start-up in its fixed order, the Options and Help commands, shutdown.
#pragma once

#include <QApplication>

#include <functional>
#include <memory>
#include <string>

#include "ui/QtServices.h"
#include "ui/frame/ChildView.h"

class QMdiArea;
class QToolBar;

namespace ui {
class DocManager;
class MainFrame;
} // namespace ui

class DorvakApp : public QApplication, public ui::CommandTarget {
    Q_OBJECT
  public:
    // Named "Dorvak Calculator"; installs the widget services.
    DorvakApp(int& argc, char** argv);
    // Closes the main window and writes every preference to the initialisation file.
    ~DorvakApp() override;

    // Builds the main window in this order: the wildcards, the MDI client, the
    // frame with its accelerator and icon, the toolbar, the status bar, the
    // menu bar, the document manager with its File menu, the preferences
    // (defaults, then the file), and the results folder made the current one
    // (a warning names a folder that cannot be made or entered).
    void InitMainWindow();
    // Shows the frame and runs the event loop until the frame has closed.
    int Run();
    // Destroys the main window, its documents unasked (the frame asks when the
    // user closes it); InitMainWindow may then build a new one.
    void EndMainWindow();

    // The defaults, then the initialisation file over them.
    void LoadPreferences();
    // Every key to the initialisation file, once the preferences have been
    // loaded; a failure gets an error box.
    void SavePreferences();
    // Where the initialisation file was looked for at the last load.
    const std::string& PreferenceFile() const { return preferenceFile; }

    void CmAbout();
    void CmEditOptions();
    void CmSaveCurrent();
    void CmRevertToSaved();

    bool HandlesCommand(int id) const override;
    void RunCommand(int id) override;

    // The sheet "&Edit Options" runs; without one the command is disabled.
    void SetOptionsSheet(std::function<int(QWidget*)> sheet);

    ui::MainFrame* Frame() const { return frame.get(); }
    ui::DocManager* DocumentManager() const { return docManager.get(); }
    QToolBar* ControlBar() const { return controlBar; }
    QtServices& WidgetServices() { return services; }

  private:
    QtServices services;
    QMdiArea* mdiClient = nullptr;
    std::unique_ptr<ui::MainFrame> frame;
    QToolBar* controlBar = nullptr;
    std::unique_ptr<ui::DocManager> docManager;
    std::function<int(QWidget*)> optionsSheet;
    std::string preferenceFile;
    bool preferencesLoaded = false;
};
