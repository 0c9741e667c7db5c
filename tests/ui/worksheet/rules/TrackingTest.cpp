// Tracking: the switches and their point sets, the recalculation and its order, refusals (F9), tracked objects
// that no longer fit (F3) or left the model (F1), the drag, the off-lattice point and the working copy.
#include "investigation/DDM_Investigation.h"
#include "model/Portfolio.h"
#include "simulation/Batch_Investigation.h"
#include "ui/frame/rules/Commands.h"
#include "ui/worksheet/rules/RulesFixture.h"
#include "ui/worksheet/rules/WorksheetFixtures.h"

namespace {

using ui::Track;

class TrackingTest : public WorksheetRulesTest {
  protected:
    // The codes the view after the worksheet received, "112 130 ...", points left out.
    std::string Codes(const std::vector<std::string>& log, bool withPoints = false) const
    {
        std::string codes;
        for (const std::string& line : log) {
            if (line.rfind("notify graph ", 0) != 0)
                continue;
            const std::string code = line.substr(13, 3);
            if (!withPoints && (code == "122" || code == "123" || code == "125" || code == "126" || code == "128" ||
                                code == "133" || code == "137"))
                continue;
            codes += (codes.empty() ? "" : " ") + code;
        }
        return codes;
    }

    // The points the view received with these codes, in order, as the sets write them.
    static std::string Points(const std::vector<std::string>& log, std::initializer_list<const char*> codes)
    {
        std::string points;
        for (const std::string& line : log)
            for (const char* code : codes)
                if (line.rfind(std::string("notify graph ") + code + " ", 0) == 0)
                    points += line.substr(17);
        return points;
    }

    static std::string Text(const std::vector<ui::KeptPoint>& points)
    {
        std::string text;
        for (const ui::KeptPoint& point : points)
            text += PositionsText(point);
        return text;
    }

    // A party's seats changed as the grid changes them: written, then announced.
    void ChangeSeats(const std::string& party, std::int32_t seats)
    {
        PartyNamed(party)->seats = seats;
        document.NotifyViews(vnPartyModified, PartyNamed(party));
    }
};

} // namespace

// On: the recalculation request (112), the kind's start and points, then the
// redraw (130); the set holds exactly the points announced. Off: the kind's
// start empties the set, then the redraw.
TEST_F(TrackingTest, SwitchingEachKindOnFillsItsSetAndSwitchingItOffEmptiesIt)
{
    Open("pivot.sav");
    ChooseCabinet("Middle", "Middle");
    rules->SetOffLatticePoint(Current()->dimensions.at("Economy"), 0.5, Current()->dimensions.at("Security"), 0.1);
    const struct {
        Track kind;
        const char* on;
        std::initializer_list<const char*> codes;
        const std::vector<ui::KeptPoint>& (ui::WorksheetRules::*set)() const;
        const char* off;
    } table[] = {
        {Track::Strong, "124 112 130", {"122", "123"}, &ui::WorksheetRules::StrongPoints, "124 130"},
        {Track::DDM, "127 112 130", {"125", "126"}, &ui::WorksheetRules::DDMPoints, "127 130"},
        {Track::Holdout, "129 112 130", {"128"}, &ui::WorksheetRules::HoldoutPoints, "129 130"},
        {Track::StatusQuo, "134 112 130", {"133"}, &ui::WorksheetRules::DvkPoints, "134 130"},
        {Track::OffLattice, "134 112 130", {"133"}, &ui::WorksheetRules::DvkPoints, "134 130"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(ui::WorksheetRules::PopupText(row.kind));
        services.log.clear();
        rules->RunCommand(ui::WorksheetRules::CommandOf(row.kind));
        ASSERT_TRUE(rules->Tracking(row.kind));
        const std::vector<std::string> on = TakeLog();
        EXPECT_EQ(Codes(on), row.on);
        const std::string announced = Points(on, row.codes);
        EXPECT_NE(announced, "");
        std::string kept = Text(((*rules).*(row.set))());
        if (row.kind == Track::Strong)
            kept += Text(rules->StrongEmptyPoints());
        if (row.kind == Track::DDM)
            kept += Text(rules->DDMEmptyPoints());
        EXPECT_EQ(kept, announced);

        rules->RunCommand(ui::WorksheetRules::CommandOf(row.kind));
        EXPECT_FALSE(rules->Tracking(row.kind));
        EXPECT_EQ(Codes(TakeLog()), row.off);
        EXPECT_EQ(Text(((*rules).*(row.set))()), "");
    }
    EXPECT_EQ(CabinetText(rules->TrackedCabinet()), "(Finance:M, Interior:M)");
    EXPECT_EQ(PositionsText(rules->TrackedPoint()), "(0.5, 0.1)");
}

// A changed party recalculates exactly the switched-on kinds, strong, DDM,
// holdout, status quo, off-lattice point, in that order whatever order they
// were switched on in; with both majority-preferred kinds on, the set ends
// with the off-lattice point's cabinets alone.
TEST_F(TrackingTest, ChangingAPartyRecalculatesTheSwitchedOnKindsInTheirOrder)
{
    Open("three-parties.sav");
    ChooseCabinet("Liberal", "Christian Democrats");
    // The point of the core's golden report, whose set is not empty.
    rules->SetOffLatticePoint(Current()->dimensions.at("Economy"), 1.0 / 3.0, Current()->dimensions.at("Security"),
                              0.0);
    rules->RunCommand(ui::cmd::TrackOffLattice);
    rules->RunCommand(ui::cmd::TrackHoldout);
    rules->RunCommand(ui::cmd::TrackStrong);
    services.log.clear();
    ChangeSeats("Liberal", 46);
    PartyNamed("Greens")->seats = 19;
    EXPECT_EQ(Codes(TakeLog()), "124 129 134 112");

    rules->RunCommand(ui::cmd::TrackStatusQuo);
    rules->RunCommand(ui::cmd::TrackDDM);
    services.log.clear();
    ChangeSeats("Liberal", 45);
    PartyNamed("Greens")->seats = 20;
    const std::vector<std::string> log = TakeLog();
    EXPECT_EQ(Codes(log), "124 127 129 134 134 112");
    const auto lastStart = std::find(log.rbegin(), log.rend(), "notify graph 134 -");
    EXPECT_EQ(Text(rules->DvkPoints()), Points(std::vector<std::string>(lastStart.base(), log.end()), {"133"}));
    EXPECT_NE(Text(rules->DvkPoints()), "");
}

// The status quo and the off-lattice point share the majority-preferred set:
// either one switched off while the other is on empties it, and the other's
// run fills it again at once, before the graphs redraw.
TEST_F(TrackingTest, OneSwitchOfTheSharedSetGoingOffRefillsItWithTheOthersPoints)
{
    Open("three-parties.sav");
    ChooseCabinet("Liberal", "Christian Democrats");
    rules->SetOffLatticePoint(Current()->dimensions.at("Economy"), 1.0 / 3.0, Current()->dimensions.at("Security"),
                              0.0);
    const auto pointsOf = [this](Track kind) {
        rules->RunCommand(ui::WorksheetRules::CommandOf(kind));
        const std::string points = Text(rules->DvkPoints());
        rules->RunCommand(ui::WorksheetRules::CommandOf(kind));
        return points;
    };
    const std::string statusQuo = pointsOf(Track::StatusQuo);
    const std::string offLattice = pointsOf(Track::OffLattice);
    ASSERT_NE(statusQuo, "");
    ASSERT_NE(offLattice, "");
    ASSERT_NE(statusQuo, offLattice);
    const struct {
        Track kept, off;
        const std::string& points;
    } rows[] = {{Track::StatusQuo, Track::OffLattice, statusQuo}, {Track::OffLattice, Track::StatusQuo, offLattice}};
    for (const auto& row : rows) {
        SCOPED_TRACE(ui::WorksheetRules::PopupText(row.off));
        ChooseCabinet("Liberal", "Christian Democrats");
        rules->RunCommand(ui::WorksheetRules::CommandOf(row.kept));
        rules->RunCommand(ui::WorksheetRules::CommandOf(row.off));
        services.log.clear();
        rules->RunCommand(ui::WorksheetRules::CommandOf(row.off));
        ASSERT_FALSE(rules->Tracking(row.off));
        ASSERT_TRUE(rules->Tracking(row.kept));
        const std::vector<std::string> log = TakeLog();
        // Emptied by the switch, refilled by the other's start and points, then redrawn.
        EXPECT_EQ(Codes(log), "134 134 130");
        EXPECT_EQ(Points(log, {"133"}), row.points);
        EXPECT_EQ(Text(rules->DvkPoints()), row.points);
        rules->RunCommand(ui::WorksheetRules::CommandOf(row.kept));
        EXPECT_EQ(Text(rules->DvkPoints()), "");
    }
}

TEST_F(TrackingTest, ACancelledCabinetDialogOrWeightQuestionLeavesTheSwitchOff)
{
    Open("three-parties.sav");
    rules->RunCommand(ui::cmd::TrackStatusQuo);
    EXPECT_FALSE(rules->Tracking(Track::StatusQuo));
    EXPECT_EQ(services.LogText(), "ask cabinet -> Cancel\nnotify graph 130 -\n");

    services.log.clear();
    PartyNamed("Greens")->seats = 30;
    services.AnswerBox(AnswerCancel);
    rules->RunCommand(ui::cmd::TrackStrong);
    EXPECT_FALSE(rules->Tracking(Track::Strong));
    ASSERT_EQ(services.log.size(), 1u);
    EXPECT_EQ(services.log[0].rfind("ask [Party Weight Discrepancy] Total party weight is 110,", 0), 0u);
}

// A tracked investigation that is refused says why once, switches itself off
// and has the graphs redraw; the next recalculations say nothing. A DDM that
// does not exist is no refusal: the switch stays on with an empty set.
TEST_F(TrackingTest, ARefusedTrackedInvestigationSpeaksOnceAndSwitchesOff)
{
    Open("three-parties.sav");
    ChooseCabinet("Liberal", "Christian Democrats");
    rules->RunCommand(ui::cmd::TrackStatusQuo);
    rules->RunCommand(ui::cmd::TrackStrong);
    Current()->AddExcludedCabinet(MakeCabinet("Liberal", "Christian Democrats"));
    services.log.clear();
    ChangeSeats("Liberal", 45);
    ChangeSeats("Liberal", 45);
    EXPECT_EQ(services.LinesStartingWith("box ").size(), 1u);
    EXPECT_EQ(services.LinesStartingWith("box ")[0],
              "box [Investigation aborted] Cabinet (Finance:L, Interior:CD) is in the exclusion list for this "
              "legislature.");
    EXPECT_FALSE(rules->Tracking(Track::StatusQuo));
    EXPECT_TRUE(rules->Tracking(Track::Strong));
    EXPECT_EQ(Codes(services.log), "124 134 130 112 124 112");

    SetPreference("Investigations", "Metric", "0");
    services.log.clear();
    ChangeSeats("Liberal", 45);
    ChangeSeats("Liberal", 45);
    EXPECT_EQ(services.LinesStartingWith("box "),
              (std::vector<std::string>{"box [Error] The metric must be 1 or more, not 0.",
                                        "box [Error] Investigation setup failed."}));
    EXPECT_FALSE(rules->Tracking(Track::Strong));

    SetPreference("Investigations", "Metric", "2");
    Portfolio* finance = Current()->portfolios.at("Finance");
    ASSERT_TRUE(finance->AddDimension(new PtfDimension("Security", &document, finance), true));
    services.log.clear();
    rules->RunCommand(ui::cmd::TrackDDM);
    EXPECT_EQ(services.LinesStartingWith("box ").size(), 0u);
    EXPECT_TRUE(rules->Tracking(Track::DDM));
    EXPECT_TRUE(rules->DDMPoints().empty());
}

// A tracked cabinet whose party has left is dropped before the recalculation,
// with the notifications that clear it from the graphs; a tracked point is
// made to fit the dimensions, a new one in the middle.
TEST_F(TrackingTest, TrackedObjectsThatNoLongerFitAreDroppedOrRebuilt)
{
    Open("three-parties.sav");
    ChooseCabinet("Liberal", "Christian Democrats");
    rules->RunCommand(ui::cmd::TrackStatusQuo);
    rules->RunCommand(ui::cmd::TrackOffLattice);
    rules->SetOffLatticePoint(Current()->dimensions.at("Economy"), 0.25, Current()->dimensions.at("Security"), 0.75);
    ASSERT_TRUE(Current()->RemoveParty(PartyNamed("Christian Democrats"), true));
    ASSERT_TRUE(Current()->AddDimension(new Dimension("Welfare", &document, Current()), true));
    services.log.clear();
    ChangeSeats("Liberal", 45);
    EXPECT_EQ(services.LinesStartingWith("box ").size(), 0u);
    EXPECT_FALSE(rules->Tracking(Track::StatusQuo));
    EXPECT_TRUE(rules->TrackedCabinet().empty());
    EXPECT_EQ(Codes(services.log), "134 130 134 112");
    EXPECT_EQ(PositionsText(rules->TrackedPoint()), "(0.25, 0.75, 0.5)");
}

// Deleting the current legislature, or reverting, leaves nothing of it behind:
// no current legislature, no tracked cabinet or point, no points.
TEST_F(TrackingTest, ALegislatureThatLeavesTheDocumentLeavesNothingBehind)
{
    for (const bool revert : {false, true}) {
        SCOPED_TRACE(revert ? "revert" : "delete");
        TearDown();
        Open("three-parties.sav");
        ChooseCabinet("Liberal", "Christian Democrats");
        for (int command = ui::cmd::TrackFirst; command <= ui::cmd::TrackLast; ++command)
            rules->RunCommand(command);
        ASSERT_NE(SetsText(), "strong  empty  ddm  empty  holdout  dvk ");
        if (revert)
            ASSERT_TRUE(document.Revert(false));
        else
            ASSERT_TRUE(document.DeleteLegislature(Current(), true));
        EXPECT_EQ(rules->CurrentLegislature(), nullptr);
        EXPECT_TRUE(rules->TrackedCabinet().empty());
        EXPECT_TRUE(rules->TrackedPoint().empty());
        EXPECT_FALSE(rules->Tracking(Track::StatusQuo));
        EXPECT_EQ(SetsText(), "strong  empty  ddm  empty  holdout  dvk ");
        services.log.clear();
        rules->RunCommand(ui::cmd::InvestigateAll);
        EXPECT_EQ(services.LogText(), "box [Error] No current legislature.\n");
    }
}

// Another legislature made current touches neither the switches nor the sets.
TEST_F(TrackingTest, AChangeOfCurrentLegislatureLeavesSwitchesAndSetsAlone)
{
    Open("three-parties.sav");
    rules->RunCommand(ui::cmd::TrackStrong);
    const std::string sets = SetsText();
    auto* second = new Legislature("Second", &document);
    ASSERT_TRUE(document.AddLegislature(second, true));
    document.NotifyViews(vnCurrentLegislature, second);
    EXPECT_EQ(rules->CurrentLegislature(), second);
    EXPECT_TRUE(rules->Tracking(Track::Strong));
    EXPECT_EQ(SetsText(), sets);
}

// The interactive investigations fill the sets as the tracked ones do, but
// majority-preferred cabinets are kept only while such tracking is on.
TEST_F(TrackingTest, InteractiveInvestigationsFillTheSetsTooButDvkPointsOnlyWhileTracked)
{
    Open("three-parties.sav");
    ChooseCabinet("Liberal", "Christian Democrats");
    rules->RunCommand(ui::cmd::InvestigateDDM);
    EXPECT_FALSE(rules->DDMPoints().empty() && rules->DDMEmptyPoints().empty());
    rules->RunCommand(ui::cmd::InvestigateStatusQuo);
    EXPECT_EQ(services.LinesStartingWith("notify graph 133").size(), 6u);
    EXPECT_TRUE(rules->DvkPoints().empty());
}

// A drag's move takes the strong, DDM and holdout points away (they no longer
// fit the moved party) and keeps the majority-preferred ones.
TEST_F(TrackingTest, ADragMoveEmptiesAllButTheMajorityPreferredSet)
{
    Open("three-parties.sav");
    for (int command = ui::cmd::TrackStrong; command <= ui::cmd::TrackDDM; ++command)
        rules->RunCommand(command);
    rules->SetOffLatticePoint(Current()->dimensions.at("Economy"), 1.0 / 3.0, Current()->dimensions.at("Security"),
                              0.0);
    rules->RunCommand(ui::cmd::TrackOffLattice);
    const std::string dvk = Text(rules->DvkPoints());
    ASSERT_NE(dvk, "");
    services.log.clear();
    document.NotifyViews(vnDragMoved);
    EXPECT_EQ(Codes(services.log), "130 132");
    EXPECT_EQ(SetsText(), "strong  empty  ddm  empty  holdout  dvk " + dvk);
}

// The point is completed over every dimension of the legislature, and each
// coordinate given is placed, which marks the document changed; on a master
// legislature each coordinate is refused with its box and stays in the middle.
TEST_F(TrackingTest, SetOffLatticePointCompletesThePointAndRefusesAMasterLegislature)
{
    Open("three-parties.sav");
    ASSERT_TRUE(Current()->AddDimension(new Dimension("Welfare", &document, Current()), true));
    document.SetDirty(false);
    services.log.clear();
    rules->SetOffLatticePoint(Current()->dimensions.at("Security"), 0.125, nullptr, 0.0);
    EXPECT_EQ(PositionsText(rules->TrackedPoint()), "(0.5, 0.125, 0.5)");
    for (const auto& [dimension, locus] : rules->TrackedPoint())
        EXPECT_EQ(locus.salience, 1.0) << dimension->Name();
    EXPECT_TRUE(document.IsDirty());
    EXPECT_EQ(services.LogText(), "");

    TearDown();
    Open("three-parties.sav");
    Current()->SetMaster(true);
    document.SetDirty(false);
    rules->SetOffLatticePoint(Current()->dimensions.at("Economy"), 0.7, Current()->dimensions.at("Security"), 0.8);
    EXPECT_EQ(services.LogText(), "box [Error] Cannot modify master object\nbox [Error] Cannot modify master object\n");
    EXPECT_EQ(PositionsText(rules->TrackedPoint()), "(0.5, 0.5)");
    EXPECT_FALSE(document.IsDirty());
    EXPECT_FALSE(rules->MoveTrackedPoint(Current()->dimensions.at("Economy"), 0.1));
}

// Points of a detached working copy never enter the sets: their loci and
// dimensions go when the copy's run ends.
TEST_F(TrackingTest, PointsOfAWorkingCopyAreIgnored)
{
    Open("three-parties.sav");
    Legislature copy(*Current(), true);
    {
        DDM_Investigation investigation(&copy, false, false);
        investigation.Investigate();
    }
    EXPECT_EQ(services.LinesStartingWith("notify graph 125").size() +
                  services.LinesStartingWith("notify graph 126").size(),
              1u);
    EXPECT_TRUE(rules->DDMPoints().empty());
    EXPECT_TRUE(rules->DDMEmptyPoints().empty());
}

// What a batch announces is only taken note of, so a batch may run its cases
// on workers while a worksheet is open; the recalculation and the drag act.
TEST_F(TrackingTest, TheWorksheetOnlyWatchesWhatABatchAnnounces)
{
    Open("three-parties.sav");
    for (int code : Batch_Investigation::NotificationCodes())
        EXPECT_TRUE(rules->OnlyWatches(code)) << code;
    EXPECT_FALSE(rules->OnlyWatches(vnPartyModified));
    EXPECT_FALSE(rules->OnlyWatches(vnDragMoved));
}

TEST_F(TrackingTest, TheTrackingPopupListsTheSwitchesInItsOrderCheckedFromThem)
{
    Open("three-parties.sav");
    rules->RunCommand(ui::cmd::TrackDDM);
    std::string items;
    for (const auto& item : rules->TrackingMenu())
        items += std::to_string(item.id) + " " + item.text + (item.checked ? " [x]" : "") + "\n";
    EXPECT_EQ(items, "2411 Track off-lattice point\n"
                     "2407 Track strong parties\n"
                     "2409 Track DDMs [x]\n"
                     "2408 Track holdout points\n"
                     "2410 Track a status quo cabinet\n");
}
