// The tree beside the grid pane, attached as the worksheet attaches them: what the tree announces and changes
// reaches the grid, through a paste and a revert.
#include "support/TempFolder.h"
#include "ui/grid/GridView.h"
#include "ui/tree/TreeFixture.h"

namespace {

class TreeWithGridTest : public TreeTest {};

} // namespace

TEST_F(TreeWithGridTest, TheGridFollowsTheTreesClicksAddsPastesDeletesAndARevert)
{
    TempFolder folder;
    TempFolder::WriteBytes(folder / "p.sav", ReadWholeFile(TreeFixturePath("parliaments.sav")));
    TreeWindow w(services, "ws", folder / "p.sav");
    // The grid after the tree, and the tree set up once both are there.
    ui::GridView grid(w.document);
    w.tree->SetupWindow();
    const ui::GridRules& rules = grid.Rules();
    EXPECT_EQ(rules.CurrentLegislature(), w.Leg("council"));

    Legislature* senate = w.Leg("Senate");
    ClickNode(*w.tree, senate->parties.at("Labour"));
    EXPECT_EQ(rules.CurrentLegislature(), senate);
    EXPECT_EQ(rules.CurrentParty(), senate->parties.at("Labour"));
    EXPECT_EQ(rules.PartyLineCount(), 3);

    services.Type("Pirates");
    Choose(*w.tree, senate, "Add a new Party");
    EXPECT_EQ(rules.PartyLineCount(), 4);
    Choose(*w.tree, w.Leg("council")->parties.begin()->second, "Copy");
    services.AcceptPrompt();
    Choose(*w.tree, senate, "Paste");
    EXPECT_EQ(rules.PartyLineCount(), 5);
    EXPECT_GE(rules.LineOf(senate->parties.at("Caf\xe9 Society")), 0);
    Choose(*w.tree, senate->parties.at("Greens"), "Delete");
    EXPECT_EQ(rules.PartyLineCount(), 4);
    EXPECT_EQ(rules.LineOf(senate->parties.begin()->second), 0);

    ASSERT_TRUE(w.document.Revert(false));
    EXPECT_EQ(rules.CurrentLegislature(), w.Leg("council"));
    EXPECT_EQ(rules.PartyLineCount(), 1);
    ClickNode(*w.tree, w.Leg("Senate")->parties.at("Greens"));
    EXPECT_EQ(rules.CurrentParty(), w.Leg("Senate")->parties.at("Greens"));
    EXPECT_EQ(rules.PartyLineCount(), 3);
    EXPECT_EQ(services.LinesStartingWith("box"), std::vector<std::string>{});
}
