// The tree's nodes: set-up in sibling order with images, the current objects, clicks, popups with their hints, and
// the answers it gives to the notifications.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QTimer>

#include "model/Wildcards.h"
#include "support/TempFolder.h"
#include "ui/TextCodec.h"
#include "ui/tree/PopupPoll.h"
#include "ui/tree/TreeFixture.h"
#include "ui/tree/TreeImages.h"

namespace {

// Checks the tree against a fixture of three legislatures: what it shows, what it holds as
// current, and what it tells the other views. The tests act through the mouse, keys, menus,
// commands or direct notifications, then compare the tree's text and the new log lines. The
// recording view "ws" is attached ahead of the tree and, in one test, "grid" after it, so the log
// tells what the tree sends and what it lets through. NewLog is often called just before an action
// to drop the earlier lines, so its place among the steps matters.
class TreeNodesTest : public TreeTest {};

// The whole tree after set-up, with only the legislatures expanded. A party has one locus for
// every dimension of its legislature (three in Senate, one in Assembly and council), while a
// portfolio lists only the dimensions in its jurisdiction. Two tests compare against this text.
const char* const kParliaments = "Assembly [Legislature] +\n"
                                 "  Left-Right [Dimension]\n"
                                 "  Blue [Party]\n"
                                 "    Left-Right [Locus]\n"
                                 "  Red [Party]\n"
                                 "    Left-Right [Locus]\n"
                                 "  Interior [Portfolio]\n"
                                 "    Left-Right [PtfDimension]\n"
                                 "Senate [Legislature] +\n"
                                 "  Economy [Dimension]\n"
                                 "  Social [Dimension]\n"
                                 "  environment [Dimension]\n"
                                 "  Greens [Party]\n"
                                 "    Economy [Locus]\n"
                                 "    Social [Locus]\n"
                                 "    environment [Locus]\n"
                                 "  Labour [Party]\n"
                                 "    Economy [Locus]\n"
                                 "    Social [Locus]\n"
                                 "    environment [Locus]\n"
                                 "  liberals [Party]\n"
                                 "    Economy [Locus]\n"
                                 "    Social [Locus]\n"
                                 "    environment [Locus]\n"
                                 "  Finance [Portfolio]\n"
                                 "    Economy [PtfDimension]\n"
                                 "    environment [PtfDimension]\n"
                                 "  justice [Portfolio]\n"
                                 "    Social [PtfDimension]\n"
                                 "council [Legislature] +\n"
                                 "  Economy [Dimension]\n"
                                 "  Caf\xc3\xa9 Society [Party]\n"
                                 "    Economy [Locus]\n";

QImage Picture(const QIcon& icon, qreal scale = 1.0)
{
    // QIcon has no comparison of its own, so the icons are compared as pixels. The size is in
    // logical pixels: at scale 2.0 the image is 32 by 32.
    return icon.pixmap(QSize(16, 16), scale).toImage();
}

} // namespace

TEST_F(TreeNodesTest, SetUpShowsEveryObjectInSiblingOrderAndMakesTheLastLegislatureInNameOrderCurrent)
{
    TreeWindow w(services, "ws", "parliaments.sav");
    // Types in byte order (dimensions, parties, portfolios), each by name with
    // capitals before small letters; a Windows-1252 name shown decoded.
    EXPECT_EQ(Dump(*w.tree), kParliaments);
    // Legislatures become current one after another as they are inserted, and each change is
    // announced, so the last line names the one that stays current.
    EXPECT_EQ(NewLog(),
              (std::vector<std::string>{"notify ws 119 Legislature Assembly", "notify ws 119 Legislature Senate",
                                        "notify ws 119 Legislature council"}));
    EXPECT_EQ(w.tree->CurrentLegislature(), w.Leg("council"));
    // The last party and portfolio inserted, not announced.
    EXPECT_EQ(w.tree->CurrentParty(), w.Leg("council")->parties.begin()->second);
    // council has no portfolio, so the last one inserted before it, in Senate, is still current.
    // Its legislature is then not the current one.
    EXPECT_EQ(w.tree->CurrentPortfolio(), w.Leg("Senate")->portfolios.at("justice"));
    EXPECT_EQ(w.tree->SelectedObject(), nullptr);
    // Building the nodes and moving the current objects must not count as an edit.
    EXPECT_FALSE(w.document.IsDirty());
}

TEST_F(TreeNodesTest, EachNodeShowsTheImageOfItsTypeDrawnSharpOnDenseScreens)
{
    TreeWindow w(services, "ws", "parliaments.sav");
    const std::pair<int, std::string> kinds[] = {{bmpLegislature, "Legislature"},
                                                 {bmpPtfDimension, "PtfDimension"},
                                                 {bmpDimension, "Dimension"},
                                                 {bmpPortfolio, "Portfolio"},
                                                 {bmpParty, "Party"},
                                                 {bmpLocus, "Locus"}};
    std::vector<QImage> pictures;
    for (const auto& [bitmap, typeName] : kinds) {
        const QImage picture = Picture(ui::TreeImage(bitmap));
        ASSERT_FALSE(picture.isNull()) << typeName;
        // Compared with all the earlier pictures, so that every pair of the six kinds is tested
        // once.
        for (const QImage& other : pictures)
            EXPECT_NE(picture, other) << typeName << " looks like another type";
        pictures.push_back(picture);
        // Drawn at the screen's density, not enlarged from 16 pixels.
        const QImage dense = Picture(ui::TreeImage(bitmap), 2.0);
        EXPECT_EQ(dense.size(), QSize(32, 32)) << typeName;
        // An icon that was merely enlarged would have the right size too; only its pixels give it
        // away.
        EXPECT_NE(dense, picture.scaled(32, 32)) << typeName;
    }
    EXPECT_TRUE(ui::TreeImage(2507).isNull());

    int checked = 0;
    // A std::function, because the lambda calls itself for the children. The ASSERT leaves only
    // the current call, but the node is then not counted and its children are skipped, so the
    // total below fails as well.
    std::function<void(QTreeWidgetItem*)> check = [&](QTreeWidgetItem* node) {
        const EditObject* object = ui::EditTreeWindow::NodeObject(node);
        ASSERT_TRUE(object);
        EXPECT_EQ(Picture(node->icon(0)), Picture(ui::TreeImage(object->Bitmap()))) << object->Name();
        ++checked;
        for (int i = 0; i < node->childCount(); ++i)
            check(node->child(i));
    };
    for (int i = 0; i < w.tree->topLevelItemCount(); ++i)
        check(w.tree->topLevelItem(i));
    // 8 nodes under and including Assembly, 21 for Senate and 4 for council. The count proves that
    // the walk reached them all.
    EXPECT_EQ(checked, 33);
}

TEST_F(TreeNodesTest, OnlyAMouseClickAnnouncesWhatChangedAndTheContextMenuKeyRunsTheClicksSteps)
{
    TreeWindow w(services, "ws", "parliaments.sav");
    Legislature* senate = w.Leg("Senate");
    Party* greens = senate->parties.at("Greens");
    // Drops the three lines from set-up, so that the next call shows only what the click caused.
    NewLog();

    // council was current after set-up, so a click inside Senate announces the legislature as well
    // as the portfolio.
    ClickNode(*w.tree, senate->portfolios.at("Finance"));
    EXPECT_EQ(NewLog(),
              (std::vector<std::string>{"notify ws 119 Legislature Senate", "notify ws 121 Portfolio Finance"}));
    // A locus makes its party current and leaves no portfolio current.
    ClickNode(*w.tree, greens->loci.begin()->second);
    EXPECT_EQ(NewLog(), (std::vector<std::string>{"notify ws 120 Party Greens", "notify ws 121 -"}));
    // Its locus has already made Greens current, so nothing changes and nothing is announced.
    ClickNode(*w.tree, greens);
    EXPECT_EQ(NewLog(), std::vector<std::string>{});
    // A dimension leaves no party current. The portfolio was already cleared by the locus, so no
    // second line for 121 appears.
    ClickNode(*w.tree, senate->dimensions.at("Economy"));
    EXPECT_EQ(NewLog(), std::vector<std::string>{"notify ws 120 -"});
    EXPECT_EQ(w.tree->CurrentParty(), nullptr);

    // The party inserted last was current without being announced: a click on it is announced.
    Party* cafe = w.Leg("council")->parties.begin()->second;
    ClickNode(*w.tree, cafe);
    EXPECT_EQ(NewLog(),
              (std::vector<std::string>{"notify ws 119 Legislature council", "notify ws 120 Party Caf\xe9 Society"}));

    // Keys move the selection and announce nothing.
    QTest::keyClick(w.tree, Qt::Key_Home);
    EXPECT_EQ(w.tree->SelectedObject(), w.Leg("Assembly"));
    // Assembly is shown expanded, so the next row down is its first child and not the next
    // legislature.
    QTest::keyClick(w.tree, Qt::Key_Down);
    EXPECT_EQ(w.tree->SelectedObject(), w.Leg("Assembly")->dimensions.at("Left-Right"));
    EXPECT_EQ(NewLog(), std::vector<std::string>{});
    // Selected and current now differ on purpose: the selection is in Assembly while council is
    // still current. The context-menu key below has to close this gap.
    EXPECT_EQ(w.tree->CurrentLegislature(), w.Leg("council"));

    // The context-menu key announces the selected node as a click would, then opens its popup.
    const std::string shown = AnswerPopup(
        [&] {
            // What the platform makes of the context-menu key, for the focused widget.
            QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), w.tree->mapToGlobal(QPoint()));
            QApplication::sendEvent(w.tree, &key);
        },
        "");
    // The key acts on the selected dimension of Assembly: its legislature becomes current and the
    // party from council is cleared. There was no current portfolio, so 121 stays silent.
    EXPECT_EQ(NewLog(), (std::vector<std::string>{"notify ws 119 Legislature Assembly", "notify ws 120 -"}));
    EXPECT_EQ(shown, "(Edit)|Rename|Delete|-|Copy|(Paste)");
}

TEST_F(TreeNodesTest, EveryObjectHasItsOwnPopupAndEmptySpaceTheViewsOwn)
{
    TreeWindow w(services, "ws", "parliaments.sav");
    Legislature* senate = w.Leg("Senate");
    Portfolio* finance = senate->portfolios.at("Finance");
    Party* greens = senate->parties.at("Greens");
    // The order counts: the loop leaves the last row selected, and rows[5] is read again after it
    // for the click on empty space.
    const struct {
        const EditObject* object;
        std::string menu;
    } rows[] = {
        {senate, "Edit|Rename|Delete|-|Copy|(Paste)|-|Add a new Legislature|Add a new Party|Add a new Portfolio|"
                 "Add a new Dimension|-|Exclude Parties|Exclude Cabinets"},
        {senate->dimensions.at("Social"), "(Edit)|Rename|Delete|-|Copy|(Paste)"},
        {finance, "(Edit)|Rename|Delete|-|Copy|(Paste)|-|Add a Dimension"},
        {greens, "(Edit)|Rename|Delete|-|Copy|(Paste)"},
        {greens->loci.begin()->second, "Edit|(Rename)|Delete"},
        {finance->jurisdiction.at("Economy"), "(Edit)|(Rename)|Delete"},
    };
    for (const auto& row : rows) {
        // The empty item closes the popup with Escape, so no command runs and the next row finds
        // the model unchanged.
        EXPECT_EQ(Choose(*w.tree, row.object, ""), row.menu) << row.object->Name();
        EXPECT_EQ(w.tree->SelectedObject(), row.object) << "the right click selects " << row.object->Name();
    }
    // Empty space keeps the selection and so its popup.
    EXPECT_EQ(Choose(*w.tree, nullptr, ""), rows[5].menu);
    // The legislature's "Paste" follows the buffer each time its popup opens.
    pasteBuffer = greens;
    // The first 30 characters end inside "Paste". With the item still grayed, a bracket would
    // stand in front of it and the text would end in "(Pas".
    EXPECT_EQ(Choose(*w.tree, senate, "").substr(0, 30), "Edit|Rename|Delete|-|Copy|Past");
    // The buffer is a global that points into this window's document, so it is emptied before
    // going on.
    pasteBuffer = nullptr;

    // With no node selected, the view's own popup, whose "Paste" stays grayed.
    TreeWindow empty(services, "new", "");
    pasteBuffer = greens;
    EXPECT_EQ(Choose(*empty.tree, nullptr, ""), "Add Legislature|-|(Paste)");
    pasteBuffer = nullptr;
}

TEST_F(TreeNodesTest, ARealRightClickOpensThePopupWhoseHintsReachTheStatusBar)
{
    TreeWindow w(services, "ws", "parliaments.sav");
    Legislature* senate = w.Leg("Senate");
    // As in the program: the pane in a splitter in an MDI child of the main window.
    QMainWindow frame;
    // The first call to statusBar creates the bar, which has to exist before a popup can send its
    // hints there.
    frame.statusBar();
    auto* area = new QMdiArea;
    frame.setCentralWidget(area);
    auto* splitter = new QSplitter;
    // This takes the tree out of w.window and gives it to the splitter, and so to frame. As frame
    // is declared after w, it is destroyed first, and the tree still goes before its document.
    splitter->addWidget(w.tree);
    splitter->addWidget(new QWidget);
    area->addSubWindow(splitter)->showMaximized();
    frame.resize(520, 680);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The answer to the name prompt is queued now, because the prompt comes up while the right
    // click below is still being handled.
    services.Type("Pirates");
    std::string hint;
    // A start value other than "" shows that the poll really ran: the text expected for "Edit" is
    // itself empty.
    std::string hintOfEdit = "unset";
    // Makes Assembly current, so that the right click on Senate has a change to announce.
    ClickNode(*w.tree, w.Leg("Assembly"));
    NewLog();
    const PopupPoll poll([&](QMenu* menu) {
        QAction* edit = nullptr;
        QAction* add = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == "Edit")
                edit = action;
            if (action->text() == "Add a new Party")
                add = action;
        }
        ASSERT_TRUE(edit && add);
        // The hints exist only while the popup is open, so they are read in here and checked
        // later. Going from "Add a new Party" to "Edit" also shows that the old hint is cleared
        // and does not linger.
        QTest::mouseMove(menu, menu->actionGeometry(add).center());
        QCoreApplication::processEvents();
        hint = FromQt(frame.statusBar()->currentMessage());
        QTest::mouseMove(menu, menu->actionGeometry(edit).center());
        QCoreApplication::processEvents();
        hintOfEdit = FromQt(frame.statusBar()->currentMessage());
        QTest::mouseMove(menu, menu->actionGeometry(add).center());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(add).center());
    });
    ClickNode(*w.tree, senate, Qt::RightButton);
    EXPECT_EQ(hint, "Create a new Party in the current Legislature");
    EXPECT_EQ(hintOfEdit, "") << "a command without a hint leaves the bar empty";
    EXPECT_EQ(FromQt(frame.statusBar()->currentMessage()), "") << "the hint goes with the popup";
    // The order shows the path of the click: the node is made current first, then the command asks
    // for a name, and only then is the new party announced. Senate has three parties, and the
    // prompt offers "Party4".
    EXPECT_EQ(NewLog(), (std::vector<std::string>{"notify ws 119 Legislature Senate",
                                                  "prompt [Name It] Name the new Party: \"Party4\" (max 127) -> "
                                                  "\"Pirates\"",
                                                  "notify ws 110 Party Pirates"}));
    // The new party gets a locus for each of the three dimensions without any further step.
    EXPECT_EQ(ChildLabels(w.tree->FindNode(senate->parties.at("Pirates"))), "Economy|Social|environment");
}

TEST_F(TreeNodesTest, NotificationsWithoutAHomeAreAnsweredFalseWhichEndsTheirDeliveryUnlessTheHomeIsStillToCome)
{
    TreeWindow w(services, "ws", "parliaments.sav");
    // Attached after the tree, so it is reached only when the tree answers true.
    RecordingView after(services, "grid");
    ViewAttachment afterAttached = w.document.AttachView(&after);
    Legislature* senate = w.Leg("Senate");
    Party* greens = senate->parties.at("Greens");
    Portfolio* finance = senate->portfolios.at("Finance");
    // A legislature the document does not hold, with a member.
    Legislature stray("Stray", &w.document);
    auto* strayDimension = new Dimension("Extra", &w.document, &stray);
    stray.Keep(strayDimension);
    // Owners in the model whose nodes the tree never made: a legislature and
    // two members joined in silence.
    auto* unseen = new Legislature("Unseen", &w.document);
    ASSERT_TRUE(w.document.AddLegislature(unseen, false));
    auto* unseenDimension = new Dimension("Extra", &w.document, unseen);
    auto* unseenPortfolio = new Portfolio("Extra", &w.document, unseen);
    auto* unseenParty = new Party("Extra", &w.document, unseen);
    for (EditObject* member : std::initializer_list<EditObject*>{unseenDimension, unseenPortfolio, unseenParty})
        unseen->Keep(member);
    auto* silentParty = new Party("Silent", &w.document, senate);
    ASSERT_TRUE(senate->AddParty(silentParty, false));
    auto* silentPortfolio = new Portfolio("Silent", &w.document, senate);
    ASSERT_TRUE(senate->AddPortfolio(silentPortfolio, false));
    PtfDimension silentEntry("Economy", &w.document, silentPortfolio);
    // A portfolio not yet in its legislature, as the reader has it while it
    // enters the jurisdiction: its entries come along when it joins.
    Portfolio joining("Joining", &w.document, senate);
    PtfDimension joiningEntry("Economy", &w.document, &joining);
    NewLog();

    // Three outcomes are covered. An object without a node is answered false without a box. An
    // added object whose owner is in the model but has no node is answered false with a box. An
    // added object whose owner has not itself joined yet is answered true, since it will be shown
    // along with that owner.
    const struct {
        int code;
        EditObject* object;
        bool answer;
        std::string box;
    } rows[] = {
        {vnPartyModified, nullptr, false, ""},
        {vnLegislatureModified, &stray, false, ""},
        {vnLegislatureDeleted, &stray, false, ""},
        {vnDimensionModified, strayDimension, false, ""},
        {vnDimensionAdded, unseenDimension, false, "Cannot add Dimension: Unable to find parent link."},
        {vnPortfolioAdded, unseenPortfolio, false, "Cannot add Portfolio: Unable to find parent link."},
        {vnPartyAdded, unseenParty, false, "Cannot add Party: Unable to find parent link."},
        {vnLocusAdded, silentParty->loci.begin()->second, false, "Cannot add Locus: Unable to find parent link."},
        {vnPtfDimensionAdded, &silentEntry, false, "Cannot add Dimension to Portfolio: Unable to find parent link."},
        {vnPtfDimensionAdded, &joiningEntry, true, ""},
        {vnDimensionAdded, strayDimension, true, ""},
    };
    for (const auto& row : rows) {
        // The object is passed on as it is; nothing has been added or removed, so the rows do not
        // affect one another.
        EXPECT_EQ(w.document.NotifyViews(row.code, NotifyArg(row.object)), row.answer) << row.code;
        const std::string sent = RecordingView::Describe(row.code, NotifyArg(row.object));
        std::vector<std::string> expected{"notify ws " + sent};
        // For silentEntry the log is the "ws" line and the box; for joiningEntry it is the "ws"
        // line and the "grid" line. Comparing the whole log also rules out extra boxes.
        if (!row.box.empty())
            expected.push_back("box [Program Error] " + row.box);
        if (row.answer)
            expected.push_back("notify grid " + sent);
        EXPECT_EQ(NewLog(), expected) << "the grid hears only what the tree lets pass of " << row.code;
    }

    // A node whose owner has none: the tree stays as it was.
    const std::string before = Dump(*w.tree);
    // These two have nodes of their own, unlike the rows above. Only their owner is exchanged for
    // one that the tree does not show.
    const struct {
        int code;
        EditObject* object;
        Legislature* strayOwner;
        std::string box;
    } modified[] = {
        {vnPartyModified, greens, &stray, "Cannot modify Party: Unable to find parent link."},
        {vnPortfolioModified, finance, &stray, "Cannot modify Portfolio: Unable to find parent link."},
    };
    for (const auto& row : modified) {
        // The real owner is put back before anything is checked, so that the model is whole again
        // for the steps below.
        EditObject* owner = row.object->Owner();
        row.object->SetOwner(row.strayOwner);
        EXPECT_FALSE(w.document.NotifyViews(row.code, NotifyArg(row.object)));
        row.object->SetOwner(owner);
        // The "ws" line comes first and the refusal keeps "grid" out, so the box is the last line.
        EXPECT_EQ(NewLog().back(), "box [Program Error] " + row.box);
    }
    EXPECT_EQ(Dump(*w.tree), before);

    // Known objects are answered true and reach the grid.
    EXPECT_TRUE(w.document.NotifyViews(vnPartyModified, NotifyArg(greens)));
    EXPECT_EQ(NewLog(), (std::vector<std::string>{"notify ws 112 Party Greens", "notify grid 112 Party Greens"}));
    // Being modified makes a party current: until now it was the one from council. The log above
    // has no line for 120, so this change is not announced.
    EXPECT_EQ(w.tree->CurrentParty(), greens);
}

TEST_F(TreeNodesTest, TheTreeOnlyWatchesTheCodesItStoresOrPassesBy)
{
    TreeWindow w(services, "ws", "");
    // Walks the codes as one unbroken range, both ends included, so that a code put in between is
    // tested too.
    for (int code = vnLegislatureAdded; code <= vnStatusQuo; ++code) {
        const bool watches = code == vnLegislatureDeleted || code >= vnCurrentLegislature;
        EXPECT_EQ(w.tree->OnlyWatches(code), watches) << code;
    }
    // The codes it has no handler for pass it by.
    EXPECT_FALSE(w.tree->HandleNotification(vnCurrentPortfolio, {}).has_value());
    EXPECT_FALSE(w.tree->HandleNotification(vnDDMStart, {}).has_value());
}

TEST_F(TreeNodesTest, AWorkingCopysNotificationsLeaveTheTreeAsItWas)
{
    TreeWindow w(services, "ws", "parliaments.sav");
    Legislature copy(*w.Leg("Senate"), true);
    auto* party = new Party("Extra", &w.document, &copy);
    const std::string before = Dump(*w.tree);
    // Announced, unlike the silent additions elsewhere, so the tree does get the chance to react
    // to a party whose legislature is only a copy.
    ASSERT_TRUE(copy.AddParty(party, true));
    copy.SetRangeMax(5);
    EXPECT_EQ(Dump(*w.tree), before);
    // Searches the whole log, whatever NewLog has already handed out. An unchanged tree is not
    // enough: the copy must not be reported as a missing parent either.
    EXPECT_EQ(services.LinesStartingWith("box"), std::vector<std::string>{});
}

TEST_F(TreeNodesTest, ARevertShowsTheFileAgainAndNothingPointsIntoWhatLeftTheModel)
{
    TempFolder folder;
    // The document is opened from a private copy, and a whole path is used as it stands instead of
    // being looked up among the fixtures.
    TempFolder::WriteBytes(folder / "p.sav", ReadWholeFile(TreeFixturePath("parliaments.sav")));
    TreeWindow w(services, "ws", folder / "p.sav");
    Legislature* senate = w.Leg("Senate");
    ClickNode(*w.tree, senate->parties.at("Greens"));
    // Queued before the command is chosen, since the prompt opens during Choose.
    services.Type("Pirates");
    Choose(*w.tree, senate, "Add a new Party");
    Choose(*w.tree, w.Leg("council"), "Delete");
    // Leaves Senate and its Finance current, so that the revert removes objects the tree is
    // pointing at.
    ClickNode(*w.tree, senate->portfolios.at("Finance"));
    ASSERT_EQ(w.tree->CurrentLegislature(), senate);
    NewLog();

    // With false the file is read again, with true (below) the document is left empty. senate
    // belongs to the old model from here on, so objects are looked up anew through Leg.
    ASSERT_TRUE(w.document.Revert(false));
    EXPECT_EQ(Dump(*w.tree), kParliaments);
    const std::vector<std::string> heard = NewLog();
    // Guards the copy of the first three lines, which would run past the end of a shorter log.
    ASSERT_GE(heard.size(), 3u);
    // Only Assembly and Senate are left to remove, as council was deleted above. The reading then
    // starts with Senate: it follows the file and not the names.
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 3),
              (std::vector<std::string>{"notify ws 102 Legislature Assembly", "notify ws 102 Legislature Senate",
                                        "notify ws 101 Legislature Senate"}));
    // The legislature read last is current, and every current object is one of the file's.
    EXPECT_EQ(w.tree->CurrentLegislature(), w.Leg("council"));
    EXPECT_EQ(w.tree->CurrentParty(), w.Leg("council")->parties.begin()->second);
    // At set-up this was "justice" of Senate, because the nodes were made in name order. Here
    // Assembly is read after Senate, and council, which comes last, has no portfolio to take over.
    EXPECT_EQ(w.tree->CurrentPortfolio(), w.Leg("Assembly")->portfolios.at("Interior"));
    EXPECT_FALSE(w.document.IsDirty());
    // The jurisdiction the reader enters before its portfolio joins asks nothing.
    EXPECT_EQ(services.LinesStartingWith("box"), std::vector<std::string>{});

    // Emptied, nothing is current and the view's own popup opens.
    ASSERT_TRUE(w.document.Revert(true));
    EXPECT_EQ(Dump(*w.tree), "");
    EXPECT_EQ(w.tree->CurrentLegislature(), nullptr);
    EXPECT_EQ(w.tree->CurrentParty(), nullptr);
    EXPECT_EQ(w.tree->CurrentPortfolio(), nullptr);
    EXPECT_EQ(Choose(*w.tree, nullptr, ""), "Add Legislature|-|(Paste)");
    NewLog();
    // Called directly, as the popup of an empty tree does not offer these commands. Both need a
    // current legislature and must answer with a box when there is none.
    w.tree->RunCommand(CM_ADDPORTFOLIO);
    w.tree->RunCommand(CM_EXCLUDEPARTIES);
    EXPECT_EQ(NewLog(), (std::vector<std::string>{"box [Error] Cannot add Portfolio: No current Legislature",
                                                  "box [Error] Cannot edit party exclusions:\n No current "
                                                  "Legislature"}));
}
