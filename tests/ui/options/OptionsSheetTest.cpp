// The "Program Options" sheet driven with keys and the mouse: pages, Apply, OK, Cancel, refusals, the file.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "settings/PreferenceFile.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "ui/QtServices.h"
#include "ui/options/OptionsSheet.h"
#include "ui/options/OptionsSheetFixture.h"
#include "ui/support/UiHarness.h"

namespace {

template <class Widget> Widget* Control(QWidget* sheet, int id)
{
    // Controls are found by object name, so 1901 looks for "option1901". The search goes through
    // all descendants, so fields on pages not in front are found too. It gives null when no widget
    // has both that name and the type Widget.
    return sheet->findChild<Widget*>(QStringLiteral("option%1").arg(id));
}

// Selects the field's text and types over it.
void TypeOver(QLineEdit* field, const QString& text)
{
    field->setFocus();
    // Without the selection, typing "3" into a field that holds "2" would add to the old value
    // instead of replacing it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

void Click(QAbstractButton* button)
{
    // A button on a page that is not in front is not visible, so tests call ClickTab first. A
    // failed assertion leaves only this helper: the calling test goes on.
    ASSERT_TRUE(button && button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace

using OptionsSheetTest = OptionsSheetFixture;

TEST_F(OptionsSheetTest, FourPagesInOrderOpeningOnTheFirst)
{
    // Stored before the sheet is built, so that the field can be seen to show the store's value
    // and not a fixed default.
    store()["Program"]["DataFilePath"] = "/data/dorvak";
    ui::OptionsSheet sheet;
    Open(sheet);
    ASSERT_EQ(sheet.windowTitle(), QString("Program Options"));
    QStringList tabs;
    for (int i = 0; i < sheet.Tabs()->count(); ++i)
        tabs << sheet.Tabs()->tabText(i);
    ASSERT_EQ(tabs, (QStringList{"Data and Results", "Investigations", "Tracking", "Simulations"}));
    ASSERT_EQ(sheet.Tabs()->currentIndex(), 0);
    ASSERT_EQ(Control<QLineEdit>(&sheet, 1901)->text(), QString("/data/dorvak"));
    ASSERT_TRUE(Control<QCheckBox>(&sheet, 1902)->isChecked());
    ASSERT_EQ(Control<QLineEdit>(&sheet, 1903)->text(), QString("xdg-open"));
    ASSERT_EQ(sheet.OkButton()->text(), QString("OK"));
    ASSERT_TRUE(sheet.CancelButton()->isEnabled());
    ASSERT_TRUE(sheet.ApplyButton()->isEnabled()) << "filling the page's fields marks it changed";

    // The label's mnemonic reaches its field.
    Control<QCheckBox>(&sheet, 1902)->setFocus();
    // The focus was put on the check box first, so it has to move for the next check to pass.
    // Alt+P goes to the sheet, not to the field.
    QTest::keyClick(&sheet, Qt::Key_P, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), Control<QLineEdit>(&sheet, 1901));
}

// Every tab, label and button shows its whole text on every page.
TEST_F(OptionsSheetTest, NothingIsCutOff)
{
    ui::OptionsSheet sheet;
    Open(sheet);
    QTabBar* bar = sheet.Tabs()->tabBar();
    for (int i = 0; i < sheet.Tabs()->count(); ++i) {
        // A tab that had to be scrolled to would lie partly outside the bar's rectangle.
        ASSERT_TRUE(bar->rect().contains(bar->tabRect(i))) << qPrintable(sheet.Tabs()->tabText(i));
        // Children of a page count as visible only while that page is in front, so each page is
        // brought up before its widgets are checked.
        ClickTab(sheet, i);
        QWidget* page = sheet.Tabs()->currentWidget();
        for (QWidget* w : page->findChildren<QWidget*>()) {
            // Only widgets with a fixed text are measured. A line edit scrolls its text and may
            // rightly be narrower than its content.
            if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLabel*>(w))
                continue;
            ASSERT_TRUE(w->isVisible()) << qPrintable(w->objectName());
            // The size hint is the width the widget asks for to show its text in the current font
            // and style.
            ASSERT_TRUE(w->width() >= w->sizeHint().width()) << qPrintable(w->objectName());
            // geometry() is in the coordinates of the widget's parent, so this compares like with
            // like for widgets placed directly on the page.
            ASSERT_TRUE(page->rect().contains(w->geometry())) << qPrintable(w->objectName());
        }
    }
}

TEST_F(OptionsSheetTest, ApplyStoresAtOnceAndTurnsOkIntoClose)
{
    ui::OptionsSheet sheet;
    Open(sheet);
    ClickTab(sheet, 1);
    ASSERT_EQ(sheet.Tabs()->currentIndex(), 1);
    ASSERT_EQ(Control<QLineEdit>(&sheet, 1915)->text(), QString("2"));
    TypeOver(Control<QLineEdit>(&sheet, 1915), "3");
    Click(sheet.ApplyButton());
    // The store is read while the sheet is still open, which shows that Apply itself wrote the
    // value. From here on Cancel could no longer take it back, and the buttons below reflect that.
    ASSERT_EQ(QString::fromStdString(store()["Investigations"]["Metric"]), QString("3"));
    ASSERT_EQ(sheet.OkButton()->text(), QString("Close"));
    ASSERT_FALSE(sheet.CancelButton()->isEnabled());
    ASSERT_FALSE(sheet.ApplyButton()->isEnabled());

    // The Tracking page marks nothing, yet Close stores its boxes.
    ClickTab(sheet, 2);
    Click(Control<QCheckBox>(&sheet, 1931));
    // The click left Apply disabled, so the value checked at the end can only have been stored by
    // the Close button.
    ASSERT_FALSE(sheet.ApplyButton()->isEnabled());
    Click(sheet.OkButton());
    ASSERT_EQ(sheet.result(), int(QDialog::Accepted));
    ASSERT_FALSE(sheet.isVisible());
    ASSERT_EQ(QString::fromStdString(store()["Tracking"]["ContinuousRecalc"]), QString("true"));
}

TEST_F(OptionsSheetTest, CancelAfterChangesOnTwoPagesLeavesEverySectionAsItWas)
{
    // A copy of the whole store, not a reference, so the comparison at the end covers every
    // section and key, including ones this test does not touch.
    const prefMap before = store();
    ui::OptionsSheet sheet;
    Open(sheet);
    TypeOver(Control<QLineEdit>(&sheet, 1901), "/elsewhere");
    Click(Control<QCheckBox>(&sheet, 1902));
    ClickTab(sheet, 3);
    TypeOver(Control<QLineEdit>(&sheet, 1921), "5");
    Click(Control<QRadioButton>(&sheet, 1924));
    // Escape is sent while the last page is in front, with edits pending both there and on the
    // first page. QDialog turns the key into a rejection.
    QTest::keyClick(&sheet, Qt::Key_Escape);
    ASSERT_EQ(sheet.result(), int(QDialog::Rejected));
    ASSERT_TRUE(store() == before);
}

TEST_F(OptionsSheetTest, RadioChoicesStoreTheirFlags)
{
    ui::OptionsSheet sheet;
    Open(sheet);
    ClickTab(sheet, 1);
    auto* full = Control<QRadioButton>(&sheet, 1917);
    ASSERT_TRUE(full->isChecked());
    full->setFocus();
    // An arrow key moves the choice within a group of radio buttons: 1916 becomes checked and 1917
    // is cleared without a click. The flag is later expected as "true" under ContenderSetsOnly.
    QTest::keyClick(full, Qt::Key_Down);
    ASSERT_TRUE(Control<QRadioButton>(&sheet, 1916)->isChecked());
    ASSERT_FALSE(full->isChecked());
    ClickTab(sheet, 3);
    Click(Control<QRadioButton>(&sheet, 1924));
    ASSERT_TRUE(!Control<QRadioButton>(&sheet, 1923)->isChecked());
    QTest::keyClick(sheet.OkButton(), Qt::Key_Return);
    ASSERT_EQ(sheet.result(), int(QDialog::Accepted));
    ASSERT_EQ(QString::fromStdString(store()["Investigations"]["ContenderSetsOnly"]), QString("true"));
    ASSERT_EQ(QString::fromStdString(store()["Simulations"]["AutomaticSeedValue"]), QString("false"));
    ASSERT_EQ(QString::fromStdString(store()["Investigations"]["HoldoutsInBatchRuns"]), QString("false"));
}

TEST_F(OptionsSheetTest, ALongValueIsShownAndStoredWhole)
{
    // "gedit " has 6 characters, and 294 more make 300, the length the field must show.
    const std::string editor = "gedit " + std::string(294, 'x');
    store()["Program"]["ResultsEditorString"] = editor;
    ui::OptionsSheet sheet;
    Open(sheet);
    QLineEdit* field = Control<QLineEdit>(&sheet, 1903);
    ASSERT_EQ(field->text().size(), 300);
    field->setFocus();
    // End puts the cursor behind the last character and drops any selection, so the keys that
    // follow are appended and do not replace the value.
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, " --more");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(sheet.result(), int(QDialog::Accepted));
    ASSERT_EQ(store()["Program"]["ResultsEditorString"], editor + " --more");
}

// A name in Windows-1252 that the user leaves as shown keeps its bytes.
TEST_F(OptionsSheetTest, AnUntouchedTextKeepsItsBytes)
{
    // The single byte E9 is not valid UTF-8. Had the shown text been written back as UTF-8, the
    // name would end in the two bytes C3 A9 and the comparison would fail.
    store()["Program"]["DataFilePath"] = "/home/caf\xe9";
    ui::OptionsSheet sheet;
    Open(sheet);
    // Return accepts the sheet from within the field, with nothing typed.
    QTest::keyClick(Control<QLineEdit>(&sheet, 1901), Qt::Key_Return);
    ASSERT_EQ(store()["Program"]["DataFilePath"], std::string("/home/caf\xe9"));
}

TEST_F(OptionsSheetTest, ANonNumericMetricIsRefusedAndTheSheetStaysOnItsPage)
{
    const prefMap before = store();
    ui::OptionsSheet sheet;
    Open(sheet);
    // A valid change on another page, made first, to show that a refusal stores nothing at all and
    // not just leaves out the bad field.
    TypeOver(Control<QLineEdit>(&sheet, 1901), "/changed");
    ClickTab(sheet, 1);
    TypeOver(Control<QLineEdit>(&sheet, 1915), "three");
    // Leaves the page with the bad value, so that the sheet has to come back to it by itself when
    // it refuses.
    ClickTab(sheet, 0);
    QString boxText;
    // Set up before the key is pressed: the box is modal and holds up the key click until it is
    // answered, so nothing after the click could close it. The assertion inside ends only this
    // function, not the test.
    WhenModalShows([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        boxText = box->windowTitle() + ": " + box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::keyClick(Control<QLineEdit>(&sheet, 1901), Qt::Key_Return);
    ASSERT_EQ(boxText, QString("Error: Metric must be a whole number of 1 or more, not \"three\"."));
    ASSERT_TRUE(sheet.isVisible());
    ASSERT_EQ(sheet.Tabs()->currentIndex(), 1);
    ASSERT_EQ(sheet.focusWidget(), Control<QLineEdit>(&sheet, 1915));
    ASSERT_TRUE(store() == before);
    // The box took the activation from the sheet. The sheet must be the active window again before
    // more keys are typed.
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));

    // Typed over (the refused text is selected), the value goes through.
    QTest::keyClicks(Control<QLineEdit>(&sheet, 1915), "4");
    // The same sheet is accepted on the second try, and the path typed before the refusal is
    // stored along with the metric.
    QTest::keyClick(Control<QLineEdit>(&sheet, 1915), Qt::Key_Return);
    ASSERT_FALSE(sheet.isVisible());
    ASSERT_EQ(store()["Investigations"]["Metric"], std::string("4"));
    ASSERT_EQ(store()["Program"]["DataFilePath"], std::string("/changed"));
}

TEST_F(OptionsSheetTest, ANonNumericCaseCountIsRefusedOnApply)
{
    ui::OptionsSheet sheet;
    Open(sheet);
    ClickTab(sheet, 3);
    TypeOver(Control<QLineEdit>(&sheet, 1921), "many");
    // Apply is clicked from the Tracking page, so ending on index 3 shows that the sheet moved to
    // the page of the refused field.
    ClickTab(sheet, 2);
    QString boxText;
    WhenModalShows([&](QWidget* w) {
        boxText = qobject_cast<QMessageBox*>(w)->text();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    Click(sheet.ApplyButton());
    ASSERT_EQ(boxText, QString("Default cases must be a whole number, not \"many\"."));
    ASSERT_EQ(sheet.Tabs()->currentIndex(), 3);
    // After an Apply that succeeds Cancel is disabled. Here it stays enabled, because nothing was
    // stored.
    ASSERT_TRUE(sheet.CancelButton()->isEnabled());
    ASSERT_EQ(store()["Simulations"]["SimulationCount"], std::string("1000"));
}

// A metric below 1, which every investigation would refuse, gets the field's
// box on Apply and on OK, as a text that is no number does; 1 is stored.
struct MetricCase {
    // Becomes the end of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    QString metric;
    // True clicks OK, false clicks Apply.
    bool byOk;
    bool refused;
};

// The fixture supplies the store and the services, the interface supplies GetParam.
class OptionsSheetMetricTest : public OptionsSheetTest, public ::testing::WithParamInterface<MetricCase> {};

// Each of the values 0, -1 and 1 is tried with both buttons, which gives six tests. The last
// argument names them by the case instead of by a number.
INSTANTIATE_TEST_SUITE_P(
    Metrics, OptionsSheetMetricTest,
    ::testing::Values(MetricCase{"ZeroOnApply", "0", false, true}, MetricCase{"MinusOneOnApply", "-1", false, true},
                      MetricCase{"OneOnApply", "1", false, false}, MetricCase{"ZeroOnOk", "0", true, true},
                      MetricCase{"MinusOneOnOk", "-1", true, true}, MetricCase{"OneOnOk", "1", true, false}),
    [](const ::testing::TestParamInfo<MetricCase>& info) { return info.param.name; });

TEST_P(OptionsSheetMetricTest, AMetricBelowOneIsRefusedOnApplyAndOk)
{
    // The names bind by position, so they must follow the order of the fields in MetricCase.
    const auto& [name, metric, byOk, refused] = GetParam();
    ui::OptionsSheet sheet;
    Open(sheet);
    ClickTab(sheet, 1);
    QLineEdit* field = Control<QLineEdit>(&sheet, 1915);
    TypeOver(field, metric);
    QString boxText;
    // Set up only where a box is expected. For the value 1 no box should come, and a handler left
    // waiting would have nothing to answer.
    if (refused)
        WhenModalShows([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box);
            boxText = box->windowTitle() + ": " + box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
    Click(byOk ? sheet.OkButton() : sheet.ApplyButton());
    if (refused) {
        ASSERT_TRUE_SOON(!boxText.isEmpty());
        ASSERT_EQ(boxText, "Error: Metric must be a whole number of 1 or more, not \"" + metric + "\".");
        ASSERT_TRUE(sheet.isVisible());
        ASSERT_EQ(sheet.Tabs()->currentIndex(), 1);
        ASSERT_TRUE(sheet.CancelButton()->isEnabled());
        // 2 is the default that the fixture installed, so the refused value never reached the
        // store.
        ASSERT_EQ(store()["Investigations"]["Metric"], std::string("2"));
    } else {
        // Apply leaves the sheet open and OK closes it, so it is visible exactly when byOk is
        // false.
        ASSERT_EQ(sheet.isVisible(), !byOk);
        ASSERT_EQ(store()["Investigations"]["Metric"], std::string("1"));
    }
}

// Run modally through the entry point the menu uses; the changed options
// saved, the store emptied and loaded from the file show in the next sheet.
TEST_F(OptionsSheetTest, ChangedOptionsSurviveTheFile)
{
    TempFolder config;
    ScopedEnvironment environment;
    // Set before PreferenceFilePath is called below, so that the file is written in the temporary
    // folder and not among the user's own settings.
    environment.Set("XDG_CONFIG_HOME", config.Path());
    bool modal = false;
    // RunOptionsSheet returns only once the sheet has closed, so all the input is given from this
    // function, which must be in place before the call. The modality is kept in a local variable
    // because the sheet is not at hand afterwards.
    WhenModalShows([&](QWidget* w) {
        auto* sheet = qobject_cast<ui::OptionsSheet*>(w);
        ASSERT_TRUE(sheet);
        modal = sheet->windowModality() == Qt::ApplicationModal;
        TypeOver(Control<QLineEdit>(sheet, 1903), "kate -n");
        ClickTab(*sheet, 2);
        Click(Control<QCheckBox>(sheet, 1932));
        ClickTab(*sheet, 3);
        Click(Control<QCheckBox>(sheet, 1925));
        Click(sheet->OkButton());
    });
    ASSERT_EQ(ui::RunOptionsSheet(nullptr), int(QDialog::Accepted));
    ASSERT_TRUE(modal);
    std::string error;
    ASSERT_TRUE(SavePreferences(PreferenceFilePath(), store(), error)) << error.c_str();
    // The defaults are not installed again, so whatever the next sheet shows as set has come from
    // the file.
    store().clear();
    ASSERT_TRUE(LoadPreferences(PreferenceFilePath(), store(), error)) << error.c_str();

    ui::OptionsSheet again;
    Open(again);
    ASSERT_EQ(Control<QLineEdit>(&again, 1903)->text(), QString("kate -n"));
    ClickTab(again, 2);
    ASSERT_TRUE(Control<QCheckBox>(&again, 1932)->isChecked());
    // 1931 was left alone and 1932 was clicked, so a mix-up of the two boxes in saving or loading
    // would show here.
    ASSERT_TRUE(!Control<QCheckBox>(&again, 1931)->isChecked());
    ClickTab(again, 3);
    // This box was on before the click, so its cleared state has to be saved as well. A value
    // missing from the file must not bring it back checked.
    ASSERT_TRUE(!Control<QCheckBox>(&again, 1925)->isChecked());
    ASSERT_TRUE(Control<QCheckBox>(&again, 1922)->isChecked());
}

TEST_F(OptionsSheetTest, RefusedWhileARunIsInProgress)
{
    // Held to the end of the test, so the checks below run while the services count as busy.
    const BusyScope run;
    ASSERT_FALSE(CanEditOptions());
    // No handler waits for a modal window here: the call has to return by itself, without showing
    // a sheet.
    ASSERT_EQ(ui::RunOptionsSheet(nullptr), int(QDialog::Rejected));
    ASSERT_FALSE(QApplication::activeModalWidget());
}
