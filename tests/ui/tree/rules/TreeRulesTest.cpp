// The tree's rules without widgets: the sibling order, the view's popup, what a click announces, when an added
// party's loci are shown, and the warning of a pasted portfolio's left-out dimensions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "support/CleanProcessState.h"
#include "support/LegislatureBuilder.h"
#include "support/RecordingView.h"
#include "support/ScriptedServices.h"
#include "ui/tree/rules/TreeRules.h"

namespace {

using Lines = std::vector<std::string>;
using ui::TreeRules;

// parliaments.sav with a recording view where the worksheet would be; the
// rules record "loci <party> <count>" when they hand a party's loci on.
class TreeRulesTest : public CleanProcessTest {
  protected:
    TreeRulesTest()
    {
        EXPECT_TRUE(document.Open(std::string(DORVAK_TEST_DATA) + "/tree/parliaments.sav"));
        attached = document.AttachView(&view);
    }

    Legislature* Leg(const std::string& name) const { return document.Legislatures().at(name); }
    Lines TakeLog()
    {
        Lines lines = services.log;
        services.log.clear();
        return lines;
    }

    ScriptedServices services;
    DorvakDoc document;
    RecordingView view{services, "ws"};
    ViewAttachment attached;
    TreeRules rules{document, [this](Party& party) {
                        services.Record("loci " + party.Name() + " " + std::to_string(party.loci.size()));
                    }};
};

TEST_F(TreeRulesTest, SiblingsGoByTypeNameThenNameAsBytesAndANewOneAfterItsEquals)
{
    Legislature* senate = Leg("Senate");
    const EditObject* economy = senate->dimensions.at("Economy");
    const EditObject* social = senate->dimensions.at("Social");
    const EditObject* environment = senate->dimensions.at("environment");
    const EditObject* greens = senate->parties.at("Greens");
    const EditObject* finance = senate->portfolios.at("Finance");
    const EditObject* councilEconomy = Leg("council")->dimensions.at("Economy");
    const struct {
        const EditObject* first;
        const EditObject* second;
        int sign;
    } rows[] = {
        {economy, greens, -1},        // Dimension before Party
        {greens, finance, -1},        // Party before Portfolio, whatever the names
        {social, environment, -1},    // capitals first, as bytes go
        {economy, councilEconomy, 0}, // one kind, one name
        {nullptr, economy, 0},        // no object is level with all
    };
    for (const auto& row : rows) {
        const int order = ui::SiblingOrder(row.first, row.second);
        EXPECT_EQ((order > 0) - (order < 0), row.sign) << row.first << " " << row.second;
        EXPECT_EQ(ui::SiblingOrder(row.second, row.first), -order);
    }

    const std::vector<const EditObject*> siblings = {economy, social, greens};
    const auto at = [&](int i) { return siblings[static_cast<std::size_t>(i)]; };
    EXPECT_EQ(ui::PlaceAmongSiblings(3, at, councilEconomy), 1) << "after its equal";
    EXPECT_EQ(ui::PlaceAmongSiblings(3, at, environment), 2);
    EXPECT_EQ(ui::PlaceAmongSiblings(3, at, finance), 3);
    EXPECT_EQ(ui::PlaceAmongSiblings(0, at, finance), 0);
}

TEST_F(TreeRulesTest, WithoutASelectionThePopupIsTheViewsOwnAndOtherwiseTheObjects)
{
    std::string text;
    for (const ::MenuItem& item : rules.PopupOf(nullptr))
        text += (text.empty() ? "" : "|") + (item.separator ? std::string("-")
                                             : item.enabled ? item.text
                                                            : "(" + item.text + ")");
    EXPECT_EQ(text, "Add Legislature|-|(Paste)");
    Party* greens = Leg("Senate")->parties.at("Greens");
    EXPECT_EQ(&rules.PopupOf(greens), &greens->PopupMenu());
}

// A party made current by its node's insertion is not announced until a
// click: what a click announces is compared with what the views were told.
TEST_F(TreeRulesTest, AClickAnnouncesWhatChangedSinceTheViewsWereLastTold)
{
    Legislature* senate = Leg("Senate");
    Party* labour = senate->parties.at("Labour");
    Portfolio* finance = senate->portfolios.at("Finance");
    rules.LegislatureInserted(senate, finance, labour);
    EXPECT_EQ(TakeLog(), Lines{"notify ws 119 Legislature Senate"});
    // The tree hears its own announcement as every view does.
    rules.Announced(vnCurrentLegislature, senate);
    EXPECT_EQ(rules.CurrentParty(), labour);
    EXPECT_EQ(rules.CurrentPortfolio(), finance);

    const struct {
        EditObject* clicked;
        Lines announced;
    } rows[] = {
        {labour, {"notify ws 120 Party Labour"}},
        {labour, {}},
        {labour->loci.begin()->second, {}},
        {finance->jurisdiction.begin()->second, {"notify ws 120 -", "notify ws 121 Portfolio Finance"}},
        {Leg("council"), {"notify ws 119 Legislature council", "notify ws 121 -"}},
    };
    for (const auto& row : rows) {
        rules.Clicked(row.clicked);
        EXPECT_EQ(TakeLog(), row.announced) << row.clicked->Name();
    }
    EXPECT_EQ(rules.CurrentLegislature(), senate) << "only the announcement, heard, makes it current";
    rules.DropPointersInto(senate);
    EXPECT_EQ(rules.CurrentLegislature(), nullptr);
}

// The loci of a new or pasted party are made after its announcement, and the
// tree's widget hears of them only then.
TEST_F(TreeRulesTest, ANewOrPastedPartysLociAreHandedOnAfterItsAnnouncement)
{
    Legislature* senate = Leg("Senate");
    rules.Announced(vnCurrentLegislature, senate);
    services.Type("Pirates");
    rules.RunCommand(CM_ADDPARTY, nullptr);
    services.Type("Cafe");
    rules.RunCommand(CM_COPYOBJECT, Leg("council")->parties.begin()->second);
    rules.RunCommand(CM_PASTEOBJECT, senate);
    EXPECT_EQ(TakeLog(), (Lines{"prompt [Name It] Name the new Party: \"Party4\" (max 127) -> \"Pirates\"",
                                "notify ws 110 Party Pirates", "loci Pirates 3",
                                "prompt [New name] Edit the name \"Caf\xe9 Society\" (max 248) -> \"Cafe\"",
                                "notify ws 110 Party Cafe", "loci Cafe 3"}));
    pasteBuffer = nullptr;
}

// Pasted from another legislature, a portfolio keeps only the dimensions the
// target has; the box names the first ten of the rest.
TEST_F(TreeRulesTest, APastedPortfoliosWarningNamesAtMostTenLeftOutDimensions)
{
    LegislatureBuilder away("Away", 10);
    std::vector<std::string> twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.push_back((i < 10 ? "d0" : "d") + std::to_string(i));
    for (const std::string& name : twelve)
        away.AddDimension(name);
    const struct {
        const char* typed;
        std::vector<std::string> jurisdiction;
        const char* warning;
    } rows[] = {
        {"One", {"d01"}, "has no dimension \"d01\": the pasted portfolio \"One\" leaves it out."},
        {"Two", {"d01", "d02"}, "has no dimensions \"d01\" and \"d02\": the pasted portfolio \"Two\" leaves them out."},
        {"Three",
         {"d01", "d02", "d03"},
         "has no dimensions \"d01\", \"d02\" and \"d03\": the pasted portfolio \"Three\" leaves them out."},
        {"Twelve", twelve,
         "has no dimensions \"d01\", \"d02\", \"d03\", \"d04\", \"d05\", \"d06\", \"d07\", \"d08\", \"d09\", \"d10\" "
         "and 2 more: the pasted portfolio \"Twelve\" leaves them out."},
    };
    Legislature* senate = Leg("Senate");
    for (const auto& row : rows) {
        rules.RunCommand(CM_COPYOBJECT, away.AddPortfolio(row.typed, row.jurisdiction));
        services.Type(row.typed);
        rules.RunCommand(CM_PASTEOBJECT, senate);
        EXPECT_EQ(services.LinesStartingWith("box"),
                  Lines{std::string("box [Warning] Legislature \"Senate\" ") + row.warning});
        services.log.clear();
        ASSERT_TRUE(senate->portfolios.count(row.typed));
        EXPECT_TRUE(senate->portfolios.at(row.typed)->jurisdiction.empty());
    }
    pasteBuffer = nullptr;
}

} // namespace
