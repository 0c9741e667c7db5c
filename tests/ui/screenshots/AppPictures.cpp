// Pictures of the main window, its menus, every box and dialog, and the icons.
#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include "common/Messages.h"
#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "ui/app/DorvakApp.h"
#include "ui/docs/DocManager.h"
#include "ui/frame/Icons.h"
#include "ui/frame/MainFrame.h"
#include "ui/screenshots/Pictures.h"
#include "ui/support/UiHarness.h"

// The main window on a fresh home, the example opened where a picture needs it.
class AppPictures : public ::testing::Test {
  protected:
    // Each test gets its own application and main window, so a resized frame, an open document or
    // a dirty flag from one test does not show in the pictures of another.
    void SetUp() override { fixture = std::make_unique<AppFixture>(); }

    void TearDown() override { fixture.reset(); }

    // grab() draws the widget into a pixmap, so nothing that overlaps it gets into the picture. A
    // failed write is recorded under the picture's name and the test goes on to the next one.
    void Save(QWidget* widget, const char* name) { EXPECT_TRUE(widget->grab().save(out + name + ".png")) << name; }

    // Grabs the modal window that action brings up, then dismisses it.
    void Shoot(const char* name, std::function<void()> action)
    {
        // Set up before action runs, because a modal window keeps action() from returning until
        // something closes it; this handler is what closes it.
        WhenModalShows([this, name](QWidget* w) {
            // Runs the event loop for 50 ms, so the window is laid out and painted before it is
            // grabbed.
            QTest::qWait(50);
            Save(w, name);
            // The message box is tried first because a QMessageBox is a QDialog too. Clicking its
            // escape button gives the caller the answer that Esc would give; a box without such a
            // button falls through to reject().
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->escapeButton())
                box->escapeButton()->click();
            else if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
        });
        action();
    }

    // Read as the test object is built, before SetUp(). It ends in a slash, so Save() can put the
    // name straight after it.
    const QString out = PictureFolder();
    std::unique_ptr<AppFixture> fixture;
};

// The order matters: the empty frame is grabbed before the example is opened, and the maximised
// child comes last because it gives up the geometry set for the earlier pictures.
TEST_F(AppPictures, MainWindow)
{
    ui::MainFrame& frame = fixture->Frame();
    frame.resize(900, 560);
    Save(&frame, "main-window-empty");
    TheApp().DocumentManager()->OpenPath(DORVAK_EXAMPLES "/coalition.sav");
    // first() needs a list with something in it, so this has to follow OpenPath().
    QMdiSubWindow* child = frame.Client()->subWindowList().first();
    child->setGeometry(16, 14, 640, 300);
    Save(&frame, "main-window");

    QMenu* file = MenuTitled(frame, "&File");
    // popup() returns at once, where exec() would block the test. It takes global coordinates:
    // here the frame's left edge, just under the menu bar.
    file->popup(frame.mapToGlobal(QPoint(0, frame.menuBar()->height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    // The key press makes an entry of the menu current. Both the menu and the frame are grabbed
    // before hide(), which would end that state.
    QTest::keyClick(file, Qt::Key_Down);
    Save(file, "file-menu");
    Save(&frame, "main-window-hint");
    file->hide();
    QMenu* window = MenuTitled(frame, "&Window");
    window->popup(frame.mapToGlobal(QPoint(0, frame.menuBar()->height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    Save(window, "window-menu");
    window->hide();

    child->showMaximized();
    Save(&frame, "main-window-maximised");
}

TEST_F(AppPictures, BoxesAndDialogs)
{
    ui::MainFrame& frame = fixture->Frame();
    DorvakDoc* document = TheApp().DocumentManager()->OpenPath(DORVAK_EXAMPLES "/coalition.sav");
    // Marked as changed without a real edit, so there is something unsaved to ask about.
    document->SetDirty(true);
    Shoot("unsaved-question", [&] { frame.Action(24339)->trigger(); });
    Shoot("about-box", [&] { frame.Action(1016)->trigger(); });
    Shoot("open-dialog", [&] { frame.Action(24332)->trigger(); });
    Shoot("error-box", [] { ShowError("Cannot open \"/home/user/dorvak/missing.sav\": there is no such file."); });
    Shoot("save-current", [&] { frame.Action(51683)->trigger(); });
    // The handler rejects the prompt, so neither its result nor the name is checked.
    Shoot("prompt", [] {
        std::string name = "Parliament";
        InputString("New name", "Edit the name", name, 250);
    });
    Shoot("pick-list", [] {
        int chosen = 0;
        TheApp().WidgetServices().PickList("Choose a dimension", {"Economy", "Social", "Foreign policy"}, chosen);
    });
}

TEST_F(AppPictures, Icons)
{
    QWidget sheet;
    auto* grid = new QGridLayout(&sheet);
    int column = 0;
    // The six commands fill columns 0 to 5, with the small, large and disabled pictures in rows 0
    // to 2. Only the last addWidget() moves column on, so the three stay together.
    for (int id : {24331, 24332, 24333, 24334, 2400, 2420}) {
        const QIcon icon = ui::CommandIcon(id);
        auto* small = new QLabel;
        small->setPixmap(icon.pixmap(20, 20));
        auto* large = new QLabel;
        large->setPixmap(icon.pixmap(60, 60));
        auto* off = new QLabel;
        off->setPixmap(icon.pixmap(QSize(20, 20), QIcon::Disabled));
        grid->addWidget(small, 0, column);
        grid->addWidget(large, 1, column);
        grid->addWidget(off, 2, column++);
    }
    // Goes on from the same counter, so these two icons land in columns 6 and 7, with no disabled
    // picture in row 2.
    for (const QIcon& icon : {ui::ApplicationIcon(), ui::ChildIcon()}) {
        auto* small = new QLabel;
        small->setPixmap(icon.pixmap(16, 16));
        auto* large = new QLabel;
        large->setPixmap(icon.pixmap(64, 64));
        grid->addWidget(small, 0, column);
        grid->addWidget(large, 1, column++);
    }
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    Save(&sheet, "icons");
}
