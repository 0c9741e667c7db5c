// The application object: start-up, the Options and Help commands, and the preferences at exit.
#include "ui/app/DorvakApp.h"

#include <QAction>
#include <QMdiArea>
#include <QToolBar>

#include <filesystem>

#include "common/Messages.h"
#include "model/Wildcards.h"
#include "platform/UserFolders.h"
#include "settings/PreferenceFile.h"
#include "ui/app/AboutBox.h"
#include "ui/app/DialogButtonStyle.h"
#include "ui/app/DialogForms.h"
#include "ui/docs/DocManager.h"
#include "ui/docs/LegislatureListView.h"
#include "ui/frame/Icons.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/WindowPlacement.h"
#include "ui/frame/rules/Commands.h"
#include "ui/options/OptionsSheet.h"
#include "ui/worksheet/DocTemplates.h"

using namespace ui;

DorvakApp::DorvakApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName("Dorvak Calculator");
    // The installed desktop entry's name, by which desktops match the windows to it.
    setDesktopFileName(DORVAK_APP_ID);
    InstallDialogButtonStyle(*this);
    InstallDialogCentring(*this);
    setWindowIcon(ApplicationIcon());
    RegisterDialogForms(services.Forms());
    InstallServices(&services);
    services.OnBusyChanged([this](bool busy) {
        if (frame)
            frame->SetBusy(busy);
    });
}

// The window goes first, then the preferences are written. The services are uninstalled last, and
// must be, because the member they point to is destroyed as soon as this body ends.
DorvakApp::~DorvakApp()
{
    EndMainWindow();
    SavePreferences();
    InstallServices(nullptr);
}

void DorvakApp::InitMainWindow()
{
    // Before any party exists, so that the wildcard party takes the first colour.
    CreateWildcards();

    mdiClient = new QMdiArea;
    mdiClient->setActivationOrder(QMdiArea::CreationOrder);
    frame = std::make_unique<MainFrame>(applicationName(), mdiClient);
    frame->Action(cmd::FileOpen)->setShortcut(Qt::Key_F12);
    frame->setWindowIcon(ApplicationIcon());
    controlBar = frame->BuildToolBar(
        {cmd::FileNew, cmd::FileOpen, cmd::FileSave, cmd::FileSaveAs, 0, cmd::NewGraph, 0, cmd::RunSimulation});
    frame->Action(cmd::NewGraph)->setText("New 2-D Graph");
    frame->Action(cmd::RunSimulation)->setText("Simulation Run");
    frame->BuildStatusBar();
    frame->BuildMenuBar();
    docManager = std::make_unique<DocManager>(*frame);
    docManager->InstallFileMenu();
    // Every document the user creates or opens is shown in its worksheet.
    docManager->SetViewFactory([manager = docManager.get()](DorvakDoc& document) {
        ChildView* view = MakeDocumentView(DocTemplates(), document, manager);
        return view ? view : new LegislatureListView(document);
    });
    frame->SetCommandTargets({docManager.get(), this});
    SetOptionsSheet(RunOptionsSheet);
    frame->SetBusy(services.Busy());

    LoadPreferences();

    // A missing results folder is made only when it is the default; one that
    // cannot be made or entered is named, and the program stays where it started.
    const std::string dataPath = (*prefMap::Instance())["Program"]["DataFilePath"];
    std::string why;
    if (!dataPath.empty() && !EnterFolder(dataPath, dataPath == DefaultDataFilePath(), why)) {
        std::error_code error;
        ShowWarning("Cannot use the results folder \"" + dataPath + "\": " + why +
                    ".\nThe program goes on in the folder it started in: " +
                    std::filesystem::current_path(error).string() + ".");
    }
}

int DorvakApp::Run()
{
    frame->show();
    return exec();
}

// The document manager must go before the frame: its destructor releases the views and clears
// callbacks in the frame, to which it holds a reference.
void DorvakApp::EndMainWindow()
{
    docManager.reset();
    controlBar = nullptr;
    mdiClient = nullptr;
    frame.reset();
}

void DorvakApp::LoadPreferences()
{
    preferenceFile = PreferenceFilePath();
    preferencesLoaded = true;
    std::string error;
    // The leading :: picks the free function; without it the name would find this method.
    if (!::LoadPreferences(preferenceFile, *prefMap::Instance(), error))
        ShowWarning(error);
}

void DorvakApp::SavePreferences()
{
    // Without a load there is nothing of the user's to write back.
    if (!preferencesLoaded)
        return;
    std::string error;
    if (!::SavePreferences(preferenceFile, *prefMap::Instance(), error))
        ShowError(error);
}

void DorvakApp::CmAbout()
{
    ShowAboutBox(frame.get());
}

void DorvakApp::CmEditOptions()
{
    if (optionsSheet)
        optionsSheet(frame.get());
}

void DorvakApp::CmSaveCurrent()
{
    SaveCurrentPreferences(*prefMap::Instance(), preferenceFile);
}

void DorvakApp::CmRevertToSaved()
{
    RevertToSavedPreferences(*prefMap::Instance(), preferenceFile);
}

// Edit Options counts as handled only while a sheet is set.
bool DorvakApp::HandlesCommand(int id) const
{
    switch (id) {
    case cmd::HelpAbout:
    case cmd::SaveOptions:
    case cmd::RevertOptions:
        return true;
    case cmd::EditOptions:
        return static_cast<bool>(optionsSheet);
    default:
        return false;
    }
}

void DorvakApp::RunCommand(int id)
{
    switch (id) {
    case cmd::HelpAbout:
        CmAbout();
        break;
    case cmd::EditOptions:
        CmEditOptions();
        break;
    case cmd::SaveOptions:
        CmSaveCurrent();
        break;
    case cmd::RevertOptions:
        CmRevertToSaved();
        break;
    default:
        break;
    }
}

// May be called before the frame exists; once it does, its commands are updated to match the new
// sheet.
void DorvakApp::SetOptionsSheet(std::function<int(QWidget*)> sheet)
{
    optionsSheet = std::move(sheet);
    if (frame)
        frame->UpdateCommands();
}
