// Each simulation and batch form filled with key and mouse events: what its request holds afterwards, the refusals.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "model/Wildcards.h"
#include "platform/FramePace.h"
#include "simulation/BatchResultsDialog.h"
#include "simulation/BatchSetupDialog.h"
#include "simulation/ProgressDialog.h"
#include "simulation/SimEqnEditRequest.h"
#include "simulation/SimSetupDialog.h"
#include "simulation/SimulationFiles.h"
#include "simulation/SimulationFixture.h"
#include "simulation/StatsDialog.h"
#include "support/SteppingClock.h"
#include "ui/support/FormDriver.h"

namespace {

// Drives the simulation and batch forms by key and mouse, then checks the request, the legislature
// and the log. A test queues its answers first: prompt answers on services, and one handler for
// each expected window, by caption, on driver. It then opens the form, and the call returns once a
// handler has closed it, so the checks on results stand after that call. ExpectMet closes most
// tests by comparing the windows met, while the log shows prompts, boxes and dialogs in the order
// they happened. The progress window is the exception: it does not block, so its test calls it
// step by step.
class SimulationForms : public CleanProcessTest {
  protected:
    // The driver met exactly these windows and has nothing left.
    void ExpectMet(const QStringList& windows)
    {
        // Order and repeats count: a caption opened twice has to be listed twice.
        EXPECT_EQ(driver.met, windows);
        EXPECT_EQ(driver.Faults(), QStringList());
    }

    // Declared before the driver, so it is built first and destroyed last.
    FormServices services;
    FormDriver driver;
};

// Searches the whole tree below the widget, so labels inside group boxes are found too. Tests ask
// with contains() and do not depend on the order.
QStringList LabelTexts(QWidget* w)
{
    QStringList texts;
    for (const QLabel* label : w->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Parties and dimensions whose names sort without regard to case; one name is
// Windows-1252, not UTF-8.
class EquationForm : public SimulationForms {
  protected:
    EquationForm()
    {
        // Dimensions and parties are added in another order than the lists show them, so a list
        // that merely kept the order of insertion would fail.
        leg.AddDimension("soc");
        leg.AddDimension("Econ");
        // Four parties of 10 add up to the 40 given to the builder.
        for (const char* name : {"right", "Left", "9 Lives", "Caf\xe9"})
            leg.AddPartyWithLoci(name, 10, {}, {});
        // The one equation present at the start. The tests count from it: one more entry means
        // exactly one edit was stored.
        leg->weightEquations[wildcardParty] = "seats(p)";
        // Building the legislature must not count as an edit, because the tests read the flag to
        // see whether the form changed anything.
        leg.document.SetDirty(false);
    }

    Party* P(const std::string& name) { return leg->parties.at(name); }
    Dimension* D(const std::string& name) { return leg->dimensions.at(name); }

    LegislatureBuilder leg{"Parl", 40};
};

} // namespace

// The lists show the request's rows, names by their bytes; each button edits the
// entry of exactly the rows chosen, and a row deselected with Ctrl does nothing.
// Cancel keeps what the input boxes stored.
TEST_F(EquationForm, ButtonsEditTheChosenEntriesAndCancelKeepsThem)
{
    // The answers are used in the order of the prompts: the weight edit gets the first text, the
    // position edit the second, and the salience edit is accepted as offered.
    services.Type("even(10, 20)");
    services.Type("normal(0.5, 0.1)");
    services.AcceptPrompt();
    driver.Then("Edit Simulation Equations", [](QWidget* w) {
        auto* parties = w->findChild<QListWidget*>("partyList");
        auto* dimensions = w->findChild<QListWidget*>("dimensionList");
        // The party's single byte E9 appears as the two UTF-8 bytes of the same letter, so the
        // name is converted for display. The log further down still has the single byte.
        EXPECT_EQ(Items(parties), QStringList({"*", "9 Lives", QString::fromUtf8("Caf\xc3\xa9"), "Left", "right"}));
        EXPECT_EQ(Items(dimensions), QStringList({"*", "Econ", "soc"}));
        // Both lists open with the wildcard row selected.
        EXPECT_EQ(parties->selectedItems(), QList<QListWidgetItem*>{parties->item(0)});
        EXPECT_EQ(dimensions->selectedItems(), QList<QListWidgetItem*>{dimensions->item(0)});
        EXPECT_TRUE(LabelTexts(w).contains("Party:"));
        EXPECT_TRUE(LabelTexts(w).contains("Dimension:"));

        // Row 2 is "Caf\xe9". The dimension stays on the wildcard, which plays no part in a weight
        // equation, as those are kept by party alone.
        ClickRow(parties, 2);
        Click(w, "Edit Weight Distributions");
        ClickRow(parties, 3);
        dimensions->setFocus();
        // Moves the dimension from row 0 to row 1, "Econ", so the next two edits concern "Left"
        // and "Econ".
        QTest::keyClick(dimensions, Qt::Key_Down);
        Click(w, "Edit Position Distributions");
        Click(w, "Edit Salience Distributions");
        // A Ctrl click on the selected row leaves no party chosen, which the log shows as
        // party=-1. The weight button after it must open no prompt: the log has three prompts for
        // four clicks on edit buttons.
        ClickRow(parties, 3, Qt::ControlModifier);
        Click(w, "Edit Weight Distributions");
        Click(w, "Cancel");
    });
    RunSimEqnEditDialog(leg.get());
    ExpectMet({"Edit Simulation Equations"});
    EXPECT_EQ(services.LogText(),
              "prompt [Edit Party Equation] Edit Equation \"BaseSeats(p)\" (max 510) -> \"even(10, 20)\"\n"
              "prompt [Edit Position Equation] Edit Equation \"BasePos(p,d)\" (max 510) -> \"normal(0.5, 0.1)\"\n"
              "prompt [Edit Salience Equation] Edit Equation \"BaseImp(p,d)\" (max 510) -> \"BaseImp(p,d)\"\n"
              "dialog SimEqnEdit parties=*|9 Lives|Caf\xe9|Left|right party=-1 dimensions=*|Econ|soc dimension=1 -> "
              "Cancel\n");
    // Stored when the prompt was accepted, so the later Cancel does not take it back.
    EXPECT_EQ(leg->weightEquations.at(P("Caf\xe9")), "even(10, 20)");
    EXPECT_EQ(leg->weightEquations.at(wildcardParty), "seats(p)");
    EXPECT_EQ(leg->positionEquations.at(P("Left")).at(D("Econ")), "normal(0.5, 0.1)");
    // Accepting the offered text unchanged still creates an entry holding that text.
    EXPECT_EQ(leg->salienceEquations.at(P("Left")).at(D("Econ")), "BaseImp(p,d)");
    // The wildcard's entry and the new one; the click without a selected party added none.
    EXPECT_EQ(leg->weightEquations.size(), 2u);
    EXPECT_TRUE(leg.document.IsDirty()) << "an equation edit marks the legislature modified";
}

// Rows whose member has left the legislature since the lists were filled get
// the rules' boxes and store nothing; Enter is OK.
TEST_F(EquationForm, UnknownSelectionsAreSaidAndEnterIsOk)
{
    driver.Then("Edit Simulation Equations", [this](QWidget* w) {
        auto* parties = w->findChild<QListWidget*>("partyList");
        auto* dimensions = w->findChild<QListWidget*>("dimensionList");
        // Removed while the form is up: the rows stay, and the names behind rows 3 and 2 no longer
        // lead to a member.
        leg->parties.erase("Left");
        leg->dimensions.erase("soc");
        ClickRow(parties, 3);
        Click(w, "Edit Weight Distributions");
        // Back to the wildcard party, so that the party passes and the box is about the dimension.
        ClickRow(parties, 0);
        ClickRow(dimensions, 2);
        Click(w, "Edit Salience Distributions");
        QTest::keyClick(dimensions, Qt::Key_Return);
    });
    RunSimEqnEditDialog(leg.get());
    ExpectMet({"Edit Simulation Equations"});
    // There is no prompt line: an unknown selection is refused before any equation is asked for.
    EXPECT_EQ(services.LogText(), "box [Error] Unrecognized party selection\n"
                                  "box [Error] Unrecognized dimension selection\n"
                                  "dialog SimEqnEdit parties=*|9 Lives|Caf\xe9|Left|right party=0 "
                                  "dimensions=*|Econ|soc dimension=2 -> OK\n");
    // Still just the wildcard's entry from the fixture.
    EXPECT_EQ(leg->weightEquations.size(), 1u);
    EXPECT_TRUE(leg->salienceEquations.empty());
    EXPECT_FALSE(leg.document.IsDirty());
}

namespace {

// Holds what the setup form works on: a working copy of the legislature and the three values it
// shows at the start and writes back when the run is started. The legislature itself is kept
// beside them to show that edits do not reach it.
class SetupForm : public SimulationForms {
  protected:
    SetupForm()
    {
        BuildTestParliament(parl);
        // The refusal test types this path and expects it to be refused as an open data file,
        // although the source it installs returns just parl.res.
        parl.document.SetPath(folder / "parl.sav");
        parl.document.SetDirty(false);
    }

    TempFolder folder;
    SimLegislature parl{"Test Parl", 100};
    // Initialised before the constructor's body runs, and so before BuildTestParliament fills
    // parl.
    Legislature copy{*parl.get(), true};
    // These starting values differ from what the tests type, so a value left alone can be told
    // from one written back.
    std::uint32_t count = 7;
    std::string file = "old.out";
    bool normalise = true;
};

} // namespace

// Start applies the rules in their order: each refusal shows its box, keeps the
// form up with the text typed and writes nothing back. The equations button
// opens the equation form on the working copy; Enter starts the run.
TEST_F(SetupForm, StartRefusesWithTheRulesTextsThenWritesBack)
{
    SetOpenDataFilesSource([this] { return std::vector<std::string>{folder / "parl.res"}; });
    // Each row gives the two texts typed and the box they must raise. The count is checked before
    // the name: with both empty, the box speaks of the count. An empty count is treated like 0,
    // not like text that is no number. The last row is refused for a derived name: "parl" would
    // put its batch results in "parl.res", which the source above reports as open.
    const struct {
        QString count, file;
        std::string box;
    } refused[] = {
        {"0", "random.out", "Case count must be at least one."},
        {"", "", "Case count must be at least one."},
        {"12a", "random.out", "\"12a\" is not a whole number."},
        {"1.5", "random.out", "\"1.5\" is not a whole number."},
        // Beyond the largest count: refused, never cut down to 4294967295.
        {"99999999999", "random.out", "\"99999999999\" is not a whole number."},
        {"5", "", "Invalid name for random output file."},
        {"5", QString::fromStdString(folder / "parl.sav"),
         "Cannot store random data in \"" + folder / "parl.sav" + "\": it is an open data file."},
        {"5", QString::fromStdString(folder / "parl"),
         "Cannot store random data in \"" + folder / "parl" +
             "\": its batch results would replace the open data file \"" + folder / "parl.res" + "\"."},
    };
    // Answers the prompt of the nested equation form, not a field of the setup form.
    services.Type("12");
    driver.Then(SimSetupDialog::kCaption, [&](QWidget* w) {
        auto* caseCount = w->findChild<QLineEdit*>("caseCountEdit");
        auto* fileName = w->findChild<QLineEdit*>("fileNameEdit");
        auto* normaliseBox = w->findChild<QCheckBox*>("normaliseBox");
        ASSERT_TRUE(caseCount && fileName && normaliseBox);
        EXPECT_EQ(caseCount->text(), "7");
        EXPECT_EQ(fileName->text(), "old.out");
        EXPECT_TRUE(normaliseBox->isChecked());
        EXPECT_EQ(normaliseBox->text(), "Normalize Party Weights");
        EXPECT_TRUE(LabelTexts(w).contains("Number of cases:"));
        EXPECT_TRUE(LabelTexts(w).contains("Store random data in:"));
        // One form takes all the rows in turn, so each refusal must leave it ready for the next
        // try.
        for (const auto& r : refused) {
            SCOPED_TRACE(r.count.toStdString() + " / " + r.file.toStdString());
            Retype(caseCount, r.count);
            Retype(fileName, r.file);
            Click(w, "Start Simulation Run");
            // The latest log line has to be this row's box, so a refusal that showed nothing would
            // fail on the previous row's text.
            EXPECT_EQ(services.log.back(), "box [Error] " + r.box);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(caseCount->text(), r.count);
            EXPECT_EQ(fileName->text(), r.file);
        }
        // Opens the equation form on top of this one; the handler queued below answers it before
        // the typing here goes on.
        Click(w, "Edit Simulation Equations");
        // The leading zero does not make it octal: the count written back is 100, while the log
        // keeps the text "0100" as typed.
        Retype(caseCount, "0100");
        Retype(fileName, "my data");
        ClickBox(normaliseBox);
        QTest::keyClick(fileName, Qt::Key_Return);
    });
    driver.Then("Edit Simulation Equations", [](QWidget* w) {
        Click(w, "Edit Weight Distributions");
        Click(w, "OK");
    });
    SimSetupDialog setup(&copy, &count, &file, &normalise);
    EXPECT_EQ(CurrentServices().RunDialog(setup), AnswerOk);
    ExpectMet({SimSetupDialog::kCaption, "Edit Simulation Equations"});
    // One box for each refused row, so the accepted start raised none.
    EXPECT_EQ(services.LinesStartingWith("box").size(), std::size(refused));
    EXPECT_EQ(count, 100u);
    EXPECT_EQ(file, "my data");
    EXPECT_FALSE(normalise);
    EXPECT_EQ(services.log.back(), "dialog SimulationSetup cases=\"0100\" file=\"my data\" normalise=false -> OK");
    // The nested edit reached the working copy, and the legislature checked next keeps its own
    // equation.
    EXPECT_EQ(copy.weightEquations.at(wildcardParty), "12");
    EXPECT_EQ(parl->weightEquations.at(wildcardParty), "BaseSeats(p)+floor(even(-5,6))");
    EXPECT_FALSE(parl.document.IsDirty());
}

// A name confirmed as shown keeps its bytes, Windows-1252 ones too; Escape
// cancels and writes nothing, whatever was typed.
TEST_F(SetupForm, UnchangedNameKeepsItsBytesAndEscapeWritesNothing)
{
    file = "caf\xe9.out";
    driver.Then(SimSetupDialog::kCaption, [](QWidget* w) {
        auto* fileName = w->findChild<QLineEdit*>("fileNameEdit");
        // Shown as the proper letter, although the string holds the single byte E9.
        EXPECT_EQ(fileName->text(), QString::fromUtf8("caf\xc3\xa9.out"));
        Retype(w->findChild<QLineEdit*>("caseCountEdit"), "20");
        QTest::keyClick(fileName, Qt::Key_Return);
    });
    // Has the same caption as the handler before it; the two are used in the order queued, first
    // for the accepted form and then for the cancelled one.
    driver.Then(SimSetupDialog::kCaption, [](QWidget* w) {
        Retype(w->findChild<QLineEdit*>("caseCountEdit"), "30");
        Retype(w->findChild<QLineEdit*>("fileNameEdit"), "other.out");
        ClickBox(w->findChild<QCheckBox*>("normaliseBox"));
        // Sent to the window itself rather than to a field.
        QTest::keyClick(w, Qt::Key_Escape);
    });
    SimSetupDialog accepted(&copy, &count, &file, &normalise);
    EXPECT_EQ(CurrentServices().RunDialog(accepted), AnswerOk);
    // Had the displayed text been written back as UTF-8, the name would now have two bytes for the
    // accented letter and would mean another file.
    EXPECT_EQ(file, "caf\xe9.out");
    EXPECT_EQ(count, 20u);
    SimSetupDialog cancelled(&copy, &count, &file, &normalise);
    EXPECT_EQ(CurrentServices().RunDialog(cancelled), AnswerCancel);
    ExpectMet({SimSetupDialog::kCaption, SimSetupDialog::kCaption});
    // Still the 20 written by the accepted form; the 30 typed before Escape is dropped, as are the
    // other name and the cleared box.
    EXPECT_EQ(count, 20u);
    EXPECT_EQ(file, "caf\xe9.out");
    EXPECT_TRUE(normalise);
    EXPECT_TRUE(services.LinesStartingWith("box").empty());
}

// The window shows the gauge at each update and blocks every other window's
// input; a Cancel click or Escape waits for the next update, then sets the flag
// and the window goes.
TEST_F(SimulationForms, ProgressShowsEachUpdateAndCancelTakesEffectAtTheNext)
{
    // Every setting due.
    const SteppingClock clock(FramePace::kFrameMs);
    // A second window to click on, which shows whether the progress window holds back input meant
    // for others.
    QWidget other;
    auto* otherButton = new QPushButton("Other", &other);
    int otherClicks = 0;
    QObject::connect(otherButton, &QPushButton::clicked, [&otherClicks] { ++otherClicks; });
    other.show();

    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "Cancel");
        // Declared before the dialog that keeps its address, so it outlives it. Each pass starts
        // with a fresh flag and a fresh window.
        bool cancelled = false;
        ProgressDialog progress(&cancelled);
        ASSERT_TRUE(progress.Create());
        QWidget* w = ProgressWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "Progress");
        EXPECT_TRUE(LabelTexts(w).contains("Percent Complete"));
        auto* gauge = w->findChild<QProgressBar*>("gauge");
        ASSERT_NE(gauge, nullptr);
        EXPECT_EQ(gauge->text(), "0%");
        EXPECT_EQ(QApplication::activeModalWidget(), w);

        progress.SetPercent(37);
        EXPECT_EQ(gauge->text(), "37%");
        ClickThroughWindow(otherButton);
        EXPECT_EQ(otherClicks, 0) << "input to other windows is blocked";

        QAbstractButton* cancel = Button(w, "Cancel");
        // A timer of zero fires when events are next processed, not here. The click or key
        // therefore waits until SetPercent(50) handles events, which is why the flag is still
        // false on the line after.
        QTimer::singleShot(0, w, [w, cancel, byEscape] {
            if (byEscape)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                ClickThroughWindow(cancel);
        });
        EXPECT_FALSE(cancelled) << "nothing is let through between updates";
        // This one call handles the waiting input, sets the flag and closes the window. After it
        // the checks use the dialog and ProgressWindow(), not w, which may be gone.
        progress.SetPercent(50);
        EXPECT_TRUE(cancelled);
        EXPECT_FALSE(progress.IsOpen());
        EXPECT_EQ(ProgressWindow(), nullptr);
        // One more update after the window has closed has to be accepted and must not bring it
        // back, or the click after the loop would be blocked.
        progress.SetPercent(60);
    }
    ClickThroughWindow(otherButton);
    // Exactly one: the two clicks blocked earlier were dropped, not kept for later delivery.
    EXPECT_EQ(otherClicks, 1) << "the other window takes input again";
    EXPECT_EQ(driver.Faults(), QStringList());
}

// The statistics with TABs at every eighth column, as a list box puts them, in
// a font that lines the figures up under the headings: measured in the font
// the list uses, each figure starts where its heading does. OK closes.
TEST_F(SimulationForms, StatisticsListTheLinesWithTheirColumnsAligned)
{
    SummaryStatistics none;
    StatsDialog stats(1000, none);
    // Replaces the lines made from the empty statistics, so the expected text is fixed here. For
    // example, "Weights: " is 9 characters long; the first tab goes to column 16, the second to
    // 24, and after the space "40" starts at column 25, just below "Min".
    stats.lines = {"Party \"Left\"",
                   "\t\t\t Min\t Max\t Mean\t St. dev.",
                   "",
                   "Weights: \t\t 40\t 40\t 40.000\t 0.000",
                   "",
                   "Dimension \"Economy\"",
                   "\t positions: \t 0.25\t 0.25\t 0.25\t 0.00"};
    driver.Then(StatsDialog::kCaption, [](QWidget* w) {
        auto* list = w->findChild<QListWidget*>("listing");
        ASSERT_NE(list, nullptr);
        const QStringList items = Items(list);
        EXPECT_EQ(items,
                  QStringList({"Party \"Left\"", "                         Min     Max     Mean    St. dev.", "",
                               "Weights:                 40      40      40.000  0.000", "", "Dimension \"Economy\"",
                               "         positions:      0.25    0.25    0.25    0.00"}));
        // Equal character columns are not enough: in a proportional font they would drift apart,
        // so positions are measured in the font the list really uses.
        const QFontMetricsF metrics(list->font());
        const QString& heading = items.value(1);
        int compared = 0;
        // Starts at 1 because the character before each column is read as well.
        for (qsizetype column = 1; column < heading.size(); ++column) {
            // Keeps just the columns where a word begins: 25, 33, 41, 49 and, for the second word
            // of "St. dev.", 53.
            if (heading[column] == u' ' || heading[column - 1] != u' ')
                continue;
            const qreal x = metrics.horizontalAdvance(heading.left(column));
            for (const QString& line : items) {
                // Skips lines that are too short or have no word beginning at this column. The
                // heading line is compared with itself.
                if (column >= line.size() || line[column] == u' ' || line[column - 1] != u' ')
                    continue;
                EXPECT_NEAR(metrics.horizontalAdvance(line.left(column)), x, 0.5)
                    << "column " << column << " of \"" << line.toStdString() << "\" in "
                    << QFontInfo(list->font()).family().toStdString();
                ++compared;
            }
        }
        // Five word starts in the heading line and four figures in each of two lines make 13. The
        // count also keeps the loop from passing without having compared anything.
        EXPECT_EQ(compared, 13) << "the headings, and the four figures of the weights and of the positions";
        Click(w, "OK");
    });
    stats.Execute();
    ExpectMet({StatsDialog::kCaption});
    EXPECT_EQ(services.LogText(), "dialog SummaryStatistics 7 lines -> OK\n");
}

// A summary of 100 parties scrolls and keeps the text's order; a long name
// widens its row instead of being cut; the last item is the empty line before
// the end; Escape closes as the close box does.
TEST_F(SimulationForms, BatchResultsScrollAndKeepTheTextsOrder)
{
    std::string summary = "Strong party summary:\n";
    for (int i = 0; i < 100; ++i)
        summary += "      Party " + std::to_string(i) + "\n";
    // The second line break ends an empty line, giving 1 + 100 + 1 + 1 = 103 items.
    summary += "      A party with a name much longer than any line of the summary has room for        1\n\n";
    // Serves to supply the expected items; the dialog shown below is another one, made from the
    // same text.
    const BatchResultsDialog results(&summary);
    const std::vector<std::string> items = results.Items();
    driver.Then(BatchResultsDialog::kCaption, [&items](QWidget* w) {
        auto* list = w->findChild<QListWidget*>("listing");
        ASSERT_NE(list, nullptr);
        // Stops the handler on a mismatch, because the loop below indexes the expected items by
        // row.
        ASSERT_EQ(list->count(), static_cast<int>(items.size()));
        for (int i = 0; i < list->count(); ++i)
            EXPECT_EQ(list->item(i)->text().toStdString(), items[static_cast<std::size_t>(i)]);
        EXPECT_EQ(list->item(list->count() - 1)->text(), "");
        EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
        // Above zero when a row is wider than the view, so the long name was not shortened to fit.
        EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
        QTest::keyClick(list, Qt::Key_Escape);
    });
    BatchResultsDialog(&summary).Execute();
    ExpectMet({BatchResultsDialog::kCaption});
    EXPECT_EQ(services.LogText(), "dialog BatchResults 103 lines -> Cancel\n");
}

// The results name is shown and cannot be typed over; the boxes start from the
// flags, and only "Start Batch" writes them back.
TEST_F(SimulationForms, BatchSetupWritesTheBoxesOnlyOnStart)
{
    const std::string name = "/data/random.res";
    // Neighbouring flags differ, so a form that mixed up two adjacent boxes would be noticed.
    bool flags[5] = {true, false, true, false, true};
    // Collects the boxes in the order of their labels, so that index i here belongs to flags[i].
    const auto boxes = [](QWidget* w) {
        std::vector<QCheckBox*> found;
        for (const char* label : BatchSetupDialog::kBoxLabels)
            found.push_back(qobject_cast<QCheckBox*>(Button(w, label)));
        return found;
    };
    driver.Then(BatchSetupDialog::kCaption, [&](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>("resultsFileEdit");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "/data/random.res");
        QTest::keyClicks(edit, "other");
        EXPECT_EQ(edit->text(), "/data/random.res");
        EXPECT_TRUE(LabelTexts(w).contains("Save results in: "));
        EXPECT_EQ(w->findChild<QGroupBox*>()->title(), "Statistics to gather: ");
        const auto checks = boxes(w);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(checks[i]->isChecked(), flags[i]) << i;
        ClickBox(checks[0]);
        ClickBox(checks[1]);
        // The fourth box is switched by keyboard and the first two by mouse, so both ways of input
        // are covered.
        checks[3]->setFocus();
        QTest::keyClick(checks[3], Qt::Key_Space);
        Click(w, "Cancel");
    });
    // Makes the same changes as the cancelled form, so the button pressed at the end is the only
    // difference.
    driver.Then(BatchSetupDialog::kCaption, [&](QWidget* w) {
        const auto checks = boxes(w);
        ClickBox(checks[0]);
        ClickBox(checks[1]);
        checks[3]->setFocus();
        QTest::keyClick(checks[3], Qt::Key_Space);
        Click(w, "Start Batch");
    });
    BatchSetupDialog cancelled(&name, &flags[0], &flags[1], &flags[2], &flags[3], &flags[4]);
    EXPECT_EQ(CurrentServices().RunDialog(cancelled), AnswerCancel);
    // The changed boxes are not written back, and the log line for Cancel shows the old flags,
    // 10101, as well.
    EXPECT_EQ(std::vector<bool>(flags, flags + 5), std::vector<bool>({true, false, true, false, true}));
    BatchSetupDialog started(&name, &flags[0], &flags[1], &flags[2], &flags[3], &flags[4]);
    EXPECT_EQ(CurrentServices().RunDialog(started), AnswerOk);
    // Boxes 0, 1 and 3 are flipped: 10101 becomes 01111.
    EXPECT_EQ(std::vector<bool>(flags, flags + 5), std::vector<bool>({false, true, true, true, true}));
    ExpectMet({BatchSetupDialog::kCaption, BatchSetupDialog::kCaption});
    EXPECT_EQ(services.LogText(), "dialog BatchSetup file=\"/data/random.res\" boxes=10101 -> Cancel\n"
                                  "dialog BatchSetup file=\"/data/random.res\" boxes=01111 -> OK\n");
}
