// The "Program Options" sheet driven with keys and the mouse: pages, Apply, OK, Cancel, refusals, the file.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "settings/PreferenceFile.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "ui/QtServices.h"
#include "ui/options/OptionsSheet.h"

namespace {

// Runs action on the active modal widget once it is up.
void WhenModalShows(std::function<void(QWidget*)> action)
{
    // The zero timer fires only once an event loop runs, so arm this before the call that opens
    // the modal widget, since that call blocks in its own loop. While no modal is up, the action
    // re-arms itself, so use it only where one will appear. Whatever the action captures by
    // reference must live until it has run.
    QTimer::singleShot(0, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return WhenModalShows(action);
        action(modal);
    });
}

// Looks up a control by object name, so id 1901 finds "option1901". The search goes through all
// descendants, so controls on pages that are not current are found too. The result is null when no
// child has both that name and the type asked for.
template <class Widget> Widget* Control(QWidget* sheet, int id)
{
    return sheet->findChild<Widget*>(QStringLiteral("option%1").arg(id));
}

// Clicks the tab as a user would.
void ClickTab(ui::OptionsSheet& sheet, int index)
{
    // The click goes to the tab bar at the middle of the tab's rectangle, so the page changes
    // through the bar's own mouse handling and not through setCurrentIndex.
    QTabBar* bar = sheet.Tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Selects the field's text and types over it.
void TypeOver(QLineEdit* field, const QString& text)
{
    field->setFocus();
    // Ctrl+A selects the old text, so the first typed character replaces it. With an empty text
    // nothing is typed and the old text stays, selected. Key events make the field report an edit
    // by the user, which setText would not.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// Shows the sheet as the active window, so that keys reach it.
void Open(ui::OptionsSheet& sheet)
{
    sheet.show();
    sheet.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
}

void Click(QAbstractButton* button)
{
    // The check returns before the click, so a null, hidden or disabled button is recorded as a
    // failure and never clicked.
    QVERIFY(button && button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace

// Qt Test runs the private slots as tests, in order of declaration. initTestCase and
// cleanupTestCase run once around them all, init before each test and before each data row.
class OptionsSheetTest : public QObject {
    Q_OBJECT
  private slots:
    // Installs a pointer to the member, so cleanupTestCase has to take it out again before this
    // object and its services are destroyed.
    void initTestCase() { InstallServices(&services); }
    void cleanupTestCase() { InstallServices(nullptr); }

    // The store is one object shared by the whole process, so what a test changes would leak into
    // the next. Refilling it also gives the starting values that tests count on, such as Metric
    // "2" and SimulationCount "1000".
    void init()
    {
        store().clear();
        InstallPreferenceDefaults(store());
    }

    void fourPagesInOrderOpeningOnTheFirst()
    {
        // Set before the sheet is built, so that the path is already in the store when the fields
        // are filled.
        store()["Program"]["DataFilePath"] = "/data/dorvak";
        ui::OptionsSheet sheet;
        Open(sheet);
        QCOMPARE(sheet.windowTitle(), QString("Program Options"));
        QStringList tabs;
        for (int i = 0; i < sheet.Tabs()->count(); ++i)
            tabs << sheet.Tabs()->tabText(i);
        QCOMPARE(tabs, (QStringList{"Data and Results", "Investigations", "Tracking", "Simulations"}));
        QCOMPARE(sheet.Tabs()->currentIndex(), 0);
        QCOMPARE(Control<QLineEdit>(&sheet, 1901)->text(), QString("/data/dorvak"));
        QVERIFY(Control<QCheckBox>(&sheet, 1902)->isChecked());
        QCOMPARE(Control<QLineEdit>(&sheet, 1903)->text(), QString("xdg-open"));
        QCOMPARE(sheet.OkButton()->text(), QString("OK"));
        QVERIFY(sheet.CancelButton()->isEnabled());
        QVERIFY2(sheet.ApplyButton()->isEnabled(), "filling the page's fields marks it changed");

        // The label's mnemonic reaches its field.
        Control<QCheckBox>(&sheet, 1902)->setFocus();
        // Focus was first moved to the check box, so finding it on the path field afterwards can
        // only be the work of Alt+P.
        QTest::keyClick(&sheet, Qt::Key_P, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), Control<QLineEdit>(&sheet, 1901));
    }

    // Every tab, label and button shows its whole text on every page.
    void nothingIsCutOff()
    {
        ui::OptionsSheet sheet;
        Open(sheet);
        QTabBar* bar = sheet.Tabs()->tabBar();
        for (int i = 0; i < sheet.Tabs()->count(); ++i) {
            QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(sheet.Tabs()->tabText(i)));
            // Controls on a page that is not current are not visible, so each page has to be
            // brought up before its widgets are measured.
            ClickTab(sheet, i);
            QWidget* page = sheet.Tabs()->currentWidget();
            for (QWidget* w : page->findChildren<QWidget*>()) {
                // Only buttons, which include check boxes and radio buttons, and labels have a
                // fixed text to fit; a line edit can scroll its own.
                if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLabel*>(w))
                    continue;
                QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
                QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
                QVERIFY2(page->rect().contains(w->geometry()), qPrintable(w->objectName()));
            }
        }
    }

    void applyStoresAtOnceAndTurnsOkIntoClose()
    {
        ui::OptionsSheet sheet;
        Open(sheet);
        ClickTab(sheet, 1);
        QCOMPARE(sheet.Tabs()->currentIndex(), 1);
        QCOMPARE(Control<QLineEdit>(&sheet, 1915)->text(), QString("2"));
        TypeOver(Control<QLineEdit>(&sheet, 1915), "3");
        Click(sheet.ApplyButton());
        QCOMPARE(QString::fromStdString(store()["Investigations"]["Metric"]), QString("3"));
        QCOMPARE(sheet.OkButton()->text(), QString("Close"));
        // After Apply the values are already in the store, so there is nothing left for Cancel to
        // undo.
        QVERIFY(!sheet.CancelButton()->isEnabled());
        QVERIFY(!sheet.ApplyButton()->isEnabled());

        // The Tracking page marks nothing, yet Close stores its boxes.
        ClickTab(sheet, 2);
        Click(Control<QCheckBox>(&sheet, 1931));
        QVERIFY(!sheet.ApplyButton()->isEnabled());
        Click(sheet.OkButton());
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QVERIFY(!sheet.isVisible());
        // The box was clicked once, so "true" also shows that it started unticked.
        QCOMPARE(QString::fromStdString(store()["Tracking"]["ContinuousRecalc"]), QString("true"));
    }

    void cancelAfterChangesOnTwoPagesLeavesEverySectionAsItWas()
    {
        // A separate copy of the whole store, so the comparison at the end covers all sections and
        // not just the two pages edited.
        const prefMap before = store();
        ui::OptionsSheet sheet;
        Open(sheet);
        TypeOver(Control<QLineEdit>(&sheet, 1901), "/elsewhere");
        Click(Control<QCheckBox>(&sheet, 1902));
        ClickTab(sheet, 3);
        TypeOver(Control<QLineEdit>(&sheet, 1921), "5");
        Click(Control<QRadioButton>(&sheet, 1924));
        QTest::keyClick(&sheet, Qt::Key_Escape);
        QCOMPARE(sheet.result(), int(QDialog::Rejected));
        QVERIFY(store() == before);
    }

    void radioChoicesStoreTheirFlags()
    {
        ui::OptionsSheet sheet;
        Open(sheet);
        ClickTab(sheet, 1);
        auto* full = Control<QRadioButton>(&sheet, 1917);
        QVERIFY(full->isChecked());
        full->setFocus();
        // In an exclusive group an arrow key moves the check mark along with the focus, so one key
        // press both ticks 1916 and unticks 1917.
        QTest::keyClick(full, Qt::Key_Down);
        QVERIFY(Control<QRadioButton>(&sheet, 1916)->isChecked());
        QVERIFY(!full->isChecked());
        ClickTab(sheet, 3);
        Click(Control<QRadioButton>(&sheet, 1924));
        QVERIFY(!Control<QRadioButton>(&sheet, 1923)->isChecked());
        QTest::keyClick(sheet.OkButton(), Qt::Key_Return);
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QCOMPARE(QString::fromStdString(store()["Investigations"]["ContenderSetsOnly"]), QString("true"));
        // The two radio buttons stand for one flag: with 1924 chosen and 1923 cleared,
        // AutomaticSeedValue is stored as "false".
        QCOMPARE(QString::fromStdString(store()["Simulations"]["AutomaticSeedValue"]), QString("false"));
        QCOMPARE(QString::fromStdString(store()["Investigations"]["HoldoutsInBatchRuns"]), QString("false"));
    }

    void aLongValueIsShownAndStoredWhole()
    {
        // "gedit " is 6 characters, and 294 more make 300. With the 7 of " --more" typed below,
        // the stored value is 307 long, so a length limit in the field or on the way to the store
        // would show.
        const std::string editor = "gedit " + std::string(294, 'x');
        store()["Program"]["ResultsEditorString"] = editor;
        ui::OptionsSheet sheet;
        Open(sheet);
        QLineEdit* field = Control<QLineEdit>(&sheet, 1903);
        QCOMPARE(field->text().size(), 300);
        field->setFocus();
        // Puts the cursor behind the last character with nothing selected, so the typing appends
        // and does not replace.
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, " --more");
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QCOMPARE(store()["Program"]["ResultsEditorString"], editor + " --more");
    }

    // A name in Windows-1252 that the user leaves as shown keeps its bytes.
    void anUntouchedTextKeepsItsBytes()
    {
        // Byte e9 is é in Windows-1252 but is not valid UTF-8 on its own. Decoding it for display
        // and writing it back as UTF-8 would store the two bytes c3 a9, so an unedited field must
        // leave the stored bytes alone.
        store()["Program"]["DataFilePath"] = "/home/caf\xe9";
        ui::OptionsSheet sheet;
        Open(sheet);
        QTest::keyClick(Control<QLineEdit>(&sheet, 1901), Qt::Key_Return);
        QCOMPARE(store()["Program"]["DataFilePath"], std::string("/home/caf\xe9"));
    }

    void aNonNumericMetricIsRefusedAndTheSheetStaysOnItsPage()
    {
        const prefMap before = store();
        ui::OptionsSheet sheet;
        Open(sheet);
        // A valid change on another page: as the store must equal the copy after the refusal, one
        // bad field has to hold back the good ones too.
        TypeOver(Control<QLineEdit>(&sheet, 1901), "/changed");
        ClickTab(sheet, 1);
        TypeOver(Control<QLineEdit>(&sheet, 1915), "three");
        // Leaves the page with the bad value, so that ending on index 1 shows the refusal itself
        // brought that page back.
        ClickTab(sheet, 0);
        QString boxText;
        // Armed before Return is pressed, because the message box keeps that key press from
        // returning until the box is closed.
        WhenModalShows([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            boxText = box->windowTitle() + ": " + box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::keyClick(Control<QLineEdit>(&sheet, 1901), Qt::Key_Return);
        QCOMPARE(boxText, QString("Error: Metric must be a whole number of 1 or more, not \"three\"."));
        QVERIFY(sheet.isVisible());
        QCOMPARE(sheet.Tabs()->currentIndex(), 1);
        // Asks the sheet for its own focus widget, which is known even while the sheet is not the
        // active window; it is activated again only below.
        QCOMPARE(sheet.focusWidget(), Control<QLineEdit>(&sheet, 1915));
        QVERIFY(store() == before);
        sheet.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));

        // Typed over (the refused text is selected), the value goes through.
        QTest::keyClicks(Control<QLineEdit>(&sheet, 1915), "4");
        QTest::keyClick(Control<QLineEdit>(&sheet, 1915), Qt::Key_Return);
        QVERIFY(!sheet.isVisible());
        QCOMPARE(store()["Investigations"]["Metric"], std::string("4"));
        // The path typed before the refusal was kept in its field and is stored together with the
        // corrected metric.
        QCOMPARE(store()["Program"]["DataFilePath"], std::string("/changed"));
    }

    void aNonNumericCaseCountIsRefusedOnApply()
    {
        ui::OptionsSheet sheet;
        Open(sheet);
        ClickTab(sheet, 3);
        TypeOver(Control<QLineEdit>(&sheet, 1921), "many");
        // Apply is pressed from a page other than the faulty one, so the jump back to index 3 is
        // tested as well.
        ClickTab(sheet, 2);
        QString boxText;
        WhenModalShows([&](QWidget* w) {
            boxText = qobject_cast<QMessageBox*>(w)->text();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        Click(sheet.ApplyButton());
        QCOMPARE(boxText, QString("Default cases must be a whole number, not \"many\"."));
        QCOMPARE(sheet.Tabs()->currentIndex(), 3);
        // Cancel is disabled by an Apply that succeeds, so its still being enabled shows that this
        // one did not count as applied.
        QVERIFY(sheet.CancelButton()->isEnabled());
        QCOMPARE(store()["Simulations"]["SimulationCount"], std::string("1000"));
    }

    // A metric below 1, which every investigation would refuse, gets the field's
    // box on Apply and on OK, as a text that is no number does; 1 is stored.
    void aMetricBelowOneIsRefusedOnApplyAndOk_data()
    {
        QTest::addColumn<QString>("metric");
        QTest::addColumn<bool>("byOk");
        QTest::addColumn<bool>("refused");
        // Three values with two buttons give six rows, named "0 Apply" to "1 OK". The values sit
        // around the limit: 0 and -1 are whole numbers yet refused, 1 is the smallest accepted.
        for (const bool byOk : {false, true}) {
            const char* button = byOk ? "OK" : "Apply";
            QTest::addRow("0 %s", button) << "0" << byOk << true;
            QTest::addRow("-1 %s", button) << "-1" << byOk << true;
            QTest::addRow("1 %s", button) << "1" << byOk << false;
        }
    }
    void aMetricBelowOneIsRefusedOnApplyAndOk()
    {
        QFETCH(QString, metric);
        QFETCH(bool, byOk);
        QFETCH(bool, refused);
        ui::OptionsSheet sheet;
        Open(sheet);
        ClickTab(sheet, 1);
        QLineEdit* field = Control<QLineEdit>(&sheet, 1915);
        TypeOver(field, metric);
        QString boxText;
        // Armed only for rows that expect a box: with none to come, the action would go on waiting
        // and could meet a later modal with references to this row's locals.
        if (refused)
            WhenModalShows([&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                QVERIFY(box);
                boxText = box->windowTitle() + ": " + box->text();
                QTest::keyClick(box, Qt::Key_Return);
            });
        Click(byOk ? sheet.OkButton() : sheet.ApplyButton());
        if (refused) {
            QTRY_VERIFY(!boxText.isEmpty());
            QCOMPARE(boxText, "Error: Metric must be a whole number of 1 or more, not \"" + metric + "\".");
            QVERIFY(sheet.isVisible());
            QCOMPARE(sheet.Tabs()->currentIndex(), 1);
            QVERIFY(sheet.CancelButton()->isEnabled());
            QCOMPARE(store()["Investigations"]["Metric"], std::string("2"));
        } else {
            // An accepted value closes the sheet on OK and leaves it open on Apply, hence visible
            // exactly when byOk is false.
            QCOMPARE(sheet.isVisible(), !byOk);
            QCOMPARE(store()["Investigations"]["Metric"], std::string("1"));
        }
    }

    // Run modally through the entry point the menu uses; the changed options
    // saved, the store emptied and loaded from the file show in the next sheet.
    void changedOptionsSurviveTheFile()
    {
        TempFolder config;
        ScopedEnvironment environment;
        // XDG_CONFIG_HOME is the base folder for a user's configuration on Linux. It is set before
        // the first call to PreferenceFilePath().
        environment.Set("XDG_CONFIG_HOME", config.Path());
        bool modal = false;
        // RunOptionsSheet returns only when the sheet is closed, so all the input has to happen
        // inside this action, which ends by clicking OK.
        WhenModalShows([&](QWidget* w) {
            auto* sheet = qobject_cast<ui::OptionsSheet*>(w);
            QVERIFY(sheet);
            modal = sheet->windowModality() == Qt::ApplicationModal;
            TypeOver(Control<QLineEdit>(sheet, 1903), "kate -n");
            ClickTab(*sheet, 2);
            Click(Control<QCheckBox>(sheet, 1932));
            ClickTab(*sheet, 3);
            Click(Control<QCheckBox>(sheet, 1925));
            Click(sheet->OkButton());
        });
        QCOMPARE(ui::RunOptionsSheet(nullptr), int(QDialog::Accepted));
        QVERIFY(modal);
        std::string error;
        QVERIFY2(SavePreferences(PreferenceFilePath(), store(), error), error.c_str());
        // Emptied so that the values the next sheet shows must have come from the file and not
        // from what was left in memory.
        store().clear();
        QVERIFY2(LoadPreferences(PreferenceFilePath(), store(), error), error.c_str());

        ui::OptionsSheet again;
        Open(again);
        QCOMPARE(Control<QLineEdit>(&again, 1903)->text(), QString("kate -n"));
        ClickTab(again, 2);
        QVERIFY(Control<QCheckBox>(&again, 1932)->isChecked());
        // 1931 and 1922 were not touched and check that the round trip keeps unchanged options
        // too, one off and one on. 1925 was clicked once and now reads off, so it started ticked.
        QVERIFY(!Control<QCheckBox>(&again, 1931)->isChecked());
        ClickTab(again, 3);
        QVERIFY(!Control<QCheckBox>(&again, 1925)->isChecked());
        QVERIFY(Control<QCheckBox>(&again, 1922)->isChecked());
    }

    void refusedWhileARunIsInProgress()
    {
        // Named so that it lasts to the end of the test; an unnamed temporary would be gone before
        // the next line.
        const BusyScope run;
        QVERIFY(!CanEditOptions());
        // No action is armed here, so a sheet that did open would block this call. Returning
        // Rejected at once is the expected refusal.
        QCOMPARE(ui::RunOptionsSheet(nullptr), int(QDialog::Rejected));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // With DORVAK_SCREENSHOTS naming a folder, each page is saved there as
    // options-<page>.png; docs/ holds them, made by hand with
    //   DORVAK_SCREENSHOTS=$PWD/docs QT_QPA_PLATFORM=offscreen build/tests/ui/test_ui_options screenshots
    void screenshots()
    {
        const QByteArray folder = qgetenv("DORVAK_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("set DORVAK_SCREENSHOTS to a folder to save the pages");
        // In tab order, because the same index picks the tab and the file name: 0 gives
        // options-data-and-results.png.
        const char* names[] = {"data-and-results", "investigations", "tracking", "simulations"};
        store()["Program"]["DataFilePath"] = "/home/user/dorvak";
        ui::OptionsSheet sheet;
        Open(sheet);
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        for (int i = 0; i < 4; ++i) {
            ClickTab(sheet, i);
            // Lets pending layout and paint events run before the page is grabbed.
            QApplication::processEvents();
            const QString path = QDir(QString::fromLocal8Bit(folder)).filePath(QString("options-%1.png").arg(names[i]));
            // save() does not create folders, so the test fails if the named one does not exist.
            QVERIFY(sheet.grab().save(path));
        }
    }

  private:
    // Returned by reference, so a test's writes go straight into the shared store that the sheet
    // works on.
    static prefMap& store() { return *prefMap::Instance(); }

    QtServices services;
};

QTEST_MAIN(OptionsSheetTest)
#include "OptionsSheetTest.moc"
