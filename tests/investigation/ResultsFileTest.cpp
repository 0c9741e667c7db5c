// The results file: its name and folder, recording and counting, write failures and the editor.
#include <filesystem>

#include "common/SafeFile.h"
#include "investigation/All_Investigation.h"
#include "investigation/InvestigationFixture.h"
#include "platform/FileSystemSpace.h"
#include "support/HostileFiles.h"

namespace {

// Drives Investigation::Results directly and through whole All_Investigation runs, and checks what
// ends up on disk and what the user is told. A test builds a small legislature, sets the
// preferences it needs, runs, and then compares the file's bytes, the folder listing and the log
// that services keeps of boxes, dialogs and notifications. That log grows through a test, so a
// test that checks only its later part clears it first. Dialog answers and simulated disk
// conditions have to be in place before Investigate is called.
struct NameCase {
    const char* legislature;
    const char* file;
};

} // namespace

TEST(ResultsFileName, FirstEightCharactersMadeSafe)
{
    // The limit counts characters, not bytes: the eight Greek letters kept take sixteen bytes.
    // Slashes, backslashes and control characters each become one underscore, also U+0085 with its
    // two bytes, while spaces, semicolons and dollar signs stay. In "tab\there\n" the tab is the
    // fourth character and the newline the ninth, so only the tab shows. Bytes that are not UTF-8
    // count as one character each. The last literals are split because a hex escape would
    // otherwise swallow the letters after it.
    const NameCase cases[] = {
        {"", "noname.dvk"},
        {"Congress", "Congress.dvk"},
        {"Congress2", "Congress.dvk"},
        {"Dail", "Dail.dvk"},
        {"a;b $(x)", "a;b $(x).dvk"},
        {"../../etc/passwd", ".._.._et.dvk"},
        {"a\\b/c", "a_b_c.dvk"},
        {"tab\there\n", "tab_here.dvk"},
        {"\x7f", "_.dvk"},
        {".", "noname.dvk"},
        {"..", "noname.dvk"},
        {"...", "....dvk"},
        {"Ελληνική Βουλή", "Ελληνική.dvk"},
        {"Sejm\xc2\x85X", "Sejm_X.dvk"},
        {"\xff\xfe"
         "abcdefgh",
         "\xff\xfe"
         "abcdef.dvk"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(Investigation::Results::FileName(c.legislature), c.file) << "name: " << c.legislature;
}

class ResultsFileTest : public InvestigationTest {};

TEST_F(ResultsFileTest, OpenJoinsTheFolderWithOneSlashAndEmptiesTheFile)
{
    TestLegislature legislature(services, "Congress2", 100);
    // Content from before, so that the empty text below proves that Open truncates the file.
    TempFolder::WriteBytes(folder / "Congress.dvk", "old content");
    Investigation::Results results(legislature.get(), true);
    // The folder ends in a slash here and has none for the second object; both must give the same
    // path.
    SetPreference("Program", "DataFilePath", folder.Path() + "/");
    ASSERT_TRUE(results.Open());
    EXPECT_EQ(results.path, folder / "Congress.dvk");
    EXPECT_EQ(ResultsText("Congress.dvk"), "");

    Investigation::Results again(legislature.get(), true);
    SetPreference("Program", "DataFilePath", folder.Path());
    ASSERT_TRUE(again.Open());
    EXPECT_EQ(again.path, folder / "Congress.dvk");
    EXPECT_TRUE(services.log.empty());
}

TEST_F(ResultsFileTest, WithoutWritingNothingIsOpenedButEverythingIsCounted)
{
    TestLegislature legislature(services, "Quiet", 100);
    BuildThreeParties(legislature);
    // The last argument turns writing off: Open still succeeds, but it leaves the path empty.
    Investigation::Results results(legislature.get(), false);
    EXPECT_TRUE(results.Open());
    EXPECT_TRUE(results.path.empty());
    Dorvak empty(legislature.MakeCabinet({{"Finance", "Liberal"}, {"Interior", "Liberal"}}));
    Dorvak three(empty.reference);
    for (int i = 0; i < 3; ++i)
        three.push_back(DvkPoint(empty.reference));
    // Record returns the number of points in the Dorvak, and that number decides which of the two
    // counters goes up: 0 points count as empty, 3 as non-empty.
    EXPECT_EQ(results.Record(&empty), 0);
    EXPECT_EQ(results.Record(&three), 3);
    EXPECT_EQ(results.emptyCount, 1);
    EXPECT_EQ(results.nonEmptyCount, 1);
    EXPECT_EQ(folder.Listing(), "");
}

TEST_F(ResultsFileTest, AFolderThatIsMissingFailsTheSetUpWithBothBoxes)
{
    TestLegislature legislature(services, "Congress", 100);
    BuildThreeParties(legislature);
    // The folder itself exists but "missing" in it does not, and the run must not create it.
    SetPreference("Program", "DataFilePath", folder / "missing");
    All_Investigation investigation(legislature.get(), true, true);
    EXPECT_FALSE(investigation.Investigate());
    // The whole log is compared, so the box with the reason must come first, the general one
    // second, and nothing else may be logged.
    EXPECT_EQ(services.LogText(), "box [Error] Failed to open results file.\n\"" + (folder / "missing/Congress.dvk") +
                                      "\": its folder does not exist.\n"
                                      "box [Error] Investigation setup failed.\n");
    EXPECT_EQ(investigation.results->stream, nullptr);
}

TEST_F(ResultsFileTest, AResultsNameThatIsALinkOrNoRegularFileOrASecondNameIsNotOpened)
{
    // Eight characters or fewer, so the file name is the legislature's name unchanged and the
    // hostile entry can be planted at exactly that path.
    TestLegislature legislature(services, "Shared", 100);
    BuildThreeParties(legislature);
    const std::string results = folder / "Shared.dvk";
    const std::string other = folder / "other.txt";
    TempFolder::WriteBytes(other, "not yours");
    for (const HostileFile& hostile : HostileFiles()) {
        // Clears the entry planted in the round before, whatever its kind; remove_all also accepts
        // a directory or a path that does not exist.
        std::filesystem::remove_all(results);
        hostile.plant(results, other);
        services.log.clear();
        All_Investigation investigation(legislature.get(), true, true);
        EXPECT_FALSE(investigation.Investigate());
        EXPECT_EQ(services.LogText(), "box [Error] Failed to open results file.\n\"" + results + "\": " + hostile.why +
                                          ".\n"
                                          "box [Error] Investigation setup failed.\n");
    }
    // Refusing is not enough: the neighbouring file must keep its bytes, and no file may have been
    // created under the ".missing" name.
    EXPECT_EQ(TempFolder::ReadBytes(other), "not yours");
    EXPECT_FALSE(std::filesystem::exists(other + ".missing"));
}

TEST_F(ResultsFileTest, AWriteErrorEndsTheRunWithoutSummary)
{
    TestLegislature legislature(services, "Full", 100);
    BuildThreeParties(legislature);
    // The file opens; every write to it fails.
    const SimulatedFullDisk disk(0);
    // The answer is prepared although no dialog is expected, so a summary shown by mistake would
    // turn up in the log as a dialog line.
    services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
    All_Investigation investigation(legislature.get(), false, true);
    EXPECT_FALSE(investigation.Investigate());
    // The first report fails; nothing more is written, and no summary follows.
    EXPECT_EQ(services.LinesStartingWith("box"),
              (std::vector<std::string>{"box [Error] Failed to write results file.\n\"" + (folder / "Full.dvk") +
                                            "\": No space left on device.",
                                        "box [Error] Investigation failed to complete."}));
    EXPECT_TRUE(services.LinesStartingWith("dialog").empty());
    // A failed run does not open the editor on its incomplete file either.
    EXPECT_TRUE(services.started.empty());
    EXPECT_EQ(services.LinesStartingWith("notify").size(), 1u);
}

// The free space is read before the first report; with room for part of the
// reports the run stops at the first that does not fit, which is not written.
TEST_F(ResultsFileTest, ARunStopsBeforeTheDiskFillsUpAndKeepsTheReportsWrittenSoFar)
{
    TestLegislature legislature(services, "Tight", 100);
    BuildThreeParties(legislature);
    services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
    {
        // A first run with enough room gives the full text to measure against. Its block ends
        // before the file is read, so the investigation is already destroyed by then.
        All_Investigation investigation(legislature.get(), false, true);
        ASSERT_TRUE(investigation.Investigate());
    }
    const std::string whole = ResultsText("Tight.dvk");
    // 100 GiB, or 107,374,182,400 bytes; the shift is done in 64 bits because the value does not
    // fit into 32.
    const std::uint64_t size = std::uint64_t{100} << 30;
    // Free space is the reserve for a disk of this size plus half of the full text, so some
    // reports fit and the rest would eat into the reserve.
    const LowDiskSpace space(SpaceReserve::KeptFree(size) + whole.size() / 2, size);
    services.log.clear();
    services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
    All_Investigation investigation(legislature.get(), false, true);
    EXPECT_FALSE(investigation.Investigate());
    EXPECT_EQ(services.LinesStartingWith("box"),
              (std::vector<std::string>{"box [Error] Failed to write results file.\n\"" + (folder / "Tight.dvk") +
                                            "\": stopped to keep the disk from filling up, 1.0 GB left.",
                                        "box [Error] Investigation failed to complete."}));
    EXPECT_TRUE(services.LinesStartingWith("dialog").empty());
    const std::string kept = ResultsText("Tight.dvk");
    EXPECT_FALSE(kept.empty());
    // No more than the room above the reserve may have been used, and what was written must be an
    // unchanged beginning of the full text.
    EXPECT_LE(kept.size(), whole.size() / 2);
    EXPECT_EQ(whole.compare(0, kept.size(), kept), 0) << "the reports before the stop, whole";
    // Each report ends with an empty line.
    EXPECT_EQ(kept.substr(kept.size() - 4), "\r\n\r\n") << "the stop falls between two reports";
}

TEST_F(ResultsFileTest, TheEditorGetsThePathAsOneArgumentAndNoShell)
{
    TestLegislature legislature(services, "a;b $(x)", 100);
    BuildThreeParties(legislature);
    // The quotes keep "/opt/my editor" together as the program, and --new becomes an argument of
    // its own.
    SetPreference("Program", "ResultsEditorString", "\"/opt/my editor\" --new");
    services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
    All_Investigation investigation(legislature.get(), false, true);
    EXPECT_TRUE(investigation.Investigate());
    EXPECT_EQ(folder.Listing(), "a;b $(x).dvk");
    ASSERT_EQ(services.started.size(), 1u);
    // The path comes last as a single element, though it contains a space, a semicolon and $(x);
    // nothing splits or expands it.
    EXPECT_EQ(services.started[0], (std::vector<std::string>{"/opt/my editor", "--new", folder / "a;b $(x).dvk"}));
    EXPECT_TRUE(services.LinesStartingWith("box").empty());
}

TEST_F(ResultsFileTest, AnEditorThatCannotBeStartedGetsAWarning)
{
    TestLegislature legislature(services, "Congress", 100);
    BuildThreeParties(legislature);
    Investigation::Results results(legislature.get(), true);
    ASSERT_TRUE(results.Open());

    services.startSucceeds = false;
    // The result is true even though the start fails: a missing editor costs a warning, not the
    // run.
    EXPECT_TRUE(results.ShowInEditor());
    // A setting of blanks names no program, so no start line is logged for it; the warning quotes
    // the blanks as they were set.
    SetPreference("Program", "ResultsEditorString", "  ");
    EXPECT_TRUE(results.ShowInEditor());
    EXPECT_EQ(services.LogText(), "start xdg-open | " + (folder / "Congress.dvk") +
                                      "\n"
                                      "box [Warning] Cannot start the results editor \"xdg-open\".\n"
                                      "box [Warning] Cannot start the results editor \"  \".\n");
}

// The old file goes and a new one takes its place: the same empty file for
// the user, with the mode the user gave it.
TEST_F(ResultsFileTest, ASecondRunOntoAnExistingFileGivesTheSameFile)
{
    TestLegislature legislature(services, "Again", 100);
    BuildThreeParties(legislature);
    const std::string path = folder / "Again.dvk";
    std::string first;
    for (int run = 0; run < 2; ++run) {
        services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
        All_Investigation investigation(legislature.get(), false, true);
        EXPECT_TRUE(investigation.Investigate());
        if (run == 0) {
            first = ResultsText("Again.dvk");
            // The mode changes between the runs, to read and write for the owner and read for the
            // group; the second run has to carry it over to its new file.
            std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_write |
                                                   std::filesystem::perms::group_read);
        }
    }
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(ResultsText("Again.dvk"), first);
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);
    // One name in the folder: replacing the file leaves no temporary or backup file behind.
    EXPECT_EQ(folder.Listing(), "Again.dvk");
    EXPECT_TRUE(services.LinesStartingWith("box").empty());
}

TEST_F(ResultsFileTest, ASecondInvestigationReplacesTheFirstOnesReports)
{
    TestLegislature legislature(services, "Twice", 100);
    BuildThreeParties(legislature);
    {
        All_Investigation first(legislature.get(), false, true);
        EXPECT_TRUE(first.Investigate());
    }
    const std::string full = ResultsText("Twice.dvk");
    // The empty party set is contained in every cabinet, so excluding it rules them all out and
    // the second run has nothing to report.
    legislature->excludedPartySets.insert(partySet());
    {
        All_Investigation second(legislature.get(), false, true);
        EXPECT_TRUE(second.Investigate());
    }
    EXPECT_FALSE(full.empty());
    // An empty file shows that the second run neither appended to the first one's reports nor left
    // them standing.
    EXPECT_EQ(ResultsText("Twice.dvk"), "");
}
