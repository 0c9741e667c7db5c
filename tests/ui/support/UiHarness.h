// What the widget tests share: one application for the process, waits that check, fixtures.
#pragma once

#include <QString>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/support/QtPrinters.h"

class DorvakApp;
class QAction;
class QMenu;
class QWidget;

namespace ui {
class MainFrame;
}

// Lets events through (deferred deletions too) for up to five seconds until the
// condition holds, then checks it, as a user waits for the screen to settle.
#define ASSERT_TRUE_SOON(condition) ASSERT_TRUE(QTest::qWaitFor([&] { return bool(condition); })) << #condition
#define ASSERT_EQ_SOON(actual, expected)                                                                               \
    do {                                                                                                               \
        static_cast<void>(QTest::qWaitFor([&] { return (actual) == (expected); }));                                    \
        ASSERT_EQ(actual, expected);                                                                                   \
    } while (false)

// The application of the test process.
DorvakApp& TheApp();

// Runs action on the active modal widget once it is up (polling the event loop).
void WhenModalShows(std::function<void(QWidget*)> action);

// A fresh home and configuration folder for one test: HOME and XDG_CONFIG_HOME
// point into it while it lives; they and the process's folder are put back after.
// It is DORVAK_SCREENSHOT_HOME itself when that is set.
class FreshHome {
  public:
    FreshHome();
    FreshHome(const FreshHome&) = delete;
    FreshHome& operator=(const FreshHome&) = delete;
    ~FreshHome();

    const std::string& Path() const { return path; }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    // Where the program keeps its initialisation file under this home.
    std::string IniFile() const { return path + "/config/dorvak/dorvak.ini"; }

  private:
    std::string path;
    std::string startFolder;
    std::string startHome;
    std::string startConfig;
};

// A main window built by the application on a fresh home with an empty store,
// shown; it goes, unasked, with the fixture. The preferences are not written.
class AppFixture {
  public:
    AppFixture();
    // On a home the test has prepared; it must outlive the fixture.
    explicit AppFixture(FreshHome& home);
    AppFixture(const AppFixture&) = delete;
    AppFixture& operator=(const AppFixture&) = delete;
    ~AppFixture();

    ui::MainFrame& Frame() const;

  private:
    void Start();
    std::unique_ptr<FreshHome> ownHome;

  public:
    FreshHome& home;
};

// The menu bar's menu whose title is title, or null.
QMenu* MenuTitled(ui::MainFrame& frame, const QString& title);
// The command of an action (its data), 0 for a separator or a menu.
int CommandOf(const QAction* action);
// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// Answers the next modal message boxes in turn with answers, noting each
// box's "caption: text" in seen.
void AnswerBoxes(QStringList* seen, std::vector<int> answers);
// Types path into the file dialog's name field and presses Return.
void TypeFileName(QWidget* dialog, const QString& path);
