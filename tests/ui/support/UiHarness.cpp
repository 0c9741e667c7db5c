// The widget tests' harness: the modal helper, fresh homes and the application fixture.
#include "ui/support/UiHarness.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "settings/Preferences.h"
#include "ui/app/DorvakApp.h"
#include "ui/docs/DocManager.h"
#include "ui/frame/MainFrame.h"

// Sets up and drives the one application object that the widget tests share. AppFixture builds a
// main window on a FreshHome, whose folder and environment variables must outlast that window, and
// takes the window down first. Modal dialogs run their own event loop, so WhenModalShows and
// AnswerBoxes are called before the step that opens the dialog and act from a timer inside that
// loop. TheApp casts without a check, so the process must have made a DorvakApp before the first
// call.
DorvakApp& TheApp()
{
    return *static_cast<DorvakApp*>(QCoreApplication::instance());
}

void WhenModalShows(std::function<void(QWidget*)> action)
{
    // A single shot that sets itself up again until a visible modal widget is there; the call
    // itself returns at once. The action is captured by value, so it outlives the caller's frame.
    QTimer::singleShot(10, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return WhenModalShows(action);
        action(modal);
    });
}

namespace {

std::string Environment(const char* name)
{
    const char* value = getenv(name);
    return value ? value : "";
}

void Restore(const char* name, const std::string& value)
{
    // Environment gives an empty string for a variable that is not set, so an empty value is
    // turned back into no variable here.
    if (value.empty())
        unsetenv(name);
    else
        setenv(name, value.c_str(), 1);
}

} // namespace

// The initialisers note the old folder and variables before the body changes them.
FreshHome::FreshHome()
    : startFolder(std::filesystem::current_path().string()), startHome(Environment("HOME")),
      startConfig(Environment("XDG_CONFIG_HOME"))
{
    // The runs that draw the pictures name the home (tools/screenshot), so that
    // the file dialog's picture shows the same folder every time. It is made
    // afresh: a folder already there is never taken.
    if (const char* fixed = getenv("DORVAK_SCREENSHOT_HOME"); fixed && *fixed) {
        std::error_code error;
        // create_directory returns false without an error when the folder exists, so the result is
        // tested, not the error code.
        if (!std::filesystem::create_directory(fixed, error))
            std::abort();
        path = fixed;
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "dorvak-ui-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    setenv("HOME", path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
}

FreshHome::~FreshHome()
{
    std::error_code error;
    // The process leaves the home before it is removed, in case a test made it the current folder.
    std::filesystem::current_path(startFolder, error);
    std::filesystem::remove_all(path, error);
    Restore("HOME", startHome);
    Restore("XDG_CONFIG_HOME", startConfig);
}

// ownHome is declared before home, so it is built by the time home is bound to it; swapping the
// two members would bind a null pointer's target.
AppFixture::AppFixture() : ownHome(std::make_unique<FreshHome>()), home(*ownHome)
{
    Start();
}

AppFixture::AppFixture(FreshHome& home_) : home(home_)
{
    Start();
}

void AppFixture::Start()
{
    prefMap::Instance()->clear();
    TheApp().InitMainWindow();
    TheApp().DocumentManager()->useNativeDialogs = false;
    Frame().show();
    if (!QTest::qWaitForWindowExposed(&Frame()))
        qWarning("the main window was not exposed");
}

AppFixture::~AppFixture()
{
    // Runs before ownHome is destroyed, so the window ends while its folder and variables still
    // stand.
    TheApp().EndMainWindow();
}

ui::MainFrame& AppFixture::Frame() const
{
    return *TheApp().Frame();
}

QMenu* MenuTitled(ui::MainFrame& frame, const QString& title)
{
    for (QAction* action : frame.menuBar()->actions())
        if (action->text() == title && action->menu())
            return action->menu();
    return nullptr;
}

int CommandOf(const QAction* action)
{
    bool ok = false;
    const int id = action->data().toInt(&ok);
    return ok && !action->menu() ? id : 0;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void AnswerBoxes(QStringList* seen, std::vector<int> answers)
{
    if (answers.empty())
        return;
    WhenModalShows([seen, answers](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            seen->append("not a box: " + w->windowTitle());
            return;
        }
        seen->append(box->windowTitle() + ": " + box->text());
        QAbstractButton* button = box->button(static_cast<QMessageBox::StandardButton>(answers.front()));
        if (button)
            button->click();
        else
            box->reject();
        // The remaining answers wait for the next box only after this one is answered. With {OK,
        // Cancel}, the first box gets OK and a new wait starts holding {Cancel}; a modal that is
        // not a message box ends the chain.
        AnswerBoxes(seen, std::vector<int>(answers.begin() + 1, answers.end()));
    });
}

void TypeFileName(QWidget* dialog, const QString& path)
{
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!field) {
        qWarning("no file name field in %s", qPrintable(dialog->objectName()));
        return;
    }
    // The dialog takes what is typed only while its field has the focus; else
    // it fills the field with the file selected in its list.
    QApplication::setActiveWindow(dialog);
    field->setFocus();
    // Selects the field's present text, so that the typed path replaces it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, path);
    QTest::keyClick(field, Qt::Key_Return);
}
