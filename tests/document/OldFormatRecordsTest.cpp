// Old record forms read into the right legislatures, warn once, and are saved in the current form.
#include "document/DocumentDump.h"
#include "document/DocumentTestSupport.h"
#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "settings/Preferences.h"
#include "support/TempFolder.h"

// Reads the old one-letter records H, L, D, J and P and checks the message boxes, the resulting
// model and the form in which it is saved. Records join the legislature read last, and portfolios
// and parties refer to dimensions by position, so the order of lines decides what a record means.
// The fixture test goes all the way from the old file through a save to a second read; the others
// use short texts for the warning and for refused records.
class OldFormatRecords : public DocumentTest {
  protected:
    TempFolder folder;
};

TEST_F(OldFormatRecords, OldFixtureReadsIntoItsLegislaturesAndSavesInTheCurrentForm)
{
    const std::string path = folder / "old.sav";
    // A copy in the temporary folder, because the Commit below overwrites the file it was read
    // from.
    TempFolder::WriteBytes(path, FixtureText("old.sav"));
    DorvakDoc doc;
    // The index is static and carries over from one read to the next. Both documents start from 1,
    // so that the colours, which the dump shows, can agree.
    Party::colourIndex = 1;
    ASSERT_TRUE(doc.Open(path));
    const std::string boxes =
        "box [Warning] This data file is in an old format.  If you modify and save it, it will be saved in the new "
        "format and may not be readable to older versions of Dorvak.\n"
        "box [Error] Cannot add dimension with index 3 to portfolio \"Defence\" - only 2 dimensions defined.\n"
        "box [Error] Cannot add dimension with index 0 to portfolio \"Trade\" - only 2 dimensions defined.\n"
        "box [Error] Short Party data line \"4\t5\tShort\"\n"
        "box [Error] Locus 0 invalid - unknown dimension index.\nbox [Error] Locus 1 invalid - unknown dimension "
        "index.\n"
        "box [Error] Locus 0 invalid - unknown dimension index.\n";
    EXPECT_EQ(log.LogText(), boxes) << FirstDifference(boxes, log.LogText());
    const Legislature* parliament = doc.Legislatures().at("Parliament");
    // With a factor of 0 the size of the legislature plays no part, and the constant alone gives
    // the threshold of 51.
    EXPECT_EQ(parliament->thresholdFactor, 0.0);
    EXPECT_EQ(parliament->thresholdConstant, 51.0);
    EXPECT_EQ(parliament->WinningThreshold(), 51);
    // Names are listed as they were read, repeats included.
    EXPECT_EQ(doc.OldDimensionNames(), (std::vector<std::string>{"Economy", "Social", "Social"}));
    EXPECT_TRUE(doc.OldFormatWarned());

    // Saved, the file is in the current form and reads back without a word.
    ASSERT_TRUE(doc.Commit(true));
    const std::string expected = FixtureText("old-saved.sav");
    const std::string saved = TempFolder::ReadBytes(path);
    EXPECT_EQ(expected, saved) << FirstDifference(expected, saved);
    log.log.clear();
    DorvakDoc again;
    Party::colourIndex = 1;
    ASSERT_TRUE(again.Open(path));
    // An empty log also means no old-format warning, so the saved file no longer counts as old.
    EXPECT_EQ(log.LogText(), "");
    EXPECT_EQ(DumpDocument(again), DumpDocument(doc));
}

TEST_F(OldFormatRecords, TheWarningComesOnceInTheLifeOfADocumentAndNotAtAllWhenSwitchedOff)
{
    const std::string path = folder / "old.sav";
    TempFolder::WriteBytes(path, "H\t10\t6\tP\r\nD\t1\tX\r\n");
    DorvakDoc doc;
    ASSERT_TRUE(doc.Open(path));
    // The revert reads the same old file again, yet the document remembers that it has warned.
    ASSERT_TRUE(doc.Revert(false));
    EXPECT_EQ(log.LinesStartingWith("box [Warning]").size(), 1u);
    // Positions keep counting from the first "D" record the document ever read.
    EXPECT_EQ(doc.OldDimensionNames(), (std::vector<std::string>{"X", "X"}));

    log.log.clear();
    (*prefMap::Instance())["Program"]["WarnIfPreV5"] = "false";
    // A new document, as the first one has warned already and would stay silent anyway.
    DorvakDoc quiet;
    ASSERT_TRUE(quiet.Open(path));
    EXPECT_EQ(log.LogText(), "");
    EXPECT_FALSE(quiet.OldFormatWarned());
}

TEST_F(OldFormatRecords, ShortAndLegislatureLessRecordsAreRefusedWithTheirOwnText)
{
    (*prefMap::Instance())["Program"]["WarnIfPreV5"] = "false";
    struct Case {
        std::string text;
        std::string boxes;
    };
    // The checks after the loop pick rows 7, 8 and 9 by index, so a row put in before them changes
    // what they test.
    const Case cases[] = {
        {"D\t1\tX\r\n", "box [Error] Cannot add Dimension: Legislature not defined\n"},
        {"J\t1\t0\tF\r\n", "box [Error] Cannot add Portfolio: Legislature not defined\n"},
        {"P\t1\t2\t0\tA\r\n", "box [Error] Cannot add Party: Legislature not defined\n"},
        {"H\t1\tX\r\n", "box [Error] Short Legislature data line \"1\tX\"\n"},
        {"H\t9\t5\tL\r\nD\tX\r\n", "box [Error] Short Dimension data line \"X\"\n"},
        {"H\t9\t5\tL\r\nJ\t1\r\n", "box [Error] Short Portfolio data line \"1\"\n"},
        {"H\t9\t5\tL\r\nP\t1\t2\tA\r\n", "box [Error] Short Party data line \"1\t2\tA\"\n"},
        // A short "H" record leaves the legislature before it current.
        {"H\t9\t5\tL\r\nH\t1\r\nD\t1\tX\r\n", "box [Error] Short Legislature data line \"1\"\n"},
        // A range with equal ends cannot be read; the positions then keep the old range.
        {"H\t9\t5\tL\r\nL\t5\t5\r\nD\t1\tX\r\nP\t1\t9\t1\t0.25\t1\tA\r\n",
         "box [Error] Invalid Limits data line \"5\t5\" - Max must be greater than Min.\n"},
        {"H\t9\t5\tL\r\nH\t9\t5\tL\r\nD\t1\tX\r\n",
         "box [Error] Legislature \"L\" appears twice in input file - the second is skipped.\n"},
    };
    for (const Case& c : cases) {
        log.log.clear();
        // A new document for each row, so neither a current legislature nor old dimension names
        // carry over.
        DorvakDoc doc;
        ReadText(doc, c.text);
        EXPECT_EQ(log.LogText(), c.boxes) << c.text;
    }
    DorvakDoc doc;
    ReadText(doc, cases[7].text);
    // The short H record was refused without ending L, so the D record after it landed there.
    EXPECT_EQ(doc.Legislatures().at("L")->dimensions.count("X"), 1u);
    DorvakDoc ranged;
    ReadText(ranged, cases[8].text);
    const Legislature* l = ranged.Legislatures().at("L");
    // The refused limits leave the range at its default of 0 to 1, where 0.25 stays 0.25.
    EXPECT_EQ(l->parties.at("A")->FindLocus(l->dimensions.at("X"))->position, 0.25);
    DorvakDoc twice;
    ReadText(twice, cases[9].text);
    // The records under the skipped second L are skipped with it; X does not slip into the first.
    EXPECT_EQ(twice.Legislatures().at("L")->dimensions.size(), 0u);
}
