// The OK rules of the legislature, locus and exclusion dialogs, and the typed-name check.
#include <functional>

#include "model/ModelFixture.h"
#include "model/TypedName.h"

// Opening the dialog and pressing OK without typing must leave no trace: no log line and a
// document that is not dirty. The threshold is derived, seats times fraction plus constant with
// the fraction of a seat dropped: 101 * 0.5 + 1 = 51.5, shown as 51.
TEST_F(ModelTest, LegislatureDialogShowsTheThresholdAndWritesNothingUnchanged)
{
    Build();
    leg->totalSeats = 101;
    EditLegRequest request(leg.get());
    EXPECT_EQ(request.Describe(), "seats=101 fraction=0.5 constant=1 threshold=51 min=0 max=1 metric=2 master=0");
    EXPECT_EQ(request.formulaSeatsText, "101");
    EXPECT_EQ(request.nameText, "Parl");
    EXPECT_TRUE(request.CanClose());
    EXPECT_TRUE(services.log.empty());
    EXPECT_FALSE(doc.IsDirty());
}

// A dialog run through Edit, with the answering function in the user's place: it types, leaves the
// seats field and presses OK. The seats are left explicitly because leaving the field is a step of
// its own, separate from OK.
TEST_F(ModelTest, LegislatureDialogOkRewritesEveryValue)
{
    Build();
    leg->totalSeats = 101;
    services.AnswerDialog([](DialogRequest& r) {
        auto& request = dynamic_cast<EditLegRequest&>(r);
        request.seatsText = "120";
        request.LeaveSeats();
        // The choice counts from metric 2, so index 1 is stored as metric 3.
        request.metricIndex = 1;
        return request.CanClose() ? AnswerOk : AnswerCancel;
    });
    leg->Edit();
    // The dialog line carries the values the answering function left behind, so it is logged once
    // that function is done: the two notifications before it were sent earlier, the last one after
    // the dialog closed. The new threshold is 120 * 0.5 + 1 = 61.
    EXPECT_EQ(Log(), (Lines{"notify v 103 Legislature Parl", "notify v 103 Legislature Parl",
                            "dialog EditLegislature seats=120 fraction=0.5 constant=1 threshold=61 min=0 max=1 "
                            "metric=3 master=0 -> OK",
                            "notify v 103 Legislature Parl"}));
    EXPECT_EQ(leg->totalSeats, 120);
    EXPECT_EQ(leg->metric, 3);
    EXPECT_TRUE(doc.IsDirty());
}

// Each case makes one bad entry in a fresh dialog on the same legislature. A refusal must be all
// or nothing: the box appears, the dialog stays open, and neither the legislature nor the dirty
// flag changes, so that the next case starts from the same state.
TEST_F(ModelTest, LegislatureDialogRefusalsKeepItOpenAndWriteNothing)
{
    Build();
    leg->totalSeats = 101;
    // The snapshot covers more than the fields checked by name below, so a refused OK that wrote
    // some other value would show as well.
    const std::string before = Snapshot(*leg);
    struct Case {
        const char* name;
        std::function<void(EditLegRequest&)> edit;
        Lines boxes;
    };
    const std::vector<Case> cases = {
        {"negative seats",
         [](EditLegRequest& r) {
             r.seatsText = "-1";
             // Leaving the field asks only for a whole number, which -1 is. The range is judged at
             // OK, hence a single box for this case.
             EXPECT_TRUE(r.LeaveSeats());
         },
         {"box [Error] Seat total out of range."}},
        {"min above max",
         [](EditLegRequest& r) { r.rangeMinText = "2"; },
         {"box [Error] Max must be greater than Min."}},
        {"equal ends", [](EditLegRequest& r) { r.rangeMaxText = "0"; }, {"box [Error] Max must be greater than Min."}},
        {"decimal comma", [](EditLegRequest& r) { r.fractionText = "0,6"; }, {"box [Error] \"0,6\" is not a number."}},
        {"range text", [](EditLegRequest& r) { r.rangeMaxText = "abc"; }, {"box [Error] \"abc\" is not a number."}},
        {"seats text",
         [](EditLegRequest& r) {
             r.seatsText = "12x";
             // The same text is refused twice, once on leaving the field and again at OK, so this
             // case expects two equal boxes.
             EXPECT_FALSE(r.LeaveSeats()) << "a text that is no number is refused";
         },
         {"box [Error] \"12x\" is not a whole number.", "box [Error] \"12x\" is not a whole number."}},
        {"fractional constant",
         [](EditLegRequest& r) { r.constantText = "1.5"; },
         {"box [Error] \"1.5\" is not a whole number."}},
        // Beyond 32 bits: refused, never held at the largest.
        {"seats beyond 32 bits",
         [](EditLegRequest& r) { r.seatsText = "99999999999"; },
         {"box [Error] \"99999999999\" is not a whole number."}},
        {"constant beyond 32 bits",
         [](EditLegRequest& r) { r.constantText = "-2147483649"; },
         {"box [Error] \"-2147483649\" is not a whole number."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that the texts typed in one case cannot reach the next.
        EditLegRequest request(leg.get());
        c.edit(request);
        EXPECT_FALSE(request.CanClose());
        EXPECT_EQ(Log(), c.boxes);
        EXPECT_EQ(Snapshot(*leg), before);
        EXPECT_EQ(leg->totalSeats, 101);
        EXPECT_EQ(leg->thresholdFactor, 0.5);
        EXPECT_FALSE(doc.IsDirty());
        // Empties the log; otherwise the next case would find this one's boxes in front of its
        // own.
        Quiet();
    }
}

// Three dialogs in a row on one legislature, each depending on the state the one before left:
// master and unchanged, then released with a new range, then master again.
TEST_F(ModelTest, LegislatureDialogOnAMasterLegislature)
{
    Build();
    leg->SetMaster(true);
    EditLegRequest request(leg.get());
    request.seatsText = "50";
    request.LeaveSeats();
    EXPECT_EQ(Log(), Lines{"box [Error] Cannot modify master legislature."});
    // The refused text is replaced by the stored total, which is 0 here because this test sets no
    // seats. The OK below therefore differs from the stored values in the range alone.
    EXPECT_EQ(request.seatsText, "0");
    Quiet();
    // Changes while Master stays checked close the dialog and write nothing.
    request.rangeMaxText = "10";
    // Unlike a bad number, a change to a master legislature does not hold the dialog open: OK
    // shows the box, closes and drops the change.
    EXPECT_TRUE(request.CanClose());
    EXPECT_EQ(Log(), Lines{"box [Error] Cannot modify master legislature."});
    EXPECT_EQ(leg->rangeMax, 1);
    Quiet();
    // Unchecking Master and changing the range writes both in one OK.
    EditLegRequest again(leg.get());
    // The unchecked box must count before the range is judged, or the new maximum would be refused
    // as a change to a master.
    again.masterChecked = false;
    again.rangeMaxText = "10";
    EXPECT_TRUE(again.CanClose());
    EXPECT_FALSE(leg->IsMaster());
    EXPECT_EQ(leg->rangeMax, 10);
    EXPECT_TRUE(doc.IsDirty());
    Quiet();
    // Checking Master with no other change marks it master.
    EditLegRequest mark(leg.get());
    mark.masterChecked = true;
    EXPECT_TRUE(mark.CanClose());
    EXPECT_TRUE(leg->IsMaster());
    EXPECT_TRUE(doc.IsDirty());
}

// What counts as a change is the text differing from the one shown, not from the stored value. The
// texts are rounded, so storing them back unasked would turn 1.7 into 1 and 0.1234567 into
// 0.123457 at every OK.
TEST_F(ModelTest, LegislatureDialogTextsThatWereNotTypedOverCountAsUnchanged)
{
    Build();
    leg->thresholdConstant = 1.7;
    leg->thresholdFactor = 0.1234567;
    leg->metric = 1;
    EditLegRequest request(leg.get());
    EXPECT_EQ(request.constantText, "1");
    EXPECT_EQ(request.fractionText, "0.123457");
    // Metric 1 lies below the first choice, metric 2, so nothing is selected; OK must not take
    // that for a new metric.
    EXPECT_EQ(request.metricIndex, -1);
    EXPECT_TRUE(request.CanClose());
    EXPECT_EQ(leg->thresholdConstant, 1.7);
    EXPECT_EQ(leg->thresholdFactor, 0.1234567);
    EXPECT_FALSE(doc.IsDirty());

    // A text typed but not yet left is taken over at OK; a missing metric choice keeps the stored metric.
    EditLegRequest typed(leg.get());
    typed.constantText = "2";
    typed.seatsText = "150";
    typed.rangeMaxText = "3";
    EXPECT_TRUE(typed.CanClose());
    EXPECT_EQ(leg->rangeMax, 3);
    EXPECT_EQ(leg->thresholdConstant, 2.0);
    EXPECT_EQ(leg->totalSeats, 150);
    EXPECT_EQ(leg->thresholdFactor, 0.1234567);
    EXPECT_EQ(leg->metric, 1);
    leg->metric = 5;
    // Metric 5 is the choice at index 3, by the same offset of two.
    EXPECT_EQ(EditLegRequest(leg.get()).metricIndex, 3);

    // Leaving the seats shows the stored range again, as the dialog always has.
    EditLegRequest range(leg.get());
    range.rangeMinText = "0.2";
    range.seatsText = "90";
    range.LeaveSeats();
    EXPECT_EQ(range.rangeMinText, "0");
    EXPECT_EQ(range.rangeMaxText, "3");
    // Computed from the seats just typed, with the stored factor and constant: 90 * 0.1234567 + 2
    // = 13.1, cut to 13. The stored 150 seats would have given 20.
    EXPECT_EQ(range.thresholdText, "13");
}

// A position is stored as a fraction of the legislature's range and shown on that range with two
// decimals. The text 3.33 stands for 0.3333; reading it back untyped would store 0.333, so an
// untouched field must not be written.
TEST_F(ModelTest, LocusDialogConvertsTheRangeAndStoresOnlyTypedValues)
{
    Build();
    leg->rangeMin = 0;
    leg->rangeMax = 10;
    Locus* locus = left->FindLocus(econ);
    locus->position = 0.3333;
    EditLocusRequest request(locus, leg.get());
    EXPECT_EQ(request.Describe(), "party=Left dimension=Econ position=3.33 salience=5.00");
    EXPECT_TRUE(request.CanClose());
    EXPECT_EQ(locus->position, 0.3333);
    EXPECT_FALSE(doc.IsDirty());

    // The same request goes on after its first OK. The top of the range 0 to 10 is stored as 1.0,
    // and zero is a valid salience.
    request.positionText = "10";
    request.salienceText = "0";
    EXPECT_TRUE(request.CanClose());
    EXPECT_EQ(locus->position, 1.0);
    EXPECT_EQ(locus->salience, 0.0);
    EXPECT_TRUE(doc.IsDirty());

    leg->rangeMin = -10;
    // A new dialog, opened after the minimum moved, works on the range -10 to 10: -5 lies 5 above
    // the minimum on a width of 20, which is 0.25.
    EditLocusRequest negative(locus, leg.get());
    negative.positionText = "-5";
    EXPECT_TRUE(negative.CanClose());
    EXPECT_EQ(locus->position, 0.25);
    EXPECT_TRUE(services.log.empty());
}

// Each row holds a position, a salience and the one box expected. The field not under test keeps
// "5.00", the text shown for the stored 0.5, so it cannot cause a refusal itself.
TEST_F(ModelTest, LocusDialogRefusals)
{
    Build();
    leg->rangeMax = 10;
    Locus* locus = left->FindLocus(econ);
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"11", "5.00", "box [Error] Position out of range."},
        {"-0.01", "5.00", "box [Error] Position out of range."},
        {"5.00", "10.5", "box [Error] Salience out of range."},
        {"3,5", "5.00", "box [Error] \"3,5\" is not a number."},
    };
    for (const auto& [position, salience, box] : cases) {
        EditLocusRequest request(locus, leg.get());
        request.positionText = position;
        request.salienceText = salience;
        EXPECT_FALSE(request.CanClose()) << position << " " << salience;
        EXPECT_EQ(Log(), Lines{box});
        EXPECT_EQ(locus->position, 0.5);
        EXPECT_EQ(locus->salience, 0.5);
        Quiet();
    }
    // The legislature becomes master while the dialog is already open, so the check has to be made
    // at OK. As in the legislature dialog, it closes and writes nothing.
    EditLocusRequest master(locus, leg.get());
    leg->SetMaster(true);
    master.positionText = "7";
    EXPECT_TRUE(master.CanClose());
    EXPECT_EQ(Log(), Lines{"box [Error] Cannot modify master object"});
    EXPECT_EQ(locus->position, 0.5);
    Quiet();
    // Without a legislature there is no range to convert with: the call reports a program error
    // and answers as if cancelled.
    EXPECT_EQ(RunEditLocusDialog(locus, nullptr), AnswerCancel);
    EXPECT_EQ(Log(), Lines{"box [Program Error] null legislature pointer in NewPosDialog"});
}

// The dialog edits its own working sets, and only OK hands them to the legislature. Rows are
// addressed by their text, so removal depends on that text matching exactly.
TEST_F(ModelTest, ExcludedPartySetsDialogWorksOnACopy)
{
    Build();
    partySet pair;
    // Right goes in first, yet the row reads "Left, Right": the set's own order decides the text,
    // not the order of insertion.
    pair.insert(right);
    pair.insert(left);
    leg->AddExcludedPartySet(pair);
    Quiet();

    // Cancel after changes leaves the legislature's list as it was.
    services.AnswerDialog([&](DialogRequest& r) {
        auto& request = dynamic_cast<ExcludedPartiesRequest&>(r);
        request.RemoveExclusion("Left, Right");
        request.AddExclusion(partySet{});
        return AnswerCancel;
    });
    leg->ExcludePartiesDialog();
    EXPECT_EQ(Log(), Lines{"dialog ExcludedParties [] -> Cancel"});
    // Both changes were made to the copy, so the stored list still holds the pair.
    EXPECT_EQ(leg->excludedPartySets, partySetSet{pair});
    EXPECT_FALSE(doc.IsDirty());
    Quiet();

    // A set already excluded, chosen again, changes nothing: each row is one stored set.
    ExcludedPartiesRequest request(leg.get());
    request.AddExclusion(pair);
    partySet centreOnly;
    centreOnly.insert(centre);
    request.AddExclusion(centreOnly);
    request.AddExclusion(centreOnly);
    EXPECT_EQ(request.Describe(), "[Centre] [Left, Right]");
    // Four additions or stored sets come down to two: the pair, present from the start and added
    // once more, and Centre, added twice.
    EXPECT_EQ(request.workingSets.size(), 2u);
    request.RemoveExclusion("Left, Right");
    EXPECT_EQ(request.workingSets, partySetSet{centreOnly});
    EXPECT_EQ(request.Describe(), "[Centre]");

    // A one-character row can be removed like any other.
    Party* a = AddParty("A", 1);
    partySet single;
    single.insert(a);
    request.AddExclusion(single);
    request.RemoveExclusion("A");
    EXPECT_EQ(request.Describe(), "[Centre]");

    Quiet();
    leg->SetMaster(true);
    // Exclusions may be changed on a master legislature: OK stores the working sets, where the
    // legislature and locus dialogs would refuse.
    EXPECT_TRUE(request.CanClose());
    EXPECT_EQ(leg->excludedPartySets, partySetSet{centreOnly});
    EXPECT_TRUE(doc.IsDirty());
    Quiet();
    EXPECT_EQ(RunExcludedPartiesDialog(nullptr), AnswerCancel);
    EXPECT_EQ(RunExcludedCabinetsDialog(nullptr), AnswerCancel);
    EXPECT_EQ(Log(), (Lines{"box [Program Error] null legislature pointer in ExcludedPartiesDialog",
                            "box [Program Error] null legislature pointer in ExcludedCabinetsDialog"}));
}

// A cabinet chosen again is not stored or listed twice; "*" is a party of its
// own there, not a match for any. Twins read from a file keep a row each, and
// every row removes one stored cabinet. A cabinet of no portfolio, all the
// chooser gives where no portfolio has a jurisdiction, excludes nothing and is
// not kept: saved as "()", it read back as an error at every opening of the file.
TEST_F(ModelTest, ExcludedCabinetsDialogListsEachStoredCabinetOnceAndNoCabinetOfNoPortfolio)
{
    Build();
    // Added directly, not through the dialog, equal cabinets are both stored. This gives the twins
    // that a file may hold.
    leg->AddExcludedCabinet(Cabinet{{finance, right}});
    leg->AddExcludedCabinet(Cabinet{{finance, right}});
    Quiet();
    services.AnswerDialog([&](DialogRequest& r) {
        auto& request = dynamic_cast<ExcludedCabinetsRequest&>(r);
        EXPECT_EQ(request.Describe(), "[(Finance:Rt)] [(Finance:Rt)]");
        request.AddExclusion(Cabinet{});
        request.AddExclusion(Cabinet{{finance, wildcardParty}});
        request.AddExclusion(Cabinet{{finance, wildcardParty}});
        request.AddExclusion(Cabinet{{finance, left}, {interior, right}});
        request.AddExclusion(Cabinet{{finance, left}, {interior, right}});
        request.AddExclusion(Cabinet{{finance, right}});
        EXPECT_EQ(request.Describe(), "[(Finance:*)] [(Finance:Lt, Interior:Rt)] [(Finance:Rt)] [(Finance:Rt)]");
        // Seven cabinets were present or new in kind only four times: the two twins, the wildcard
        // one and the one of two portfolios. The empty cabinet and each repeat were dropped,
        // including the third (Finance:Rt).
        EXPECT_EQ(request.workingCabinets.size(), 4u);
        request.RemoveExclusion("(Finance:*)");
        // Takes away one twin and leaves the other, as two rows share this text.
        request.RemoveExclusion("(Finance:Rt)");
        return request.CanClose() ? AnswerOk : AnswerCancel;
    });
    leg->ExcludeCabinetsDialog();
    EXPECT_EQ(Log(), (Lines{"dialog ExcludedCabinets [(Finance:Lt, Interior:Rt)] [(Finance:Rt)] -> OK",
                            "notify v 103 Legislature Parl"}));
    ASSERT_EQ(leg->excludedCabinets.size(), 2u);
    // The list is stored in the order of the rows, by text, so the cabinet added in the dialog now
    // precedes the remaining twin, which was there before it.
    EXPECT_EQ(CabinetText(leg->excludedCabinets.front()), "(Finance:Lt, Interior:Rt)");
    EXPECT_EQ(CabinetText(leg->excludedCabinets.back()), "(Finance:Rt)");
}

// An exclusion is saved as its text and read back by names and abbreviations:
// one that would not come back as itself (a name with a "," or a ":", two
// parties of one abbreviation) is refused with a box while its names can still
// be changed; the others are kept as before.
TEST_F(ModelTest, ExclusionsThatWouldNotReadBackAsThemselvesAreRefused)
{
    Build();
    Party* labour = AddParty("Lo t", 10); // abbreviated "Lt", as Left is, and after it by name
    // The test rests on this clash: were the abbreviations different, the cabinet of the new party
    // would read back correctly and not be refused.
    ASSERT_EQ(labour->abbreviation, left->abbreviation);
    ASSERT_TRUE(leg->RenameParty(centre, "Centre, Right"));
    ASSERT_TRUE(leg->RenamePortfolio(defence, "Home:Away"));
    defence->AddDimension(new PtfDimension("Soc", &doc, defence), false);
    Quiet();

    ExcludedCabinetsRequest cabinets(leg.get());
    // Accepted although two parties share "Lt": the abbreviation is read back as Left, the first
    // of the two by name, which is the party meant. The next cabinet writes the same "Lt" for the
    // other party and would come back as Left's.
    cabinets.AddExclusion(Cabinet{{finance, left}, {interior, right}});
    cabinets.AddExclusion(Cabinet{{finance, labour}});
    // Its text is split at the first colon, so the reader looks for a portfolio "Home".
    cabinets.AddExclusion(Cabinet{{defence, right}});
    ExcludedPartiesRequest sets(leg.get());
    partySet pair;
    pair.insert(left);
    pair.insert(right);
    sets.AddExclusion(pair);
    partySet withComma;
    withComma.insert(centre);
    // The comma in the name separates parties when read back, and no party is called "Centre" any
    // more.
    sets.AddExclusion(withComma);
    EXPECT_EQ(cabinets.rows, (std::vector<std::string>{"(Finance:Lt, Interior:Rt)"}));
    EXPECT_EQ(sets.rows, (std::vector<std::string>{"Left, Right"}));
    const std::string rename = ". Rename the parties or portfolios it names first.";
    EXPECT_EQ(Log(),
              (Lines{"box [Error] The cabinet \"(Finance:Lt)\" cannot be excluded: saved, it would be read back "
                     "as another cabinet" +
                         rename,
                     "box [Error] The cabinet \"(Home:Away:Rt)\" cannot be excluded: saved, it would not be read "
                     "back (Error excluding cabinet: Portfolio \"Home\" not known.)" +
                         rename,
                     "box [Error] The party set \"Centre, Right\" cannot be excluded: saved, it would not be "
                     "read back (Error excluding party set: Party \"Centre\" not known.)" +
                         rename}));
}

// A dimension's name with "(" would be read back from a party's positions as
// the text before it, and the positions lost; other names may hold one.
TEST(TypedName, RefusesEmptyTabsLineBreaksTheWildcardNameAndAParenthesisInADimensionsName)
{
    // An empty refusal means the name is accepted. Only the exact name "*" is reserved, so "**"
    // passes, and the parenthesis rule looks at "(" alone and at the kind "Dimension" alone.
    const struct {
        std::string name;
        std::string kind;
        std::string refusal;
    } cases[] = {
        {"Left", "", ""},
        {"New Democrats", "Party", ""},
        {"**", "", ""},
        {"", "", "A name may not be empty."},
        {"a\tb", "", "A name may not contain a tab or a line break."},
        {"a\rb", "Dimension", "A name may not contain a tab or a line break."},
        {"a\n", "", "A name may not contain a tab or a line break."},
        {"*", "", "The name \"*\" is reserved for any party or dimension."},
        {"Social (2010)", "Dimension", "A dimension's name may not contain \"(\"."},
        {"(", "Dimension", "A dimension's name may not contain \"(\"."},
        {"a,b) c", "Dimension", ""},
        {"Social (2010)", "Party", ""},
        {"Social (2010)", "Portfolio", ""},
        {"Social (2010)", "Legislature", ""},
    };
    for (const auto& row : cases)
        EXPECT_EQ(TypedNameRefusal(row.name, row.kind), row.refusal) << row.name << " " << row.kind;
    // Created only now because the table needs no services: TypedNameRefusal just returns the
    // text, while CheckTypedName shows it in a box. The accepted name adds no box, so one line is
    // expected.
    ScriptedServices services;
    EXPECT_FALSE(CheckTypedName("*"));
    EXPECT_TRUE(CheckTypedName("Left"));
    EXPECT_EQ(services.log, Lines{"box [Error] The name \"*\" is reserved for any party or dimension."});
}
