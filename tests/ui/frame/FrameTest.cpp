// The main window: its menus, ids and enabled states with and without children, hints, toolbar, MDI commands.
#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

#include "document/DorvakDoc.h"
#include "ui/app/DorvakApp.h"
#include "ui/docs/DocManager.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/StandInViews.h"
#include "ui/frame/rules/Commands.h"
#include "ui/support/UiHarness.h"

namespace {

// "label id on|off" per item, "-" for a separator.
QStringList Describe(const QList<QAction*>& actions)
{
    // Label, id and state go into one string per action, so comparing two lists checks wording,
    // order, ids, separators and enabled states in one assertion.
    QStringList lines;
    for (const QAction* action : actions) {
        if (action->isSeparator())
            lines << "-";
        else
            lines << QString("%1 %2 %3")
                         .arg(action->text())
                         .arg(CommandOf(action))
                         .arg(action->isEnabled() ? "on" : "off");
    }
    return lines;
}

// Titles come back in menu bar order with their mnemonic ampersands, so a test sees both which
// menus are present and where they stand.
QStringList Titles(ui::MainFrame& frame)
{
    QStringList titles;
    for (const QAction* action : frame.menuBar()->actions())
        titles << action->text();
    return titles;
}

// The tests rely on the button order: indexes 0 to 3 are the document commands, 4 is a separator,
// 5 the graph, 6 a separator, 7 the simulation. That is why mid(4) leaves the part that depends on
// the worksheet.
QStringList Toolbar(DorvakApp& app)
{
    return Describe(app.ControlBar()->actions());
}

const QStringList kFileMenuNoDocument = {"&New 24331 on",
                                         "&Open... 24332 on",
                                         "&Save 24333 off",
                                         "Save &As... 24334 off",
                                         "&Revert To Saved 24335 off",
                                         "&Close 24339 off",
                                         "-",
                                         "E&xit 24310 on"};
// These need no child window. "&Edit Options" is on here only because the fixture starts with an
// options sheet set and the core idle.
const QStringList kOptionsMenu = {"&Edit Options 51682 on", "&Save Current 51683 on", "&Revert to Saved 51684 on"};

} // namespace

// The application fixture is held by pointer so that it is built in SetUp and torn down in
// TearDown, not along with the test object. Each test therefore starts with a new frame, without
// children.
class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override { fixture = std::make_unique<AppFixture>(); }

    void TearDown() override { fixture.reset(); }

    std::unique_ptr<AppFixture> fixture;
};

TEST_F(FrameTest, CaptionIconAndDecorations)
{
    ui::MainFrame& frame = fixture->Frame();
    ASSERT_EQ(frame.windowTitle(), QString("Dorvak Calculator"));
    ASSERT_FALSE(frame.windowIcon().isNull());
    ASSERT_TRUE(frame.Client());
    ASSERT_TRUE(frame.statusBar()->isSizeGripEnabled());
    ASSERT_EQ(TheApp().ControlBar()->iconSize(), QSize(20, 20));
}

// With no child the Window menu ends after its four commands: there is no separator and no window
// list. Later tests count on this when they skip to index 5 to reach the list.
TEST_F(FrameTest, MenuBarWithNoChild)
{
    ui::MainFrame& frame = fixture->Frame();
    ASSERT_EQ(Titles(frame), QStringList({"&File", "&Options", "&Window", "&Help"}));
    ASSERT_EQ(Describe(MenuTitled(frame, "&File")->actions()), kFileMenuNoDocument);
    ASSERT_EQ(Describe(MenuTitled(frame, "&Options")->actions()), kOptionsMenu);
    ASSERT_EQ(
        Describe(MenuTitled(frame, "&Window")->actions()),
        QStringList({"&Cascade 24361 off", "&Tile 24362 off", "Arrange &Icons 24364 off", "C&lose All 24365 off"}));
    ASSERT_EQ(Describe(MenuTitled(frame, "&Help")->actions()), QStringList({"&About 1016 on"}));
    ASSERT_EQ(Toolbar(TheApp()),
              QStringList({"&New 24331 on", "&Open... 24332 on", "&Save 24333 off", "Save &As... 24334 off", "-",
                           "New 2-D Graph 2400 off", "-", "Simulation Run 2420 off"}));
}

// Follows the menu bar through four steps: worksheet added, graph added on top, worksheet
// activated again, worksheet discarded.
TEST_F(FrameTest, MenuBarFollowsTheActiveChild)
{
    ui::MainFrame& frame = fixture->Frame();
    StandInView* sheet = StandInView::WorksheetLike("sheet.sav");
    frame.AddChild(sheet);
    // The view's own menu is slotted in before "&Window", not appended at the end.
    ASSERT_EQ(Titles(frame), QStringList({"&File", "&Options", "&Investigate", "&Window", "&Help"}));
    ASSERT_EQ(Describe(MenuTitled(frame, "&Investigate")->actions()),
              QStringList({"&All 1707 on", "&Ideal points 1713 on", "Status &Quo 1710 on", "&Off lattice point 1715 on",
                           "&DDM 1712 on", "&Strong 1711 on", "&Holdout 1714 on"}));
    // The window list starts at index 5, after the four commands and a separator. Its entries
    // carry no command id, so CommandOf yields 0 for them.
    ASSERT_EQ(Describe(MenuTitled(frame, "&Window")->actions()),
              QStringList({"&Cascade 24361 on", "&Tile 24362 on", "Arrange &Icons 24364 on", "C&lose All 24365 on", "-",
                           "&1 sheet.sav 0 on"}));
    ASSERT_EQ(Toolbar(TheApp()).mid(4), QStringList({"-", "New 2-D Graph 2400 on", "-", "Simulation Run 2420 on"}));
    // A stand-in without a document: the document commands stay off.
    ASSERT_EQ(Describe(MenuTitled(frame, "&File")->actions()), kFileMenuNoDocument);

    // The graph handles no commands and has no menus, so the worksheet's menu and both toolbar
    // commands must go, although the worksheet is still open behind it.
    StandInView* graph = StandInView::GraphLike("sheet.sav:2");
    frame.AddChild(graph);
    ASSERT_EQ(frame.ActiveView(), graph);
    ASSERT_EQ(Titles(frame), QStringList({"&File", "&Options", "&Window", "&Help"}));
    ASSERT_EQ(Toolbar(TheApp()).mid(4), QStringList({"-", "New 2-D Graph 2400 off", "-", "Simulation Run 2420 off"}));

    frame.ActivateView(sheet);
    ASSERT_EQ(Titles(frame), QStringList({"&File", "&Options", "&Investigate", "&Window", "&Help"}));
    // The menu belongs to the view, whose destructor deletes it, so the bar must not keep it after
    // the view is gone.
    frame.DiscardView(sheet);
    ASSERT_EQ(Titles(frame), QStringList({"&File", "&Options", "&Window", "&Help"}));
}

// A command can start from a menu item or from a toolbar button, and both routes must end in
// RunCommand of the active view.
TEST_F(FrameTest, CommandsGoToTheActiveView)
{
    ui::MainFrame& frame = fixture->Frame();
    StandInView* sheet = StandInView::WorksheetLike("sheet.sav");
    frame.AddChild(sheet);
    MenuTitled(frame, "&Investigate")->actions().at(4)->trigger();
    // Focus is asked for on the button itself, so the command has to find the active child even
    // while the keyboard focus is outside it.
    TheApp().ControlBar()->widgetForAction(frame.Action(ui::cmd::NewGraph))->setFocus();
    QTest::mouseClick(TheApp().ControlBar()->widgetForAction(frame.Action(ui::cmd::NewGraph)), Qt::LeftButton);
    // Comparing the whole vector also shows that neither command ran twice and that they arrived
    // in the order given.
    ASSERT_EQ(sheet->ran, std::vector<int>({1712, 2400}));
}

TEST_F(FrameTest, EveryCommandHasItsHintOrAnEmptyStatusBar)
{
    // Every item enabled, so that the menus highlight each: a changed
    // document with a file behind a worksheet-like child, and a sheet.
    ui::MainFrame& frame = fixture->Frame();
    // The test marks the document as changed, so it works on a copy in the fixture's home and
    // leaves the example file alone.
    const std::string path = fixture->home / "a.sav";
    std::filesystem::copy_file(DORVAK_EXAMPLES "/coalition.sav", path);
    DorvakDoc* document = TheApp().DocumentManager()->OpenPath(path);
    document->SetDirty(true);
    auto* sheet = StandInView::WorksheetLike("sheet.sav");
    TheApp().DocumentManager()->AddView(*document, sheet);
    // An id missing from this table is expected to clear the status bar, as the Investigate and
    // Options items and "&About" do.
    const std::map<int, QString> hints = {
        {24331, "Create a new document"},
        {24332, "Open an existing document"},
        {24333, "Save this document"},
        {24334, "Save this document with a new name"},
        {24335, "Revert changes to last document save"},
        {24339, "Close this document"},
        {24310, "Quit the application, prompting to save documents"},
        {24361, "Cascade open windows"},
        {24362, "Tile open windows"},
        {24364, "Arrange iconic windows along bottom"},
        {24365, "Close all open windows"},
    };
    int seen = 0;
    for (QAction* top : frame.menuBar()->actions()) {
        QMenu* menu = top->menu();
        ASSERT_TRUE(menu);
        // popup returns at once, whereas exec would block here until the menu closed and no key
        // could be sent from the loop.
        menu->popup(frame.mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        for (QAction* action : menu->actions()) {
            const int id = CommandOf(action);
            // Separators and window list entries have no id. Down passes over separators by
            // itself, and the window list comes after the last command, so leaving them out keeps
            // the key presses in step with the loop.
            if (!id)
                continue;
            ASSERT_TRUE(action->isEnabled()) << qPrintable(QString::number(id));
            // Something in the status bar first, so that clearing shows.
            frame.statusBar()->showMessage("stale");
            // Down moves the highlight to the next item, as the mouse would.
            QTest::keyClick(menu, Qt::Key_Down);
            // Makes sure the highlight is on this very action before its hint is judged. One press
            // too many or too few would otherwise compare the hint of a neighbour.
            ASSERT_EQ(menu->activeAction(), action);
            const QString expected = hints.count(id) ? hints.at(id) : QString();
            ASSERT_TRUE(frame.statusBar()->currentMessage() == expected)
                << qPrintable(QString("%1: %2").arg(id).arg(frame.statusBar()->currentMessage()));
            ++seen;
        }
        menu->hide();
        // Closing the menu must also take away the hint of the item highlighted last.
        ASSERT_EQ(frame.statusBar()->currentMessage(), QString());
    }
    // File 7, Options 3, Investigate 7, Window 4, Help 1, so 22 in all. Without the count, the
    // loop would also pass if a menu were missing or its items had lost their ids.
    ASSERT_EQ(seen, 7 + 3 + 7 + 4 + 1);

    // The first four buttons share the hints of their File menu items. 2400 has a hint of its own,
    // and 2420 has none, so hovering over it must wipe the "stale" text.
    const std::map<int, QString> buttons = {{24331, hints.at(24331)},         {24332, hints.at(24332)},
                                            {24333, hints.at(24333)},         {24334, hints.at(24334)},
                                            {2400, "Create a new 2-D graph"}, {2420, ""}};
    for (const auto& [id, hint] : buttons) {
        QWidget* button = TheApp().ControlBar()->widgetForAction(frame.Action(id));
        frame.statusBar()->showMessage("stale");
        QTest::mouseMove(button, button->rect().center());
        // Hovering works through events, so the message is waited for and not read at once.
        ASSERT_EQ_SOON(frame.statusBar()->currentMessage(), hint);
        // The middle of the frame is clear of the toolbar, so the pointer leaves the button and
        // the hint has to go.
        QTest::mouseMove(&frame, QPoint(frame.width() / 2, frame.height() / 2));
        ASSERT_EQ_SOON(frame.statusBar()->currentMessage(), QString());
    }
}

TEST_F(FrameTest, F12OpensTheOpenDialog)
{
    QString title;
    // The handler is set up before the key press, because the dialog is modal and keyClick does
    // not return until it is closed. If no dialog came up, title would stay empty and the last
    // check would fail.
    WhenModalShows([&](QWidget* w) {
        title = w->windowTitle();
        ASSERT_TRUE(qobject_cast<QFileDialog*>(w));
        qobject_cast<QDialog*>(w)->reject();
    });
    QTest::keyClick(&fixture->Frame(), Qt::Key_F12);
    ASSERT_EQ(title, QString("Open"));
}

TEST_F(FrameTest, NewChildIsMaximisedWhenTheActiveOneIs)
{
    ui::MainFrame& frame = fixture->Frame();
    QMdiSubWindow* first = frame.AddChild(StandInView::GraphLike("one"));
    ASSERT_FALSE(first->isMaximized());
    QMdiSubWindow* second = frame.AddChild(StandInView::GraphLike("two"));
    ASSERT_FALSE(second->isMaximized());
    second->showMaximized();
    // The state is taken over from the child that is active at the moment of adding, here the
    // maximised second one.
    QMdiSubWindow* third = frame.AddChild(StandInView::GraphLike("three"));
    ASSERT_TRUE(third->isMaximized());
    // Once the active child is back to normal size, the next one must open normal too. An earlier
    // maximised child has no lasting effect.
    third->showNormal();
    QMdiSubWindow* fourth = frame.AddChild(StandInView::GraphLike("four"));
    ASSERT_FALSE(fourth->isMaximized());
}

TEST_F(FrameTest, WindowListShowsCaptionsAndActivates)
{
    ui::MainFrame& frame = fixture->Frame();
    StandInView* a = StandInView::GraphLike("alpha.sav");
    // A single ampersand in a menu text marks a mnemonic, so the caption's own one has to be
    // doubled in the list to show as a plain character.
    StandInView* b = StandInView::GraphLike("beta & co.sav");
    frame.AddChild(a);
    frame.AddChild(b);
    QMenu* window = MenuTitled(frame, "&Window");
    QList<QAction*> list = window->actions().mid(5);
    ASSERT_EQ(Describe(list), QStringList({"&1 alpha.sav 0 on", "&2 beta && co.sav 0 on"}));
    // The child added last is the active one, and the check mark follows it.
    ASSERT_FALSE(list[0]->isChecked());
    ASSERT_TRUE(list[1]->isChecked());
    list[0]->trigger();
    ASSERT_EQ(frame.ActiveView(), a);
    a->setWindowTitle("renamed.sav");
    // The entry is fetched from the menu again and not from the copied list, so the check holds
    // whether the entry was changed in place or replaced.
    ASSERT_EQ(window->actions().at(5)->text(), QString("&1 renamed.sav"));
}

TEST_F(FrameTest, CascadeTileAndArrangeIcons)
{
    ui::MainFrame& frame = fixture->Frame();
    std::vector<QMdiSubWindow*> windows;
    for (const char* name : {"a", "b", "c", "d"})
        windows.push_back(frame.AddChild(StandInView::GraphLike(name)));
    frame.Action(ui::cmd::Tile)->trigger();
    // The viewport's rectangle and the geometry of the child windows use the same coordinates, so
    // they can be compared directly.
    const QRect room = frame.Client()->viewport()->rect();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        ASSERT_TRUE(room.contains(windows[i]->geometry()));
        // Starting at i + 1 tests each pair once, 6 pairs for 4 windows. Windows that merely touch
        // do not count as intersecting: one ending at column 99 and one starting at 100 pass.
        for (std::size_t j = i + 1; j < windows.size(); ++j)
            ASSERT_FALSE(windows[i]->geometry().intersects(windows[j]->geometry()));
    }
    frame.Action(ui::cmd::Cascade)->trigger();
    for (std::size_t i = 1; i < windows.size(); ++i) {
        ASSERT_TRUE(windows[i]->x() > windows[i - 1]->x());
        ASSERT_TRUE(windows[i]->y() > windows[i - 1]->y());
    }
    windows[1]->showMinimized();
    windows[3]->showMinimized();
    // Moves one icon away from where it was, so that ArrangeIcons has something to put right.
    windows[1]->move(100, 50);
    frame.Action(ui::cmd::ArrangeIcons)->trigger();
    // QRect counts its bottom row as part of the rectangle: in a room 400 high, the lowest row is
    // 399. The two icons line up from the left without a gap, and the windows that are not
    // minimised take up no slot.
    ASSERT_EQ(windows[1]->geometry().bottomLeft(), QPoint(0, room.height() - 1));
    ASSERT_EQ(windows[3]->geometry().bottomLeft(), QPoint(windows[1]->width(), room.height() - 1));
}

TEST_F(FrameTest, CloseAllClosesEveryChild)
{
    ui::MainFrame& frame = fixture->Frame();
    frame.AddChild(StandInView::GraphLike("one"));
    frame.AddChild(StandInView::WorksheetLike("two"));
    frame.Action(ui::cmd::CloseAll)->trigger();
    // The frame's list of views is empty as soon as the command returns, but the sub-windows may
    // go later through the event loop, hence the waiting check on the next line.
    ASSERT_TRUE(frame.Views().empty());
    ASSERT_TRUE_SOON(frame.Client()->subWindowList().isEmpty());
    ASSERT_FALSE(frame.Action(ui::cmd::CloseAll)->isEnabled());
    ASSERT_EQ(Titles(frame), QStringList({"&File", "&Options", "&Window", "&Help"}));
}

TEST_F(FrameTest, AboutBox)
{
    QString title;
    QStringList texts;
    // The dialog is gone by the time trigger returns, so its title and label texts are copied out
    // while it is up. Return then closes it.
    WhenModalShows([&](QWidget* w) {
        title = w->windowTitle();
        for (const QLabel* label : w->findChildren<QLabel*>())
            texts << label->text();
        QTest::keyClick(w, Qt::Key_Return);
    });
    MenuTitled(fixture->Frame(), "&Help")->actions().first()->trigger();
    ASSERT_EQ(title, QString("About Dorvak"));
    ASSERT_TRUE(texts.contains("Dorvak Calculator"));
    ASSERT_TRUE(texts.contains("Dorvak 5.10"));
}

// "&Edit Options" runs the option sheet over the frame; without a sheet
// the command has no handler and is shown disabled.
TEST_F(FrameTest, EditOptionsRunsTheSheet)
{
    ui::MainFrame& frame = fixture->Frame();
    QString title;
    QWidget* parent = nullptr;
    WhenModalShows([&](QWidget* w) {
        title = w->windowTitle();
        // Kept for comparison by address, which shows that the sheet was opened over the main
        // window.
        parent = w->parentWidget();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    frame.Action(ui::cmd::EditOptions)->trigger();
    ASSERT_EQ(title, QString("Program Options"));
    ASSERT_EQ(parent, &frame);

    // An empty function means no sheet. The action has to change state on this call alone, with no
    // other refresh in between.
    TheApp().SetOptionsSheet({});
    ASSERT_FALSE(frame.Action(ui::cmd::EditOptions)->isEnabled());
    TheApp().SetOptionsSheet([](QWidget*) { return 0; });
    ASSERT_TRUE(frame.Action(ui::cmd::EditOptions)->isEnabled());
}

// While the core is busy nothing may close what it works on, the program
// may not quit, and no other run or the option sheet may start.
TEST_F(FrameTest, BusyRefusesClosingQuittingAndRuns)
{
    ui::MainFrame& frame = fixture->Frame();
    StandInView* sheet = StandInView::WorksheetLike("sheet.sav");
    QMdiSubWindow* child = frame.AddChild(sheet);
    // The busy signal is given directly, so no real run has to be started or timed.
    TheApp().WidgetServices().BusyChanged(true);
    for (int id : {24310, 24365, 51682, 51684, 2420})
        ASSERT_FALSE(frame.Action(id)->isEnabled()) << qPrintable(QString::number(id));
    for (QAction* action : MenuTitled(frame, "&Investigate")->actions())
        ASSERT_FALSE(action->isEnabled());
    // New, Open, Save Current, About, Cascade and New 2-D Graph neither close what the core works
    // on nor start a run, so they stay available.
    for (int id : {24331, 24332, 51683, 1016, 24361, 2400})
        ASSERT_TRUE(frame.Action(id)->isEnabled()) << qPrintable(QString::number(id));
    ASSERT_FALSE(frame.close());
    ASSERT_TRUE(frame.isVisible());
    ASSERT_FALSE(child->close());
    // Dispatch goes past the disabled action, so the frame has to refuse the run itself. Nothing
    // may reach the view, and the status bar must say something.
    frame.Dispatch(2420);
    ASSERT_TRUE(sheet->ran.empty());
    ASSERT_FALSE(frame.statusBar()->currentMessage().isEmpty());

    TheApp().WidgetServices().BusyChanged(false);
    ASSERT_TRUE(frame.Action(24310)->isEnabled());
    // Both closes that were refused above must succeed once the core is idle, which shows that the
    // refusal leaves nothing behind.
    ASSERT_TRUE(child->close());
    ASSERT_TRUE(frame.close());
}
