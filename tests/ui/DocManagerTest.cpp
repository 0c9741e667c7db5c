// The document manager: open and save byte for byte, a file opened twice, refusals, the unsaved-changes question.
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTreeWidget>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "common/SafeFile.h"
#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "platform/Clock.h"
#include "simulation/SimulationFiles.h"
#include "ui/UiHarness.h"
#include "ui/app/DorvakApp.h"
#include "ui/docs/DocManager.h"
#include "ui/frame/Commands.h"
#include "ui/frame/MainFrame.h"

namespace fs = std::filesystem;

namespace {

// Drives the document manager of a running application through menu actions and direct calls, and
// checks the captions, the message boxes and the bytes on disk. Each test starts from a new
// AppFixture made in init and reaches the main window through Frame(). A modal box or dialog
// blocks the call that opens it, so its answer is queued with AnswerBoxes or WhenModalShows before
// the action is triggered. The list seen then holds what was asked, in order, and grows until a
// test clears it. Tests that change or save a document work on a copy in the fixture's home, and
// comparing that copy with the example shows whether anything was written.
const std::string kExample = DORVAK_EXAMPLES "/coalition.sav";
const std::string kOldSaved = DORVAK_TEST_DATA "/document/old-saved.sav";

// The time a data file's header names, so that a save writes the same header.
std::time_t HeaderTime(const std::string& bytes)
{
    // What follows this marker is read as weekday, month, day, time and year; text without the
    // marker gives 0, as does a stamp that does not parse.
    const std::string marker = "Dorvak 5.10, ";
    const std::size_t at = bytes.find(marker);
    if (at == std::string::npos)
        return 0;
    // The header's names are English whatever the locale; strptime reads the locale's.
    char month[4] = {};
    // Zeroed first, so that the fields sscanf does not fill, the daylight flag among them, hold no
    // stray values.
    std::tm parts{};
    // The weekday is skipped with an asterisk and not counted, so a full stamp makes six
    // conversions: month, day, hour, minute, second, year. The width of 3 keeps the month within
    // month[4] with its terminator.
    if (std::sscanf(bytes.c_str() + at + marker.size(), "%*3s %3s %d %d:%d:%d %d", month, &parts.tm_mday,
                    &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &parts.tm_year) != 6)
        return 0;
    constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    // The position in the joined names gives the month: "Mar" is found at 6, and 6 / 3 = 2 is
    // March counted from 0, as tm_mon wants it. A match across two names, such as "anF" at 1,
    // leaves a remainder and is refused.
    const std::size_t index = kMonths.find(month);
    if (index == std::string_view::npos || index % 3 != 0)
        return 0;
    parts.tm_mon = static_cast<int>(index / 3);
    // tm_year counts from 1900, while the header spells the year out in full.
    parts.tm_year -= 1900;
    // timegm takes the parts as UTC, which agrees with local time here because init sets TZ to
    // UTC.
    return timegm(&parts);
}

// The names in a document's view, as it lists them.
QStringList Listed(ui::MainFrame& frame)
{
    QStringList names;
    // Needs an active view; with none open there is nothing to ask for its widget.
    QWidget* view = frame.ActiveView()->Widget();
    // A worksheet's tree pane lists them as the plain view does.
    auto* list = qobject_cast<QTreeWidget*>(view);
    if (!list)
        list = view->findChild<QTreeWidget*>();
    // The test of list inside the condition makes a view without any tree give an empty list of
    // names. Only top-level rows are read, not their children.
    for (int i = 0; list && i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(0);
    return names;
}

QString Caption(ui::MainFrame& frame)
{
    // Qt keeps the "[*]" placeholder in windowTitle() and replaces it only when the title is
    // drawn, so the same is done here: "a.sav[*]" reads as "a.sav*" when modified and "a.sav" when
    // not.
    QWidget* widget = frame.ActiveView()->Widget();
    return widget->windowTitle().replace("[*]", widget->isWindowModified() ? "*" : "");
}

void Change(DorvakDoc& document)
{
    // Takes the first legislature, so the document must hold at least one.
    Legislature* legislature = document.Legislatures().begin()->second;
    // In the example this turns 100 seats into 101, the number
    // answeringSaveWritesTheFileBeforeClosing looks for in the saved file.
    legislature->totalSeats += 1;
    legislature->SetModified(true);
}

} // namespace

class DocManagerTest : public QObject {
    Q_OBJECT
  private slots:
    void init()
    {
        // tzset makes the C library read TZ again. Both come before the application is built, so
        // it runs in UTC from its start.
        setenv("TZ", "UTC", 1);
        tzset();
        fixture = std::make_unique<AppFixture>();
        // Fetched anew for each test once the fixture stands; the pointer is borrowed and not
        // deleted here.
        manager = TheApp().DocumentManager();
    }
    void cleanup()
    {
        fixture.reset();
        // Takes back the fixed clock of openThenSaveAsGivesTheSameBytes. QtTest runs cleanup after
        // a failed check too, so the next test does not inherit that clock.
        SetClockSource({});
    }

    void openThenSaveAsGivesTheSameBytes_data()
    {
        // QtTest runs the test of the same name once for each row added here, with init and
        // cleanup around each run.
        QTest::addColumn<QString>("file");
        QTest::newRow("example") << QString::fromStdString(kExample);
        QTest::newRow("several legislatures") << QString::fromStdString(kOldSaved);
    }
    void openThenSaveAsGivesTheSameBytes()
    {
        QFETCH(QString, file);
        const std::string original = ReadBytes(file.toStdString());
        // t is captured by value because the source stays installed until cleanup, after this
        // function's locals are gone.
        SetClockSource([t = HeaderTime(original)] { return t; });
        DorvakDoc* document = manager->OpenPath(file.toStdString());
        QVERIFY(document);
        QCOMPARE(Caption(Frame()), QString::fromStdString(fs::path(file.toStdString()).filename().string()));
        QVERIFY(!Listed(Frame()).isEmpty());
        // Typed without an extension; the checks below expect ".sav" to have been added to it.
        const std::string copy = fixture->home / "copy";
        // Queued before the action, since trigger() does not return until the Save As dialog is
        // closed.
        WhenModalShows([&](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Save As"));
            TypeFileName(dialog, QString::fromStdString(copy));
        });
        Frame().Action(ui::cmd::FileSaveAs)->trigger();
        QCOMPARE(document->GetPath(), copy + ".sav");
        QCOMPARE(ReadBytes(copy + ".sav"), original);
        QCOMPARE(Caption(Frame()), QString("copy.sav"));
        // Save As must leave the file the document came from as it was.
        QCOMPARE(ReadBytes(file.toStdString()), original);
    }

    void saveOfANewDocumentAsksForANameAndAddsSav()
    {
        Frame().Action(ui::cmd::FileNew)->trigger();
        DorvakDoc* document = manager->ActiveDocument();
        QVERIFY(document);
        QCOMPARE(Caption(Frame()), QString("Untitled"));
        QString title;
        WhenModalShows([&](QWidget* dialog) {
            // The title is only copied here and compared after the action: a check that failed
            // inside the lambda would return before the name is typed.
            title = dialog->windowTitle();
            TypeFileName(dialog, "fresh");
        });
        Frame().Action(ui::cmd::FileSave)->trigger();
        QCOMPARE(title, QString("Save As"));
        // The results folder is the current folder, where the dialog starts.
        const std::string expected = fixture->home / "dorvak/fresh.sav";
        QCOMPARE(document->GetPath(), expected);
        // rfind with position 0 can match only at the start, so this tests a prefix. The time
        // after it is left out, as this test does not fix the clock.
        QVERIFY(ReadBytes(expected).rfind("*\r\n* Dorvak data file written by Dorvak 5.10, ", 0) == 0);
        QVERIFY(!document->IsDirty());
        QCOMPARE(Caption(Frame()), QString("fresh.sav"));
    }

    void openingAnOpenFileActivatesIt()
    {
        fs::copy_file(kExample, fixture->home / "a.sav");
        fs::copy_file(kExample, fixture->home / "b.sav");
        fs::create_symlink(fixture->home / "a.sav", fixture->home / "link.sav");
        DorvakDoc* a = manager->OpenPath(fixture->home / "a.sav");
        DorvakDoc* b = manager->OpenPath(fixture->home / "b.sav");
        QCOMPARE(manager->ActiveDocument(), b);
        // The second path reaches a.sav through "./" and a symbolic link, so comparing path texts
        // alone would not recognise the open file.
        for (const std::string& again : {fixture->home / "a.sav", fixture->home / "./link.sav"}) {
            QCOMPARE(manager->OpenPath(again), a);
            QCOMPARE(manager->ActiveDocument(), a);
            QCOMPARE(manager->Documents().size(), std::size_t(2));
            // Activates the last view in the frame's list before the next round, so that a round
            // does not pass merely because a was left active by the one before.
            Frame().ActivateView(Frame().Views().back());
        }
        QCOMPARE(Frame().Client()->subWindowList().size(), 2);
    }

    void aFileThatCannotBeOpenedGetsABoxNamingItsPathAndWhy()
    {
        const std::string home = fixture->home.Path();
        // The length 16 is given because the text contains a NUL: 11 letters, a tab, three control
        // bytes and the literal's own terminator. Built without it the string would stop after the
        // tab.
        WriteBytes(home + "/binary.sav", std::string("Legislature\t\0\x01\x02", 16));
        WriteBytes(home + "/notes.txt", "# Notes\nNothing to see here.\n");
        WriteBytes(home + "/locked.sav", "*\r\n");
        chmod((home + "/locked.sav").c_str(), 0);
        struct Case {
            std::string path;
            std::string reason;
        };
        std::vector<Case> cases = {
            {home + "/missing.sav", "there is no such file"},
            {home, "it is a folder"},
            {home + "/binary.sav", "it is not a Dorvak data file"},
            {home + "/notes.txt", "it is not a Dorvak data file"},
        };
        // Permissions do not hold the superuser back.
        if (geteuid() != 0)
            cases.push_back({home + "/locked.sav", "it cannot be read (Permission denied)"});
        for (const Case& c : cases) {
            QStringList seen;
            // A new list and one queued answer for each round; comparing the whole list below also
            // shows that exactly one box came up.
            AnswerBoxes(&seen, {QMessageBox::Ok});
            QVERIFY(!manager->OpenPath(c.path));
            QCOMPARE(seen,
                     QStringList({QString::fromStdString("Error: Cannot open \"" + c.path + "\": " + c.reason + ".")}));
            // Checked in each round, so that a failed open which left an empty document behind is
            // tied to its own path.
            QVERIFY(manager->Documents().empty());
        }
    }

    void closingAChangedDocumentAsksAndCancelKeepsIt()
    {
        const std::string path = fixture->home / "a.sav";
        fs::copy_file(kExample, path);
        DorvakDoc* document = manager->OpenPath(path);
        Change(*document);
        QCOMPARE(Caption(Frame()), QString("a.sav*"));
        QStringList seen;
        AnswerBoxes(&seen, {QMessageBox::Cancel});
        Frame().Action(ui::cmd::FileClose)->trigger();
        QCOMPARE(seen, QStringList({"Dorvak Calculator: \"a.sav\" has unsaved changes. Save them before closing?"}));
        QCOMPARE(manager->Documents().size(), std::size_t(1));

        AnswerBoxes(&seen, {QMessageBox::Cancel});
        // The same question must come when the window itself is closed and not the menu used;
        // close() returns false when the closing was refused.
        QVERIFY(!Frame().Client()->subWindowList().first()->close());
        // seen is not cleared between the steps, so its size counts the questions so far: 1, 2,
        // then 3.
        QCOMPARE(seen.size(), 2);
        QCOMPARE(manager->Documents().size(), std::size_t(1));

        AnswerBoxes(&seen, {QMessageBox::Discard});
        QVERIFY(Frame().Client()->subWindowList().first()->close());
        QCOMPARE(seen.size(), 3);
        QVERIFY(manager->Documents().empty());
        // Discard drops the changed seat number, so the copy still equals the example.
        QCOMPARE(ReadBytes(path), ReadBytes(kExample));
    }

    void answeringSaveWritesTheFileBeforeClosing()
    {
        const std::string path = fixture->home / "a.sav";
        fs::copy_file(kExample, path);
        Change(*manager->OpenPath(path));
        QStringList seen;
        AnswerBoxes(&seen, {QMessageBox::Save});
        Frame().Action(ui::cmd::FileClose)->trigger();
        QVERIFY(manager->Documents().empty());
        QVERIFY(ReadBytes(path).find("Legislature\tParliament\t101\r\n") != std::string::npos);
    }

    void closeAllAsksOncePerChangedDocumentAndStopsAtCancel()
    {
        for (const char* name : {"a.sav", "b.sav", "c.sav"}) {
            fs::copy_file(kExample, fixture->home / name);
            DorvakDoc* document = manager->OpenPath(fixture->home / name);
            // b stays unchanged between two changed documents, which shows that it is passed over
            // without a question.
            if (name[0] != 'b')
                Change(*document);
        }
        QStringList seen;
        AnswerBoxes(&seen, {QMessageBox::Discard, QMessageBox::Cancel});
        Frame().Action(ui::cmd::CloseAll)->trigger();
        QCOMPARE(seen, QStringList({"Dorvak Calculator: \"a.sav\" has unsaved changes. Save them before closing?",
                                    "Dorvak Calculator: \"c.sav\" has unsaved changes. Save them before closing?"}));
        // a was answered with Discard before c was cancelled, yet all three are still open:
        // nothing is closed until all the questions are answered.
        QCOMPARE(manager->Documents().size(), std::size_t(3));
        QCOMPARE(Frame().Views().size(), std::size_t(3));

        seen.clear();
        // a is asked about again, so its Discard from the cancelled round was not remembered.
        AnswerBoxes(&seen, {QMessageBox::Discard, QMessageBox::Discard});
        Frame().Action(ui::cmd::CloseAll)->trigger();
        QCOMPARE(seen.size(), 2);
        QVERIFY(manager->Documents().empty());
        QVERIFY(Frame().Views().empty());
    }

    void exitAsksAboutChangedDocuments()
    {
        fs::copy_file(kExample, fixture->home / "a.sav");
        Change(*manager->OpenPath(fixture->home / "a.sav"));
        QStringList seen;
        AnswerBoxes(&seen, {QMessageBox::Cancel});
        Frame().Action(ui::cmd::Exit)->trigger();
        QCOMPARE(seen.size(), 1);
        QVERIFY(Frame().isVisible());
        QCOMPARE(manager->Documents().size(), std::size_t(1));
        AnswerBoxes(&seen, {QMessageBox::Discard});
        Frame().Action(ui::cmd::Exit)->trigger();
        QCOMPARE(seen.size(), 2);
        QVERIFY(!Frame().isVisible());
        QVERIFY(manager->Documents().empty());
    }

    void revertToSavedReadsTheFileAgain()
    {
        const std::string path = fixture->home / "a.sav";
        fs::copy_file(kExample, path);
        DorvakDoc* document = manager->OpenPath(path);
        // The command is enabled only while there are changes to discard: off after opening, on
        // after the deletion, off again after the revert.
        QVERIFY(!Frame().Action(ui::cmd::FileRevert)->isEnabled());
        QVERIFY(document->DeleteLegislature(document->Legislatures().begin()->second, true));
        QCOMPARE(Listed(Frame()), QStringList());
        QVERIFY(Frame().Action(ui::cmd::FileRevert)->isEnabled());

        QStringList seen;
        AnswerBoxes(&seen, {QMessageBox::Cancel});
        Frame().Action(ui::cmd::FileRevert)->trigger();
        QCOMPARE(seen, QStringList({"Revert To Saved: Discard the changes to \"a.sav\" and read the file again?"}));
        QVERIFY(document->IsDirty());

        AnswerBoxes(&seen, {QMessageBox::Ok});
        Frame().Action(ui::cmd::FileRevert)->trigger();
        QCOMPARE(Listed(Frame()), QStringList({"Parliament"}));
        QVERIFY(!document->IsDirty());
        QCOMPARE(Caption(Frame()), QString("a.sav"));
        QVERIFY(!Frame().Action(ui::cmd::FileRevert)->isEnabled());

        // A revert that cannot read the file says so and keeps the changes.
        Change(*document);
        fs::remove(path);
        seen.clear();
        // Two answers: Ok to the question whether to discard, then Ok to the error box, which is
        // seen[1].
        AnswerBoxes(&seen, {QMessageBox::Ok, QMessageBox::Ok});
        Frame().Action(ui::cmd::FileRevert)->trigger();
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[1], QString::fromStdString("Error: Cannot revert: failed to open \"" + path + "\"."));
        QVERIFY(document->IsDirty());
        QCOMPARE(Listed(Frame()), QStringList({"Parliament"}));
    }

    void aFailedSaveKeepsTheDocumentDirtyAndTheOldFileWhole()
    {
        const std::string path = fixture->home / "a.sav";
        fs::copy_file(kExample, path);
        DorvakDoc* document = manager->OpenPath(path);
        Change(*document);
        // Stays in force until the function ends, so it covers both the Save and the Save As
        // below.
        SimulatedFullDisk full(20);
        QStringList seen;
        AnswerBoxes(&seen, {QMessageBox::Ok});
        Frame().Action(ui::cmd::FileSave)->trigger();
        QCOMPARE(seen.size(), 1);
        // Only the start is compared, because further text may follow the path.
        QVERIFY(seen[0].startsWith(QString::fromStdString("Error: Failed to save \"" + path + "\"")));
        QVERIFY(document->IsDirty());
        QCOMPARE(ReadBytes(path), ReadBytes(kExample));

        // Save As that fails leaves the document on its old file.
        const std::string other = fixture->home / "other.sav";
        AnswerBoxes(&seen, {QMessageBox::Ok});
        QVERIFY(!manager->SaveTo(*document, other));
        QCOMPARE(seen.size(), 2);
        QCOMPARE(document->GetPath(), path);
        QVERIFY(document->IsDirty());
        QVERIFY(!fs::exists(other));
    }

    void saveAsOntoAnotherOpenFileIsRefused()
    {
        fs::copy_file(kExample, fixture->home / "a.sav");
        DorvakDoc* a = manager->OpenPath(fixture->home / "a.sav");
        DorvakDoc* fresh = manager->NewDocument();
        QStringList seen;
        AnswerBoxes(&seen, {QMessageBox::Ok});
        QVERIFY(!manager->SaveTo(*fresh, fixture->home / "a.sav"));
        QCOMPARE(seen, QStringList({QString::fromStdString("Error: Cannot save as \"" + fixture->home / "a.sav" +
                                                           "\": that file is open in another window.")}));
        // The refused save must not give the new document the other file's path, or a later Save
        // would write over it.
        QVERIFY(fresh->GetPath().empty());
        QCOMPARE(ReadBytes(a->GetPath()), ReadBytes(kExample));
    }

    void theSimulationIsToldOfTheOpenDataFiles()
    {
        fs::copy_file(kExample, fixture->home / "a.sav");
        fs::copy_file(kExample, fixture->home / "b.sav");
        DorvakDoc* a = manager->OpenPath(fixture->home / "a.sav");
        manager->OpenPath(fixture->home / "b.sav");
        // Adds a document without a path, so that the list of open files is asked for with such a
        // document among them.
        manager->NewDocument();
        const std::vector<std::string> files = OpenDataFiles(*a->Legislatures().begin()->second);
        QVERIFY(std::count(files.begin(), files.end(), fixture->home / "b.sav") == 1);
        QVERIFY(std::count(files.begin(), files.end(), fixture->home / "a.sav") >= 1);
        // A non-empty text is the refusal: a random data file may not be written over b.sav while
        // it is open.
        QVERIFY(!RandomDataFileRefusal(fixture->home / "b.sav", *a->Legislatures().begin()->second).empty());
    }

  private:
    // Valid only between init and cleanup, while fixture is set.
    ui::MainFrame& Frame() { return fixture->Frame(); }

    std::unique_ptr<AppFixture> fixture;
    ui::DocManager* manager = nullptr;
};

// The moc include after this is needed because a class with Q_OBJECT is defined in a .cpp file.
DORVAK_UI_TEST(DocManagerTest);
#include "DocManagerTest.moc"
