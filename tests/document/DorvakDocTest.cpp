// The document's legislature operations, saving that replaces the file whole or not at all, and revert.
#include <filesystem>

#include <sys/stat.h>

#include "document/DocumentDump.h"
#include "document/DocumentTestSupport.h"
#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "support/RecordingView.h"
#include "support/TempFolder.h"

namespace {

// Takes a DorvakDoc through adding, renaming, deleting, opening, saving, reverting and closing,
// and checks its state, its file and what it tells its views. Views and message boxes write to one
// shared log that is compared as exact text, so the number and order of events count. Several
// tests attach the view after the setup to keep the setup's events out of the log. In kSmallFile
// dimension Y follows party P, so reading it has to add a locus to a party that already exists.
const std::string kSmallFile = "Legislature\tA\t10\r\nLimits\t0\t10\r\nDimension\tX\r\nPortfolio\tF\tX\r\n"
                               "Party\tP\t10\tX(0.5,0.5)\r\nDimension\tY\r\n";

// A view that may refuse a revert, and logs that it was asked and that the revert was over.
class RevertView : public RecordingView, public RevertibleView {
  public:
    RevertView(ScriptedServices& log, bool accept) : RecordingView(log, "view"), accept(accept), services(log) {}
    // Logs the question before answering it, so a refused revert leaves a trace too. Returning
    // false refuses; clear tells emptying from rereading.
    bool VnRevert(bool clear) override
    {
        services.Record(std::string("revert ") + (clear ? "clear" : "reread") + (accept ? "" : " refused"));
        return accept;
    }
    void VnReverted() override { services.Record("reverted"); }

  private:
    bool accept;
    ScriptedServices& services;
};

} // namespace

class DorvakDocument : public DocumentTest {
  protected:
    // googletest builds a new fixture object for each test, so no test sees another's files.
    TempFolder folder;
};

TEST_F(DorvakDocument, AddKeepsTheFirstOfANameAndMakesTheAddedOneCurrent)
{
    DorvakDoc doc;
    RecordingView view(log, "view");
    // Declared after the document and the view, so it is destroyed before both of them.
    const ViewAttachment attached1 = doc.AttachView(&view);
    auto* first = new Legislature("L", &doc);
    EXPECT_TRUE(doc.AddLegislature(first, true));
    EXPECT_TRUE(doc.IsDirty());
    EXPECT_TRUE(doc.IsOpen());
    // A local will do because the document is expected to refuse it; the name L is already taken.
    Legislature second("L", &doc);
    EXPECT_FALSE(doc.AddLegislature(&second, true));
    EXPECT_EQ(doc.Legislatures().at("L"), first);
    EXPECT_EQ(doc.CurrentLegislature(), first);
    EXPECT_TRUE(doc.AddLegislature(new Legislature("M", &doc), false));
    // One line for three calls: the refused add sends nothing, and neither does the add of M,
    // whose flag is false.
    EXPECT_EQ(log.LogText(), "notify view 101 Legislature L\n");
}

TEST_F(DorvakDocument, ClearAnnouncesEachInNameOrderAndKeepsThemAlive)
{
    DorvakDoc doc;
    auto* b = new Legislature("B", &doc);
    auto* a = new Legislature("A", &doc);
    // B goes in before A, so the A-then-B order in the log comes from the names and not from the
    // order of adding.
    doc.AddLegislature(b, false);
    doc.AddLegislature(a, false);
    // Adding marked the document dirty; with the mark removed, the check below shows that Clear
    // does not set it again.
    doc.SetDirty(false);
    RecordingView view(log, "view");
    const ViewAttachment attached2 = doc.AttachView(&view);
    EXPECT_TRUE(doc.Clear());
    EXPECT_EQ(log.LogText(), "notify view 102 Legislature A\nnotify view 102 Legislature B\n");
    EXPECT_FALSE(doc.IsOpen());
    EXPECT_FALSE(doc.IsDirty());
    // Clear leaves the current legislature as it was, here A, the last one added. Reading both
    // names afterwards relies on the document keeping cleared objects alive.
    EXPECT_EQ(doc.CurrentLegislature(), a);
    EXPECT_EQ(a->Name() + b->Name(), "AB");
}

TEST_F(DorvakDocument, DeleteRefusesAMasterAndAnyLegislatureItDoesNotHold)
{
    DorvakDoc doc;
    auto* held = new Legislature("L", &doc);
    doc.AddLegislature(held, false);
    // Same name, different object: the document compares the object itself, so a matching name is
    // not enough to delete.
    Legislature namesake("L", &doc);
    EXPECT_FALSE(doc.DeleteLegislature(&namesake, true));
    Legislature stranger("S", &doc);
    EXPECT_FALSE(doc.DeleteLegislature(&stranger, true));
    held->SetMaster(true);
    EXPECT_FALSE(doc.DeleteLegislature(held, true));
    EXPECT_FALSE(doc.RenameLegislature(held, "New"));
    EXPECT_EQ(log.LogText(), "box [Program Error] Legislature object mismatch\n"
                             "box [Program Error] Legislature object mismatch\n"
                             "box [Error] Cannot delete master legislature\n"
                             "box [Error] Cannot delete master legislature\n");
    EXPECT_EQ(doc.Legislatures().at("L"), held);

    held->SetMaster(false);
    doc.SetDirty(false);
    RecordingView view(log, "view");
    const ViewAttachment attached3 = doc.AttachView(&view);
    // Drops the four boxes checked above, so that the next comparison sees the deletion alone.
    log.log.clear();
    EXPECT_TRUE(doc.DeleteLegislature(held, true));
    EXPECT_EQ(log.LogText(), "notify view 102 Legislature L\n");
    EXPECT_TRUE(doc.IsDirty());
    // Unlike Clear, deleting the current legislature resets the pointer to null.
    EXPECT_EQ(doc.CurrentLegislature(), nullptr);
    EXPECT_EQ(held->Name(), "L"); // kept alive by the document
}

TEST_F(DorvakDocument, RenameReKeysOrRefusesAnotherLegislaturesName)
{
    DorvakDoc doc;
    auto* a = new Legislature("A", &doc);
    auto* b = new Legislature("B", &doc);
    doc.AddLegislature(a, false);
    doc.AddLegislature(b, false);
    RecordingView view(log, "view");
    const ViewAttachment attached4 = doc.AttachView(&view);
    // B belongs to another legislature, so nothing changes, and the log below shows neither a box
    // nor a notification for it.
    EXPECT_FALSE(doc.RenameLegislature(a, "B"));
    EXPECT_EQ(a->Name() + b->Name(), "AB");
    // Taking its own name again is no clash: the call succeeds and still notifies.
    EXPECT_TRUE(doc.RenameLegislature(a, "A"));
    EXPECT_TRUE(doc.RenameLegislature(a, "C"));
    EXPECT_EQ(doc.Legislatures().size(), 2u);
    EXPECT_EQ(doc.Legislatures().at("C"), a);
    // B was added last, so it is the successful rename that made this one current.
    EXPECT_EQ(doc.CurrentLegislature(), a);
    EXPECT_EQ(log.LogText(), "notify view 103 Legislature A\nnotify view 103 Legislature C\n");
}

TEST_F(DorvakDocument, CommitWritesOnlyWhenDirtyOrForcedAndThenMarksSaved)
{
    const std::string path = folder / "doc.sav";
    DorvakDoc doc;
    EXPECT_FALSE(doc.Open(path)); // no such file yet; the path is taken all the same
    EXPECT_EQ(doc.GetPath(), path);
    // A clean document has nothing to save, so Commit reports success without creating the file.
    // Forced, it writes even an empty document, which is the header alone.
    EXPECT_TRUE(doc.Commit(false));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(doc.Commit(true));
    EXPECT_EQ(TempFolder::ReadBytes(path),
              "*\r\n* Dorvak data file written by Dorvak 5.10, Tue Dec 15 11:35:00 2026\r\n*\r\n");
    doc.AddLegislature(new Legislature("Z", &doc), false);
    doc.AddLegislature(new Legislature("A", &doc), false);
    // Adding with a false flag still makes the document dirty, so this save needs no forcing.
    EXPECT_TRUE(doc.Commit(false));
    EXPECT_FALSE(doc.IsDirty());
    const std::string saved = TempFolder::ReadBytes(path);
    EXPECT_LT(saved.find("Legislature\tA\t0"), saved.find("Legislature\tZ\t0"));
    EXPECT_EQ(saved, SavedText(doc));
    // Nothing but the data file is left in the folder, so no temporary file outlives a good save.
    EXPECT_EQ(folder.Listing(), "doc.sav");
    EXPECT_EQ(log.LogText(), "");
}

TEST_F(DorvakDocument, AFailedSaveKeepsTheOldFileWholeAndTheDocumentDirty)
{
    const std::string path = folder / "doc.sav";
    TempFolder::WriteBytes(path, kSmallFile);
    DorvakDoc doc;
    ASSERT_TRUE(doc.Open(path));
    doc.AddLegislature(new Legislature("B", &doc), false);
    {
        // The disk fills up part way through the file.
        SimulatedFullDisk disk(40);
        // The full disk lasts until the end of this block; the saves further down run without it.
        EXPECT_FALSE(doc.Commit(false));
    }
    EXPECT_TRUE(doc.IsDirty());
    // The old bytes are still there, and the listing shows that the failed attempt left no partial
    // file beside them.
    EXPECT_EQ(TempFolder::ReadBytes(path), kSmallFile);
    EXPECT_EQ(folder.Listing(), "doc.sav");
    EXPECT_EQ(log.LogText(), "box [Error] Failed to save \"" + path +
                                 "\": cannot write: No space left on device. The file was left as it was.\n");

    // A folder that cannot be written into (root writes anywhere, so: a folder that is a file).
    log.log.clear();
    doc.SetPath(path + "/inside.sav");
    EXPECT_FALSE(doc.Commit(true));
    EXPECT_TRUE(doc.IsDirty());
    EXPECT_EQ(TempFolder::ReadBytes(path), kSmallFile);
    // Must stop the test if it fails, because log[0] is read next.
    ASSERT_EQ(log.log.size(), 1u);
    // rfind from position 0 tests the beginning alone, which leaves the rest of the message open.
    EXPECT_EQ(
        log.log[0].rfind("box [Error] Failed to save \"" + path + "/inside.sav\": cannot create a temporary file", 0),
        0u)
        << log.log[0];

    // Once the disk has room again, the same document saves.
    doc.SetPath(path);
    // The failed saves left the dirty mark set, so an unforced Commit is enough to write the file.
    EXPECT_TRUE(doc.Commit(false));
    EXPECT_FALSE(doc.IsDirty());
    EXPECT_NE(TempFolder::ReadBytes(path).find("Legislature\tB\t0"), std::string::npos);
}

// A save onto a link that names nothing makes the file it names and keeps the
// link; one onto a named pipe or links in a loop is refused with a box naming
// it, nothing is replaced and the document stays dirty.
TEST_F(DorvakDocument, ASaveFollowsALinkToAFileYetToBeMadeAndRefusesWhatIsNoRegularFile)
{
    const std::string link = folder / "link.sav";
    std::filesystem::create_symlink("made.sav", link);
    DorvakDoc doc;
    doc.SetPath(link);
    doc.AddLegislature(new Legislature("A", &doc), false);
    ASSERT_TRUE(doc.Commit(false));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempFolder::ReadBytes(folder / "made.sav"), SavedText(doc));
    EXPECT_EQ(log.LogText(), "");

    const std::string pipe = folder / "pipe.sav";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink("loop.sav", folder / "loop.sav");
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {pipe, "it is a named pipe, not a regular file"},
        {folder / "loop.sav", "its symbolic links lead round in a loop"},
    };
    for (const auto& c : cases) {
        log.log.clear();
        doc.SetPath(c.path);
        doc.SetDirty(true);
        EXPECT_FALSE(doc.Commit(false)) << c.path;
        EXPECT_TRUE(doc.IsDirty()) << c.path;
        EXPECT_EQ(log.LogText(), "box [Error] Failed to save \"" + c.path + "\": cannot replace it: " + c.why +
                                     ". The file was left as it was.\n");
    }
    EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(folder.Listing(), "link.sav loop.sav made.sav pipe.sav");
}

TEST_F(DorvakDocument, OpenReplacesTheLegislaturesOrChangesNothingWhenTheFileCannotBeRead)
{
    const std::string path = folder / "doc.sav";
    TempFolder::WriteBytes(path, kSmallFile);
    DorvakDoc doc;
    ASSERT_TRUE(doc.Open(path));
    EXPECT_FALSE(doc.IsDirty());
    Legislature* a = doc.Legislatures().at("A");
    RecordingView view(log, "view");
    const ViewAttachment attached5 = doc.AttachView(&view);
    EXPECT_FALSE(doc.Open(folder / "missing.sav"));
    // A folder cannot be read as a data file and fails like a missing one. Neither failure shows a
    // box, as the log further down proves.
    EXPECT_FALSE(doc.Open(folder.Path()));
    // The same pointer, so the legislature was not even replaced by an equal one.
    EXPECT_EQ(doc.Legislatures().at("A"), a);
    TempFolder::WriteBytes(folder / "empty.sav", "");
    // An empty file is a valid document without legislatures, so the open succeeds and the old
    // legislature is announced as removed.
    EXPECT_TRUE(doc.Open(folder / "empty.sav"));
    EXPECT_FALSE(doc.IsOpen());
    EXPECT_EQ(log.LogText(), "notify view 102 Legislature A\n");
    // The replaced legislature is still alive and still holds X and Y.
    EXPECT_EQ(a->dimensions.size(), 2u);

    // A new document without a file opens empty and unchanged.
    DorvakDoc fresh;
    fresh.SetDirty(true);
    EXPECT_TRUE(fresh.Open());
    EXPECT_FALSE(fresh.IsDirty());
}

TEST_F(DorvakDocument, RevertEmptiesAndRereadsWithEveryNotificationToTheViews)
{
    const std::string path = folder / "doc.sav";
    TempFolder::WriteBytes(path, kSmallFile);
    DorvakDoc doc;
    ASSERT_TRUE(doc.Open(path));
    Legislature* before = doc.Legislatures().at("A");
    RevertView view(log, true);
    const ViewAttachment attached6 = doc.AttachView(&view);
    // A change made in memory alone; the file keeps its 10 seats, so a reread must bring 10 back.
    before->totalSeats = 99;
    before->SetModified(true);
    EXPECT_TRUE(doc.Revert(false));
    EXPECT_FALSE(doc.IsDirty());
    // The view is asked first, then the old legislature goes and the new one arrives. After that
    // the events follow the file: the portfolio's dimension is announced before the portfolio
    // itself, and Dimension Y brings a locus for the party read before it.
    EXPECT_EQ(log.LogText(), "revert reread\n"
                             "notify view 102 Legislature A\n"
                             "notify view 101 Legislature A\n"
                             "notify view 103 Legislature A\n"
                             "notify view 103 Legislature A\n"
                             "notify view 104 Dimension X\n"
                             "notify view 116 PtfDimension X\n"
                             "notify view 107 Portfolio F\n"
                             "notify view 110 Party P\n"
                             "notify view 104 Dimension Y\n"
                             "notify view 113 Locus Y\n"
                             "reverted\n");
    // The old object has not been freed, so the new one cannot sit at its address and the
    // comparison means something.
    EXPECT_NE(doc.Legislatures().at("A"), before);
    EXPECT_EQ(doc.Legislatures().at("A")->totalSeats, 10);
    EXPECT_EQ(before->totalSeats, 99); // the old object is still there for views that hold it

    log.log.clear();
    // With true the file is not read again: the view sees the removal and then the end, with no
    // arrivals between.
    EXPECT_TRUE(doc.Revert(true));
    EXPECT_FALSE(doc.IsOpen());
    EXPECT_EQ(log.LogText(), "revert clear\nnotify view 102 Legislature A\nreverted\n");
}

TEST_F(DorvakDocument, ARevertThatIsRefusedOrCannotReadTheFileChangesNothing)
{
    const std::string path = folder / "doc.sav";
    TempFolder::WriteBytes(path, kSmallFile);
    DorvakDoc doc;
    ASSERT_TRUE(doc.Open(path));
    doc.AddLegislature(new Legislature("B", &doc), false);
    // The whole model as text, taken before the attempts, so that a partial change would show as
    // well.
    const std::string model = DumpDocument(doc);
    {
        RevertView refusing(log, false);
        const ViewAttachment attached7 = doc.AttachView(&refusing);
        EXPECT_FALSE(doc.Revert(false));
        EXPECT_FALSE(doc.Revert(true));
        doc.DetachView(&refusing);
    }
    // The closing call comes after a refusal too, so a view may count on VnReverted following each
    // question it was asked.
    EXPECT_EQ(log.LogText(), "revert reread refused\nreverted\nrevert clear refused\nreverted\n");
    EXPECT_TRUE(doc.IsDirty());
    EXPECT_EQ(DumpDocument(doc), model);

    log.log.clear();
    std::filesystem::remove(path);
    EXPECT_FALSE(doc.Revert(false));
    // The file is found to be unreadable before the model is emptied, which is why the dump below
    // still matches.
    EXPECT_EQ(log.LogText(), "box [Error] Cannot revert: failed to open \"" + path + "\".\n");
    EXPECT_TRUE(doc.IsDirty());
    EXPECT_EQ(DumpDocument(doc), model);

    log.log.clear();
    DorvakDoc unsaved;
    // This document has never had a path, which gets a message of its own, and its contents stay.
    unsaved.AddLegislature(new Legislature("U", &unsaved), false);
    EXPECT_FALSE(unsaved.Revert(false));
    EXPECT_EQ(log.LogText(), "box [Error] Cannot revert: the data file has not been saved yet.\n");
    EXPECT_TRUE(unsaved.IsDirty());
    EXPECT_TRUE(unsaved.IsOpen());
}

TEST_F(DorvakDocument, ClosingADocumentEmptiesAPasteBufferThatPointsIntoIt)
{
    // On the heap, so that the test decides when the document closes.
    auto* doc = new DorvakDoc;
    auto* leg = new Legislature("L", doc);
    doc->AddLegislature(leg, false);
    auto* dimension = new Dimension("X", doc, leg);
    leg->AddDimension(dimension, false);
    pasteBuffer = dimension;
    DorvakDoc other;
    // The buffer holds a dimension inside the document, not the document itself, and must still be
    // emptied.
    delete doc;
    EXPECT_EQ(pasteBuffer, nullptr);
    Legislature elsewhere("E", &other);
    pasteBuffer = &elsewhere;
    {
        DorvakDoc third;
    }
    // The buffer's object belongs to another document, so closing the third one leaves it alone.
    EXPECT_EQ(pasteBuffer, &elsewhere);
    // The buffer outlives the test while elsewhere does not, so it must not go on pointing there.
    pasteBuffer = nullptr;
}
