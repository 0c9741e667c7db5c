// The document manager: open and save byte for byte, a file opened twice, refusals, the unsaved-changes question.
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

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
#include "ui/app/DorvakApp.h"
#include "ui/docs/DocManager.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/rules/Commands.h"
#include "ui/support/UiHarness.h"

namespace fs = std::filesystem;

namespace {

// The tests below count on what this file holds: one legislature, Parliament, with 100 seats.
// Change() makes that 101 in the saved text, and deleting the first legislature leaves an empty
// list.
const std::string kExample = DORVAK_EXAMPLES "/coalition.sav";
const std::string kOldSaved = DORVAK_TEST_DATA "/document/old-saved.sav";

// The time a data file's header names, so that a save writes the same header.
std::time_t HeaderTime(const std::string& bytes)
{
    const std::string marker = "Dorvak 5.10, ";
    const std::size_t at = bytes.find(marker);
    // Every failure gives 0, so a file without a readable header fixes the clock at the start of
    // 1970 and the byte comparison after the save fails.
    if (at == std::string::npos)
        return 0;
    // The header's names are English whatever the locale; strptime reads the locale's.
    char month[4] = {};
    std::tm parts{};
    // The weekday is read but not stored, so it does not count towards the six results. From "Tue
    // Mar 5 14:07:09 2024" month gets "Mar" and tm_year gets 2024 for now.
    if (std::sscanf(bytes.c_str() + at + marker.size(), "%*3s %3s %d %d:%d:%d %d", month, &parts.tm_mday,
                    &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &parts.tm_year) != 6)
        return 0;
    constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const std::size_t index = kMonths.find(month);
    // A match has to start on a multiple of three. "Mar" is found at 6 and gives month 2, counted
    // from 0 as tm_mon needs, while "anF" is found at 1, across two names, and is refused.
    if (index == std::string_view::npos || index % 3 != 0)
        return 0;
    parts.tm_mon = static_cast<int>(index / 3);
    // tm_year counts from 1900, so 2024 becomes 124.
    parts.tm_year -= 1900;
    // timegm takes the fields as UTC whatever TZ says, which agrees with the zone SetUp chooses
    // for the process.
    return timegm(&parts);
}

// The names in a document's view, as it lists them.
QStringList Listed(ui::MainFrame& frame)
{
    QStringList names;
    QWidget* view = frame.ActiveView()->Widget();
    // A worksheet's tree pane lists them as the plain view does.
    auto* list = qobject_cast<QTreeWidget*>(view);
    if (!list)
        list = view->findChild<QTreeWidget*>();
    // The test of list comes first in the condition, so a view without any tree gives no names
    // instead of a null access. Only top-level items are read, by their first column.
    for (int i = 0; list && i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(0);
    return names;
}

// The title as the user would see it. windowTitle() returns the "[*]" placeholder unresolved, so
// it is replaced here by hand: "a.sav[*]" becomes "a.sav*" when the widget is marked modified, and
// "a.sav" otherwise.
QString Caption(ui::MainFrame& frame)
{
    QWidget* widget = frame.ActiveView()->Widget();
    return widget->windowTitle().replace("[*]", widget->isWindowModified() ? "*" : "");
}

// Makes the smallest edit a save can show: one more seat in the first legislature. The document
// must hold at least one, since begin() is dereferenced unchecked. The field is written directly,
// so the modified mark is set by hand after it.
void Change(DorvakDoc& document)
{
    Legislature* legislature = document.Legislatures().begin()->second;
    legislature->totalSeats += 1;
    legislature->SetModified(true);
}

} // namespace

// Runs each test against an application of its own. GoogleTest builds a new object of this class
// for every test, so no document or window is carried from one to the next.
class DocManagerTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        // The C library takes up the changed TZ here, before the application starts.
        tzset();
        fixture = std::make_unique<AppFixture>();
        // Asked for only after the fixture exists, as the manager comes from the running
        // application. The pointer is borrowed and must not be used once the fixture is reset.
        manager = TheApp().DocumentManager();
    }

    void TearDown() override
    {
        // The application goes first, while the clock a test may have set is still in place. The
        // empty source then replaces it, so a fixed time does not reach the next test.
        fixture.reset();
        SetClockSource({});
    }

    ui::MainFrame& Frame() { return fixture->Frame(); }

    std::unique_ptr<AppFixture> fixture;
    ui::DocManager* manager = nullptr;
};

// A file of each kind: the example, and one of several legislatures.
struct DataFile {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::string path;
};

class DocManagerFileTest : public DocManagerTest, public ::testing::WithParamInterface<DataFile> {};

INSTANTIATE_TEST_SUITE_P(Files, DocManagerFileTest,
                         ::testing::Values(DataFile{"Example", kExample}, DataFile{"SeveralLegislatures", kOldSaved}),
                         [](const ::testing::TestParamInfo<DataFile>& info) { return info.param.name; });

TEST_P(DocManagerFileTest, OpenThenSaveAsGivesTheSameBytes)
{
    const QString file = QString::fromStdString(GetParam().path);
    // Read before the file is opened, so that the last check can tell whether opening or saving
    // elsewhere touched the source.
    const std::string original = ReadBytes(file.toStdString());
    // The clock stands still at the time in the header; with the real time the copy would differ
    // from the original there.
    SetClockSource([t = HeaderTime(original)] { return t; });
    DorvakDoc* document = manager->OpenPath(file.toStdString());
    ASSERT_TRUE(document);
    ASSERT_EQ(Caption(Frame()), QString::fromStdString(fs::path(file.toStdString()).filename().string()));
    ASSERT_FALSE(Listed(Frame()).isEmpty());
    const std::string copy = fixture->home / "copy";
    // Set up before the action is triggered, because trigger() does not return until the modal
    // dialog has closed. The same order holds for AnswerBoxes throughout.
    WhenModalShows([&](QWidget* dialog) {
        ASSERT_EQ(dialog->windowTitle(), QString("Save As"));
        TypeFileName(dialog, QString::fromStdString(copy));
    });
    Frame().Action(ui::cmd::FileSaveAs)->trigger();
    ASSERT_EQ(document->GetPath(), copy + ".sav");
    ASSERT_EQ(ReadBytes(copy + ".sav"), original);
    ASSERT_EQ(Caption(Frame()), QString("copy.sav"));
    ASSERT_EQ(ReadBytes(file.toStdString()), original);
}

TEST_F(DocManagerTest, SaveOfANewDocumentAsksForANameAndAddsSav)
{
    Frame().Action(ui::cmd::FileNew)->trigger();
    DorvakDoc* document = manager->ActiveDocument();
    ASSERT_TRUE(document);
    ASSERT_EQ(Caption(Frame()), QString("Untitled"));
    QString title;
    WhenModalShows([&](QWidget* dialog) {
        title = dialog->windowTitle();
        TypeFileName(dialog, "fresh");
    });
    // The document has no path yet, so plain Save has to go through the Save As dialog.
    Frame().Action(ui::cmd::FileSave)->trigger();
    ASSERT_EQ(title, QString("Save As"));
    // The results folder is the current folder, where the dialog starts.
    const std::string expected = fixture->home / "dorvak/fresh.sav";
    ASSERT_EQ(document->GetPath(), expected);
    // rfind with position 0 can match only at the very start, which makes this a prefix test. The
    // prefix ends before the time, as the clock is not fixed here.
    ASSERT_TRUE(ReadBytes(expected).rfind("*\r\n* Dorvak data file written by Dorvak 5.10, ", 0) == 0);
    ASSERT_FALSE(document->IsDirty());
    ASSERT_EQ(Caption(Frame()), QString("fresh.sav"));
}

TEST_F(DocManagerTest, OpeningAnOpenFileActivatesIt)
{
    fs::copy_file(kExample, fixture->home / "a.sav");
    fs::copy_file(kExample, fixture->home / "b.sav");
    fs::create_symlink(fixture->home / "a.sav", fixture->home / "link.sav");
    DorvakDoc* a = manager->OpenPath(fixture->home / "a.sav");
    DorvakDoc* b = manager->OpenPath(fixture->home / "b.sav");
    ASSERT_EQ(manager->ActiveDocument(), b);
    // The second name differs from the first in text, by "./" and by a symbolic link, yet leads to
    // the same file. Comparing the strings alone would open it twice.
    for (const std::string& again : {fixture->home / "a.sav", fixture->home / "./link.sav"}) {
        ASSERT_EQ(manager->OpenPath(again), a);
        ASSERT_EQ(manager->ActiveDocument(), a);
        ASSERT_EQ(manager->Documents().size(), std::size_t(2));
        // Puts the last view in front between the passes; were a still active, the next pass would
        // not show that opening it again activates it.
        Frame().ActivateView(Frame().Views().back());
    }
    ASSERT_EQ(Frame().Client()->subWindowList().size(), 2);
}

TEST_F(DocManagerTest, AFileThatCannotBeOpenedGetsABoxNamingItsPathAndWhy)
{
    const std::string home = fixture->home.Path();
    // The length is given because the text holds a null byte, where a plain C string would end.
    // The 16 bytes are 12 up to and including the tab, the three bytes after it and the literal's
    // own terminator.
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
        AnswerBoxes(&seen, {QMessageBox::Ok});
        ASSERT_FALSE(manager->OpenPath(c.path));
        ASSERT_EQ(seen,
                  QStringList({QString::fromStdString("Error: Cannot open \"" + c.path + "\": " + c.reason + ".")}));
        // A refused file must not leave an empty or half-read document behind, which would also
        // disturb the next case.
        ASSERT_TRUE(manager->Documents().empty());
    }
}

TEST_F(DocManagerTest, ClosingAChangedDocumentAsksAndCancelKeepsIt)
{
    const std::string path = fixture->home / "a.sav";
    fs::copy_file(kExample, path);
    DorvakDoc* document = manager->OpenPath(path);
    Change(*document);
    ASSERT_EQ(Caption(Frame()), QString("a.sav*"));
    QStringList seen;
    AnswerBoxes(&seen, {QMessageBox::Cancel});
    Frame().Action(ui::cmd::FileClose)->trigger();
    ASSERT_EQ(seen, QStringList({"Dorvak Calculator: \"a.sav\" has unsaved changes. Save them before closing?"}));
    ASSERT_EQ(manager->Documents().size(), std::size_t(1));

    // Closing the window itself must ask just as the menu command does. seen is not cleared, so
    // its size counts the questions so far: 1, 2, then 3.
    AnswerBoxes(&seen, {QMessageBox::Cancel});
    ASSERT_FALSE(Frame().Client()->subWindowList().first()->close());
    ASSERT_EQ(seen.size(), 2);
    ASSERT_EQ(manager->Documents().size(), std::size_t(1));

    AnswerBoxes(&seen, {QMessageBox::Discard});
    ASSERT_TRUE(Frame().Client()->subWindowList().first()->close());
    ASSERT_EQ(seen.size(), 3);
    ASSERT_TRUE(manager->Documents().empty());
    // Discard closes without writing, so the file still equals the example.
    ASSERT_EQ(ReadBytes(path), ReadBytes(kExample));
}

TEST_F(DocManagerTest, AnsweringSaveWritesTheFileBeforeClosing)
{
    const std::string path = fixture->home / "a.sav";
    fs::copy_file(kExample, path);
    Change(*manager->OpenPath(path));
    QStringList seen;
    AnswerBoxes(&seen, {QMessageBox::Save});
    Frame().Action(ui::cmd::FileClose)->trigger();
    ASSERT_TRUE(manager->Documents().empty());
    // The 100 seats of the example plus the one added by Change().
    ASSERT_TRUE(ReadBytes(path).find("Legislature\tParliament\t101\r\n") != std::string::npos);
}

TEST_F(DocManagerTest, CloseAllAsksOncePerChangedDocumentAndStopsAtCancel)
{
    for (const char* name : {"a.sav", "b.sav", "c.sav"}) {
        fs::copy_file(kExample, fixture->home / name);
        DorvakDoc* document = manager->OpenPath(fixture->home / name);
        // b stays unchanged, so its name must not turn up among the questions.
        if (name[0] != 'b')
            Change(*document);
    }
    QStringList seen;
    AnswerBoxes(&seen, {QMessageBox::Discard, QMessageBox::Cancel});
    Frame().Action(ui::cmd::CloseAll)->trigger();
    ASSERT_EQ(seen, QStringList({"Dorvak Calculator: \"a.sav\" has unsaved changes. Save them before closing?",
                                 "Dorvak Calculator: \"c.sav\" has unsaved changes. Save them before closing?"}));
    // All three remain, even a, which was answered with Discard before c was cancelled. So no
    // document may be closed until every question has been answered.
    ASSERT_EQ(manager->Documents().size(), std::size_t(3));
    ASSERT_EQ(Frame().Views().size(), std::size_t(3));

    seen.clear();
    // Two answers are needed again: the earlier Discard for a does not outlive the cancelled
    // command.
    AnswerBoxes(&seen, {QMessageBox::Discard, QMessageBox::Discard});
    Frame().Action(ui::cmd::CloseAll)->trigger();
    ASSERT_EQ(seen.size(), 2);
    ASSERT_TRUE(manager->Documents().empty());
    ASSERT_TRUE(Frame().Views().empty());
}

TEST_F(DocManagerTest, ExitAsksAboutChangedDocuments)
{
    fs::copy_file(kExample, fixture->home / "a.sav");
    Change(*manager->OpenPath(fixture->home / "a.sav"));
    QStringList seen;
    AnswerBoxes(&seen, {QMessageBox::Cancel});
    Frame().Action(ui::cmd::Exit)->trigger();
    ASSERT_EQ(seen.size(), 1);
    // Triggering Exit returns to the test, so a cancelled exit shows as a window still visible
    // with its document open.
    ASSERT_TRUE(Frame().isVisible());
    ASSERT_EQ(manager->Documents().size(), std::size_t(1));
    AnswerBoxes(&seen, {QMessageBox::Discard});
    Frame().Action(ui::cmd::Exit)->trigger();
    ASSERT_EQ(seen.size(), 2);
    ASSERT_FALSE(Frame().isVisible());
    ASSERT_TRUE(manager->Documents().empty());
}

TEST_F(DocManagerTest, RevertToSavedReadsTheFileAgain)
{
    const std::string path = fixture->home / "a.sav";
    fs::copy_file(kExample, path);
    DorvakDoc* document = manager->OpenPath(path);
    ASSERT_FALSE(Frame().Action(ui::cmd::FileRevert)->isEnabled());
    // Deleting the only legislature gives a change that the list shows, so the revert can be seen
    // to bring the content back and not just clear the mark.
    ASSERT_TRUE(document->DeleteLegislature(document->Legislatures().begin()->second, true));
    ASSERT_EQ(Listed(Frame()), QStringList());
    ASSERT_TRUE(Frame().Action(ui::cmd::FileRevert)->isEnabled());

    QStringList seen;
    AnswerBoxes(&seen, {QMessageBox::Cancel});
    Frame().Action(ui::cmd::FileRevert)->trigger();
    ASSERT_EQ(seen, QStringList({"Revert To Saved: Discard the changes to \"a.sav\" and read the file again?"}));
    ASSERT_TRUE(document->IsDirty());

    AnswerBoxes(&seen, {QMessageBox::Ok});
    Frame().Action(ui::cmd::FileRevert)->trigger();
    ASSERT_EQ(Listed(Frame()), QStringList({"Parliament"}));
    ASSERT_FALSE(document->IsDirty());
    ASSERT_EQ(Caption(Frame()), QString("a.sav"));
    ASSERT_FALSE(Frame().Action(ui::cmd::FileRevert)->isEnabled());

    // A revert that cannot read the file says so and keeps the changes.
    Change(*document);
    fs::remove(path);
    seen.clear();
    // The first answer confirms the revert, the second closes the error box that follows it.
    AnswerBoxes(&seen, {QMessageBox::Ok, QMessageBox::Ok});
    Frame().Action(ui::cmd::FileRevert)->trigger();
    ASSERT_EQ(seen.size(), 2);
    ASSERT_EQ(seen[1], QString::fromStdString("Error: Cannot revert: failed to open \"" + path + "\"."));
    ASSERT_TRUE(document->IsDirty());
    // The document must not be emptied before the file has been read, or the failure would lose
    // its content.
    ASSERT_EQ(Listed(Frame()), QStringList({"Parliament"}));
}

TEST_F(DocManagerTest, AFailedSaveKeepsTheDocumentDirtyAndTheOldFileWhole)
{
    const std::string path = fixture->home / "a.sav";
    fs::copy_file(kExample, path);
    DorvakDoc* document = manager->OpenPath(path);
    Change(*document);
    // Stays in scope to the end of the test, so both the Save and the Save As below run into it.
    SimulatedFullDisk full(20);
    QStringList seen;
    AnswerBoxes(&seen, {QMessageBox::Ok});
    Frame().Action(ui::cmd::FileSave)->trigger();
    ASSERT_EQ(seen.size(), 1);
    ASSERT_TRUE(seen[0].startsWith(QString::fromStdString("Error: Failed to save \"" + path + "\"")));
    ASSERT_TRUE(document->IsDirty());
    // Writing straight into the file would have damaged it by the time the failure came; every old
    // byte has to be there.
    ASSERT_EQ(ReadBytes(path), ReadBytes(kExample));

    // Save As that fails leaves the document on its old file.
    const std::string other = fixture->home / "other.sav";
    AnswerBoxes(&seen, {QMessageBox::Ok});
    ASSERT_FALSE(manager->SaveTo(*document, other));
    ASSERT_EQ(seen.size(), 2);
    ASSERT_EQ(document->GetPath(), path);
    ASSERT_TRUE(document->IsDirty());
    // Not even a partial file may remain under the new name.
    ASSERT_FALSE(fs::exists(other));
}

TEST_F(DocManagerTest, SaveAsOntoAnotherOpenFileIsRefused)
{
    fs::copy_file(kExample, fixture->home / "a.sav");
    DorvakDoc* a = manager->OpenPath(fixture->home / "a.sav");
    DorvakDoc* fresh = manager->NewDocument();
    QStringList seen;
    AnswerBoxes(&seen, {QMessageBox::Ok});
    ASSERT_FALSE(manager->SaveTo(*fresh, fixture->home / "a.sav"));
    // The / binds tighter than the +, so the path is joined before the message is put together.
    ASSERT_EQ(seen, QStringList({QString::fromStdString("Error: Cannot save as \"" + fixture->home / "a.sav" +
                                                        "\": that file is open in another window.")}));
    ASSERT_TRUE(fresh->GetPath().empty());
    ASSERT_EQ(ReadBytes(a->GetPath()), ReadBytes(kExample));
}

TEST_F(DocManagerTest, TheSimulationIsToldOfTheOpenDataFiles)
{
    fs::copy_file(kExample, fixture->home / "a.sav");
    fs::copy_file(kExample, fixture->home / "b.sav");
    DorvakDoc* a = manager->OpenPath(fixture->home / "a.sav");
    manager->OpenPath(fixture->home / "b.sav");
    manager->NewDocument();
    const std::vector<std::string> files = OpenDataFiles(*a->Legislatures().begin()->second);
    ASSERT_TRUE(std::count(files.begin(), files.end(), fixture->home / "b.sav") == 1);
    // The legislature asked about comes from a.sav itself, so that file may be listed more than
    // once, while b.sav must appear exactly once.
    ASSERT_TRUE(std::count(files.begin(), files.end(), fixture->home / "a.sav") >= 1);
    // The refusal is a text, and an empty one would mean that the file may be used. b.sav is open
    // in another window, so there must be a reason.
    ASSERT_FALSE(RandomDataFileRefusal(fixture->home / "b.sav", *a->Legislatures().begin()->second).empty());
}
