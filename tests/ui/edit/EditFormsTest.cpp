// The legislature and locus forms driven with keys and the mouse: what they show, what OK writes, every refusal.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "model/ModelFixture.h"
#include "simulation/SimEqnEditRequest.h"
#include "ui/edit/EditLegForm.h"
#include "ui/edit/EditLocusForm.h"
#include "ui/edit/FormDriving.h"

namespace {

// Looks for a QLabel of that object name first and for a line edit only when there is none, so
// read-only texts and editable fields are checked by the same call. When neither exists the result
// is an empty QString, which a comparison cannot tell from an empty field.
QString Shown(const QWidget* form, const char* name)
{
    if (auto* label = form->findChild<QLabel*>(name))
        return label->text();
    auto* field = Control<QLineEdit>(form, name);
    return field ? field->text() : QString();
}

// Builds on ModelTest, which supplies the legislature, its parties and dimensions, the document
// and the recording services. GoogleTest makes a new fixture object for each test, so a value one
// test writes into the legislature never reaches the next.
class EditFormTest : public ModelTest {
  protected:
    void SetUp() override
    {
        Build();
        // Set after Build() so that the seat total is known. An odd total makes half the seats
        // fractional: 101 * 0.5 + 1 = 51.5, and the form must show 51.
        leg->totalSeats = 101;
    }

    QLineEdit* Field(const QWidget* form, const char* name) { return Control<QLineEdit>(form, name); }
    QPushButton* Button(const QWidget* form, const char* name) { return Control<QPushButton>(form, name); }
};

} // namespace

// Follows one form from opening to OK. The form keeps working values that change as fields are
// left, and the legislature itself must stay at 101 seats until OK.
TEST_F(EditFormTest, LegislatureFormShowsTheThresholdLineAndFollowsTheSeatsTyped)
{
    // The request is declared before the form in every test here, so it is destroyed after the
    // form that works on it.
    EditLegRequest request(leg.get());
    ui::EditLegForm form(request);
    Open(form);
    EXPECT_EQ(form.windowTitle(), "Edit Legislature Data");
    EXPECT_EQ(Shown(&form, "nameText"), "Parl");
    EXPECT_FALSE(Control<QCheckBox>(&form, "masterBox")->isChecked());
    EXPECT_EQ(Control<QCheckBox>(&form, "masterBox")->text(), "Master");
    EXPECT_EQ(Shown(&form, "seatsEdit"), "101");
    EXPECT_EQ(Shown(&form, "thresholdText"), "51");
    EXPECT_EQ(Shown(&form, "fractionEdit"), "0.5");
    EXPECT_EQ(Shown(&form, "formulaSeatsText"), "101");
    EXPECT_EQ(Shown(&form, "constantEdit"), "1");
    EXPECT_EQ(Shown(&form, "rangeMinEdit"), "0");
    EXPECT_EQ(Shown(&form, "rangeMaxEdit"), "1");
    // The nine items run from "2" at index 0 to "10" at index 8, so an item's index is not the
    // metric it stands for.
    auto* metric = Control<QComboBox>(&form, "metricBox");
    EXPECT_EQ(metric->count(), 9);
    EXPECT_EQ(metric->itemText(0), "2");
    EXPECT_EQ(metric->itemText(8), "10");
    EXPECT_EQ(metric->currentText(), "2");
    EXPECT_EQ(Button(&form, "equationsButton")->text(), "Edit Default Simulation Equations");
    EXPECT_EQ(QApplication::focusWidget(), Field(&form, "seatsEdit"));

    // Tab leaves the seats: the working seats and the threshold follow.
    TypeOver(Field(&form, "seatsEdit"), "120");
    QTest::keyClick(Field(&form, "seatsEdit"), Qt::Key_Tab);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), Field(&form, "fractionEdit"));
    // 120 * 0.5 + 1 = 61, worked out from the typed seats while the legislature still holds 101.
    EXPECT_EQ(Shown(&form, "thresholdText"), "61");
    EXPECT_EQ(Shown(&form, "formulaSeatsText"), "120");
    TypeOver(Field(&form, "fractionEdit"), "0.6");
    TypeOver(Field(&form, "constantEdit"), "-3");
    QTest::keyClick(Field(&form, "constantEdit"), Qt::Key_Tab);
    Settle();
    // 120 * 0.6 - 3 = 69, so both the new fraction and the negative constant have been taken over.
    EXPECT_EQ(Shown(&form, "thresholdText"), "69");
    // A typed range is put back when a leave rule shows the stored values again.
    TypeOver(Field(&form, "rangeMinEdit"), "-5");
    TypeOver(Field(&form, "seatsEdit"), "100");
    QTest::keyClick(Field(&form, "seatsEdit"), Qt::Key_Tab);
    Settle();
    EXPECT_EQ(Shown(&form, "rangeMinEdit"), "0");
    // 100 * 0.6 - 3 = 57. The fraction and constant typed earlier survive as working values,
    // although the range typed just before was dropped.
    EXPECT_EQ(Shown(&form, "thresholdText"), "57");
    EXPECT_EQ(leg->totalSeats, 101) << "nothing is written before OK";
    EXPECT_TRUE(services.log.empty());

    // Negative ends and a negative constant are accepted where they make sense.
    TypeOver(Field(&form, "rangeMinEdit"), "-5");
    TypeOver(Field(&form, "rangeMaxEdit"), "5");
    Click(Button(&form, "okButton"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(leg->totalSeats, 100);
    EXPECT_EQ(leg->thresholdFactor, 0.6);
    EXPECT_EQ(leg->thresholdConstant, -3.0);
    EXPECT_EQ(leg->rangeMin, -5.0);
    EXPECT_EQ(leg->rangeMax, 5.0);
    EXPECT_EQ(leg->metric, 2);
    EXPECT_TRUE(doc.IsDirty());
    // OK on a form built by hand sends two notifications. No "form" record appears, since that
    // comes only when the dialog is run through Edit(), as in the next test.
    EXPECT_EQ(Log(), (Lines{"notify v 103 Legislature Parl", "notify v 103 Legislature Parl"}));
}

TEST_F(EditFormTest, ReturnInTheSeatsFieldTakesTheSeatsBeforeOkChecksAndWrites)
{
    // With FormServices in place, Edit() on a model object opens the real form. Tests that
    // construct the form themselves do without it.
    FormServices forms(services);
    // The handler must be registered before Edit() is called, because Edit() does not return until
    // the dialog has closed.
    WhenModalShows("editLegislature", [](QWidget* form) {
        TypeOver(Control<QLineEdit>(form, "seatsEdit"), "120");
        QTest::keyClick(Control<QLineEdit>(form, "seatsEdit"), Qt::Key_Return);
    });
    leg->Edit();
    EXPECT_EQ(leg->totalSeats, 120);
    // The record shows threshold=61, which is 120 * 0.5 + 1, so the leave rule had already run for
    // the typed seats when OK read them. The first two notifications come from OK's own write; the
    // third follows the record, once the dialog is done.
    EXPECT_EQ(Log(), (Lines{"notify v 103 Legislature Parl", "notify v 103 Legislature Parl",
                            "form EditLegislature seats=120 fraction=0.5 constant=1 threshold=61 min=0 max=1 "
                            "metric=2 master=0 -> OK",
                            "notify v 103 Legislature Parl"}));
    // Clears the log and the document's changed mark, so the checks after the second Edit() see
    // only what that call does.
    Quiet();

    // A negative seat total is taken by the leave rule and refused by OK's
    // checks; Escape then ends the dialog with nothing written.
    WhenModalShows("editLegislature", [this](QWidget* form) {
        TypeOver(Control<QLineEdit>(form, "seatsEdit"), "-1");
        QTest::keyClick(Control<QLineEdit>(form, "seatsEdit"), Qt::Key_Return);
        Settle();
        EXPECT_TRUE(form->isVisible());
        // Comparing the whole log shows that the leave rule accepted -1 silently and that the
        // single box comes from OK. Nothing has been sent to the views at this point.
        EXPECT_EQ(Log(), Lines{"box [Error] Seat total out of range."});
        QTest::keyClick(form, Qt::Key_Escape);
    });
    leg->Edit();
    EXPECT_EQ(leg->totalSeats, 120);
    EXPECT_FALSE(doc.IsDirty());
    // The refused Return leaves no record of its own; one is written when Escape finally ends the
    // dialog.
    EXPECT_EQ(services.LinesStartingWith("form").size(), 1u);
    EXPECT_EQ(services.log.back(), "notify v 103 Legislature Parl") << "sent after Cancel too";
}

TEST_F(EditFormTest, LegislatureFormRefusalsKeepItOpenWithOneBoxAndWriteNothing)
{
    // The snapshot covers more of the legislature than the three fields checked by name below, so
    // a refusal that had already written some other value would show up.
    const std::string before = Snapshot(*leg);
    struct Case {
        const char* field;
        const char* typed;
        const char* box;
    };
    // Each case changes one field of a form that otherwise shows the stored values: 101 seats,
    // fraction 0.5, constant 1, range 0 to 1. A Min of 2 therefore collides with the stored Max of
    // 1, and a Max of 0 equals the stored Min, which shows that equal ends are refused too. Seats
    // and constant must be whole numbers, while the fraction and the range ends may have decimals,
    // with a point and not a comma.
    const std::vector<Case> cases = {
        {"fractionEdit", "0,6", "\"0,6\" is not a number."},
        {"seatsEdit", "12x", "\"12x\" is not a whole number."},
        {"constantEdit", "1.5", "\"1.5\" is not a whole number."},
        {"seatsEdit", "-1", "Seat total out of range."},
        {"rangeMinEdit", "2", "Max must be greater than Min."},
        {"rangeMaxEdit", "0", "Max must be greater than Min."},
        {"rangeMaxEdit", "abc", "\"abc\" is not a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        // A refused form stays open with the bad text in it, so each case needs a request and a
        // form of its own.
        EditLegRequest request(leg.get());
        ui::EditLegForm form(request);
        Open(form);
        TypeOver(Field(&form, c.field), c.typed);
        Click(Button(&form, "okButton"));
        EXPECT_TRUE(form.isVisible());
        // The log must hold exactly this one line. The seats field has a leave rule besides OK's
        // check, and "12x" must not be reported by both.
        EXPECT_EQ(Log(), Lines{std::string("box [Error] ") + c.box});
        EXPECT_EQ(Snapshot(*leg), before);
        EXPECT_EQ(leg->totalSeats, 101);
        EXPECT_EQ(leg->thresholdFactor, 0.5);
        EXPECT_EQ(leg->thresholdConstant, 1.0);
        EXPECT_FALSE(doc.IsDirty());
        // Empties the log, as otherwise the next case would find this case's box as well as its
        // own.
        Quiet();
    }
}

TEST_F(EditFormTest, FieldsLeftAsShownAreUnchangedAndTheMetricChooserShowsTheStoredMetric)
{
    // Three stored values that the form cannot show exactly. The constant is cut to a whole
    // number, the fraction is shown with six significant digits, and 1 lies below the chooser's
    // first item. If OK read the shown texts back, it would store 1 and 0.123457 and lose the
    // originals.
    leg->thresholdConstant = 1.7;
    leg->thresholdFactor = 0.1234567;
    leg->metric = 1;
    {
        EditLegRequest request(leg.get());
        ui::EditLegForm form(request);
        Open(form);
        EXPECT_EQ(Shown(&form, "constantEdit"), "1");
        EXPECT_EQ(Shown(&form, "fractionEdit"), "0.123457");
        // Index -1 means that no item is chosen. A search by the beginning of the text would have
        // stopped at "10".
        EXPECT_EQ(Control<QComboBox>(&form, "metricBox")->currentIndex(), -1) << "1 is no item, and not \"10\"";
        // Passing through every field with Tab changes nothing.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Settle();
        Click(Button(&form, "okButton"));
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(leg->thresholdConstant, 1.7);
        EXPECT_EQ(leg->thresholdFactor, 0.1234567);
        EXPECT_EQ(leg->metric, 1);
        EXPECT_FALSE(doc.IsDirty());
        // With nothing changed, OK closes the form without writing, so there is neither a
        // notification nor a changed mark.
        EXPECT_TRUE(services.log.empty());
    }
    {
        // A metric outside the chooser is kept when something else is written.
        EditLegRequest request(leg.get());
        ui::EditLegForm form(request);
        Open(form);
        TypeOver(Field(&form, "seatsEdit"), "99");
        Click(Button(&form, "okButton"));
        EXPECT_EQ(leg->totalSeats, 99);
        EXPECT_EQ(leg->metric, 1);
        // Even when OK does write, a field left as shown keeps its stored value: the factor is
        // still 0.1234567 and not the displayed 0.123457.
        EXPECT_EQ(leg->thresholdFactor, 0.1234567);
        EXPECT_TRUE(doc.IsDirty());
    }
    leg->metric = 5;
    EditLegRequest request(leg.get());
    ui::EditLegForm form(request);
    Open(form);
    auto* metric = Control<QComboBox>(&form, "metricBox");
    EXPECT_EQ(metric->currentText(), "5");
    // The arrow keys go to the chooser only while it has the focus. Two steps up from "5" pass "4"
    // and end at "3", and OK must store that number and not the item's index, which is 1.
    metric->setFocus();
    QTest::keyClick(metric, Qt::Key_Up);
    QTest::keyClick(metric, Qt::Key_Up);
    EXPECT_EQ(metric->currentText(), "3");
    Click(Button(&form, "okButton"));
    EXPECT_EQ(leg->metric, 3);
}

// Takes the same legislature through three forms in turn: marked as master throughout, unmarked by
// OK, and marked again by OK. Each block relies on the state the previous one left behind.
TEST_F(EditFormTest, MasterLegislatureRefusesItsValuesButNotTheMarkNorItsEquations)
{
    leg->SetMaster(true);
    {
        EditLegRequest request(leg.get());
        ui::EditLegForm form(request);
        Open(form);
        EXPECT_TRUE(Control<QCheckBox>(&form, "masterBox")->isChecked());
        TypeOver(Field(&form, "seatsEdit"), "50");
        // On a master the refusal comes as soon as the seats field is left, without waiting for
        // OK, and the field goes back to the stored 101.
        QTest::keyClick(Field(&form, "seatsEdit"), Qt::Key_Tab);
        Settle();
        EXPECT_EQ(Log(), Lines{"box [Error] Cannot modify master legislature."});
        EXPECT_EQ(Shown(&form, "seatsEdit"), "101");
        Quiet();
        // The equation dialog opens on a master legislature without a refusal.
        Click(Button(&form, "equationsButton"));
        // An ASSERT, because the next line reads the first log entry and there must be one.
        ASSERT_EQ(Log().size(), 1u);
        // rfind with position 0 can match only at the very start, so this tests a prefix and
        // leaves the rest of the record open.
        EXPECT_EQ(Log()[0].rfind("dialog SimEqnEdit parties=*|Centre|Left|Right", 0), 0u) << Log()[0];
        Quiet();
        // Changes while Master stays checked: refused, and the dialog closes.
        TypeOver(Field(&form, "rangeMaxEdit"), "10");
        Click(Button(&form, "okButton"));
        // Unlike a bad number, which keeps the form open for correction, this refusal still closes
        // it with Accepted. The result alone therefore does not tell whether anything was written;
        // the checks below do.
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(Log(), Lines{"box [Error] Cannot modify master legislature."});
        EXPECT_EQ(leg->rangeMax, 1.0);
        EXPECT_FALSE(doc.IsDirty());
        Quiet();
    }
    {
        // Unchecking Master and changing the range writes both in one OK.
        EditLegRequest request(leg.get());
        ui::EditLegForm form(request);
        Open(form);
        // The same 10 was refused a moment ago. The mark still stored in the legislature must not
        // block the range when this very OK takes the mark away.
        Click(Control<QCheckBox>(&form, "masterBox"));
        TypeOver(Field(&form, "rangeMaxEdit"), "10");
        Click(Button(&form, "okButton"));
        EXPECT_FALSE(leg->IsMaster());
        EXPECT_EQ(leg->rangeMax, 10.0);
        EXPECT_TRUE(doc.IsDirty());
        Quiet();
    }
    // Checking Master with no other change marks it; the values are written again as they are.
    EditLegRequest request(leg.get());
    ui::EditLegForm form(request);
    Open(form);
    Click(Control<QCheckBox>(&form, "masterBox"));
    // Return sent to the form itself works as OK.
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(leg->IsMaster());
    EXPECT_EQ(leg->rangeMax, 10.0);
    EXPECT_TRUE(doc.IsDirty());
    // No refusal box is among the entries, so setting the mark does not make the values written by
    // the same OK bounce off it.
    EXPECT_EQ(Log(), (Lines{"notify v 103 Legislature Parl", "notify v 103 Legislature Parl"}));
}

TEST_F(EditFormTest, EquationButtonEditsTheSameLegislatureAndLeavesTheFormAsItWas)
{
    // Stands in for the user of the equation dialog. It has to be in place before the button is
    // clicked, as the click runs the dialog to its end.
    services.AnswerDialog([this](DialogRequest& r) {
        auto* equations = dynamic_cast<SimEqnEditRequest*>(&r);
        EXPECT_TRUE(equations);
        // A failed EXPECT does not stop the function, so this return keeps a request of another
        // type from being used through a null pointer.
        if (!equations)
            return AnswerCancel;
        EXPECT_EQ(equations->legislature, leg.get());
        // The dialog's party list begins with "*" at index 0, followed by Centre and Left, which
        // makes Left index 2.
        equations->partyIndex = 2; // Left
        // The text is supplied before EditWeights() runs, which then stores it as the equation of
        // the chosen party.
        services.Type("BaseSeats(p) * 2");
        equations->EditWeights();
        return AnswerOk;
    });
    EditLegRequest request(leg.get());
    ui::EditLegForm form(request);
    Open(form);
    // Typed but not stored, so that opening and closing the equation dialog has something to
    // disturb.
    TypeOver(Field(&form, "rangeMaxEdit"), "7");
    Click(Button(&form, "equationsButton"));
    EXPECT_EQ(leg->weightEquations[left], "BaseSeats(p) * 2");
    EXPECT_TRUE(doc.IsDirty()) << "an equation edit marks the document";
    EXPECT_EQ(Shown(&form, "rangeMaxEdit"), "7") << "the form keeps what was typed";
    EXPECT_TRUE(form.isVisible());
    // The equation edit has already marked the document. Clearing the mark here lets the last
    // check tell whether Cancel sets it again.
    doc.SetDirty(false);
    Click(Button(&form, "cancelButton"));
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(leg->rangeMax, 1.0);
    EXPECT_EQ(leg->weightEquations[left], "BaseSeats(p) * 2") << "Cancel keeps what the equation dialog stored";
    EXPECT_FALSE(doc.IsDirty());
}

// The model holds names as Windows-1252 bytes, with 0xE9 for é, while the form shows Unicode text.
// The names must be readable on screen and come out of both forms byte for byte the same.
TEST_F(EditFormTest, NamesInWindows1252AreShownAndKeepTheirBytes)
{
    Legislature cafe("Caf\xe9 Parl", &doc);
    auto* party = new Party("Caf\xe9", &doc, &cafe);
    ASSERT_TRUE(cafe.AddParty(party, false));
    // The literal is split because a hex escape takes every hex digit that follows. Written as one
    // piece, the "c" of "conomie" would be read as part of the escape.
    auto* dimension = new Dimension("\xc9"
                                    "conomie",
                                    &doc, &cafe);
    ASSERT_TRUE(cafe.AddDimension(dimension, false));
    // Adding the party and the dimension is not what is tested, so its traces are cleared before
    // the forms open.
    Quiet();
    {
        EditLegRequest request(&cafe);
        ui::EditLegForm form(request);
        Open(form);
        EXPECT_EQ(Shown(&form, "nameText"), QString::fromUtf8("Caf\xc3\xa9 Parl"));
        Click(Button(&form, "okButton"));
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    // The locus looked up here belongs to this pair of party and dimension, so both have to be in
    // the legislature first.
    EditLocusRequest request(party->FindLocus(dimension), &cafe);
    ui::EditLocusForm form(request);
    Open(form);
    EXPECT_EQ(Shown(&form, "partyText"), QString::fromUtf8("Caf\xc3\xa9"));
    EXPECT_EQ(Shown(&form, "dimensionText"), QString::fromUtf8("\xc3\x89"
                                                               "conomie"));
    Click(Button(&form, "okButton"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(cafe.Name(), "Caf\xe9 Parl");
    EXPECT_EQ(party->Name(), "Caf\xe9");
    // Parties are looked up by name, so the key must keep its single byte as well as the party's
    // own name.
    EXPECT_EQ(cafe.parties.count("Caf\xe9"), 1u);
    EXPECT_FALSE(doc.IsDirty());
    EXPECT_TRUE(services.log.empty());
}

TEST_F(EditFormTest, LocusFormShowsTheRangeAndStoresOnlyTypedValues)
{
    leg->rangeMax = 10;
    Locus* locus = left->FindLocus(econ);
    // A locus stores its position as a share of the legislature's range. On 0 to 10, 0.3333 stands
    // for 3.333 and is shown as "3.33"; reading that text back would store 0.333.
    locus->position = 0.3333;
    {
        EditLocusRequest request(locus, leg.get());
        ui::EditLocusForm form(request);
        Open(form);
        EXPECT_EQ(form.windowTitle(), "Edit Position Data");
        EXPECT_EQ(Shown(&form, "partyText"), "Left");
        EXPECT_EQ(Shown(&form, "dimensionText"), "Econ");
        EXPECT_EQ(Shown(&form, "positionEdit"), "3.33");
        EXPECT_EQ(Shown(&form, "salienceEdit"), "5.00");
        QTest::keyClick(Field(&form, "positionEdit"), Qt::Key_Tab);
        Click(Button(&form, "okButton"));
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(locus->position, 0.3333) << "a value left as shown is not rounded to its two decimals";
        EXPECT_FALSE(doc.IsDirty());
    }
    {
        // Both ends of the range are accepted.
        EditLocusRequest request(locus, leg.get());
        ui::EditLocusForm form(request);
        Open(form);
        TypeOver(Field(&form, "positionEdit"), "10");
        TypeOver(Field(&form, "salienceEdit"), "0");
        Click(Button(&form, "okButton"));
        // The typed number is turned back into a share of the range: (10 - 0) / 10 = 1, and a
        // salience of 0 gives 0.
        EXPECT_EQ(locus->position, 1.0);
        EXPECT_EQ(locus->salience, 0.0);
        EXPECT_TRUE(doc.IsDirty());
    }
    leg->rangeMin = -10;
    EditLocusRequest request(locus, leg.get());
    ui::EditLocusForm form(request);
    Open(form);
    TypeOver(Field(&form, "positionEdit"), "-5");
    Click(Button(&form, "okButton"));
    // On the range -10 to 10 the typed -5 becomes (-5 + 10) / 20 = 0.25.
    EXPECT_EQ(locus->position, 0.25);
    // None of the three OKs has notified the views. For a locus that is done by Edit(), whereas
    // the legislature form notifies on its own.
    EXPECT_TRUE(services.log.empty());
}

TEST_F(EditFormTest, LocusFormRefusalsKeepItOpenAndWriteNothing)
{
    leg->rangeMax = 10;
    Locus* locus = left->FindLocus(econ);
    // Position typed, salience typed, box expected. On the range 0 to 10 each row has one bad
    // value and leaves the other at the shown 5.00, so the box can only be about the bad one. An
    // empty field counts as not a number and is not taken as 0.
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {"11", "5.00", "Position out of range."},    {"-0.01", "5.00", "Position out of range."},
        {"5.00", "10.5", "Salience out of range."},  {"5.00", "-1", "Salience out of range."},
        {"3,5", "5.00", "\"3,5\" is not a number."}, {"", "5.00", "\"\" is not a number."},
    };
    for (const auto& [position, salience, box] : cases) {
        SCOPED_TRACE(std::string(position) + " " + salience);
        EditLocusRequest request(locus, leg.get());
        ui::EditLocusForm form(request);
        Open(form);
        TypeOver(Field(&form, "positionEdit"), position);
        TypeOver(Field(&form, "salienceEdit"), salience);
        Click(Button(&form, "okButton"));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(Log(), Lines{std::string("box [Error] ") + box});
        // The stored shares behind the shown 5.00 on a range of 0 to 10.
        EXPECT_EQ(locus->position, 0.5);
        EXPECT_EQ(locus->salience, 0.5);
        EXPECT_FALSE(doc.IsDirty());
        Quiet();
    }
}

// The master mark is checked twice: by Edit() before it opens the form, and again when the form
// writes. Building the form by hand passes the first check by, so the second can be seen working.
TEST_F(EditFormTest, LocusFormOnAMasterLegislature)
{
    Locus* locus = left->FindLocus(econ);
    leg->SetMaster(true);
    FormServices forms(services);
    // The locus refuses before any dialog opens.
    locus->Edit();
    EXPECT_EQ(Log(), Lines{"box [Error] Cannot modify master object"});
    Quiet();
    // A form open when the mark was set refuses the change and closes.
    EditLocusRequest request(locus, leg.get());
    ui::EditLocusForm form(request);
    Open(form);
    // 0.7 lies inside the range of 0 to 1, so nothing but the mark can refuse it.
    TypeOver(Field(&form, "positionEdit"), "0.7");
    Click(Button(&form, "okButton"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Log(), Lines{"box [Error] Cannot modify master object"});
    EXPECT_EQ(locus->position, 0.5);
    EXPECT_FALSE(doc.IsDirty());
}

TEST_F(EditFormTest, LocusEditRunsTheFormAndAnnouncesTheLocusAndItsParty)
{
    Locus* locus = left->FindLocus(econ);
    FormServices forms(services);
    // On the range 0 to 1 the typed number and the stored share are the same, so 0.25 is expected
    // unchanged.
    WhenModalShows("editLocus", [](QWidget* form) {
        TypeOver(Control<QLineEdit>(form, "salienceEdit"), "0.25");
        QTest::keyClick(Control<QLineEdit>(form, "salienceEdit"), Qt::Key_Return);
    });
    locus->Edit();
    EXPECT_EQ(locus->salience, 0.25);
    // The locus is announced before its party, and only after the form's record, as the form
    // itself sends nothing.
    EXPECT_EQ(Log(), (Lines{"form EditLocus party=Left dimension=Econ position=0.50 salience=0.25 -> OK",
                            "notify v 115 Locus Econ", "notify v 112 Party Left"}));
    Quiet();
    WhenModalShows("editLocus", [](QWidget* form) {
        TypeOver(Control<QLineEdit>(form, "positionEdit"), "0.9");
        QTest::keyClick(form, Qt::Key_Escape);
    });
    locus->Edit();
    EXPECT_EQ(locus->position, 0.5);
    EXPECT_FALSE(doc.IsDirty());
    // The record carries the stored 0.50 and not the typed 0.9, and both announcements are sent
    // after Cancel as well.
    EXPECT_EQ(Log(), (Lines{"form EditLocus party=Left dimension=Econ position=0.50 salience=0.25 -> Cancel",
                            "notify v 115 Locus Econ", "notify v 112 Party Left"}));
}
