// The reader takes every good record, reports each fault of a bad one in a box of its own and goes on.
#include "document/DocumentDump.h"
#include "document/DocumentTestSupport.h"
#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "model/Wildcards.h"
#include "settings/Preferences.h"
#include "support/RecordingView.h"
#include "support/TempFolder.h"

namespace {

// The boxes the mixed fixture gives, in order: one for each message of a bad line.
const char* const kMixedBoxes =
    "box [Error] Cannot add Dimension: Legislature not defined\n"
    "box [Error] Short Legislature data line \"Alpha\"\n"
    "box [Error] Unrecognized keyword \"Color\" in input file\n"
    "box [Error] Unrecognized keyword \"Metric \" in input file\n"
    "box [Error] Invalid Limits data line \"5\t5\" - Max must be greater than Min.\n"
    "box [Error] Short Limits data line \"7\"\n"
    "box [Error] Short threshold coefficient data line \"0.7\"\n"
    "box [Error] Dimension \"Economy\" appears twice in legislature \"Parl\" - the second is skipped.\n"
    "box [Error] Short Dimension data line \"\"\n"
    "box [Error] Failed to add dimension \"Nowhere\" to portfolio \"Finance\" - no such dimension.\n"
    "ask [Checking...] Dimension \"Economy\" is currently in use by Portfolio \"Finance\".  OK to remove it from "
    "that Portfolio and proceed? -> OK\n"
    "box [Error] Failed to add dimension \"Bogus\" to portfolio \"Trade\" - no such dimension.\n"
    "box [Error] Failed to add dimension \"More\" to portfolio \"Trade\" - no such dimension.\n"
    "box [Error] Portfolio \"Health\" appears twice in legislature \"Parl\" - the second is skipped.\n"
    "box [Error] Locus \"Green(0.1,0.2)\" invalid - unknown dimension \"Green\"\n"
    "box [Error] Locus \"Blue(1,1)\" invalid - unknown dimension \"Blue\"\n"
    "box [Error] Short Party data line \"Solo\"\n"
    "box [Error] Party \"Left\" appears twice in legislature \"Parl\" - the second is skipped.\n"
    "box [Error] Error excluding cabinet: Party \"XX\" not known.\n"
    "box [Error] Error excluding cabinet: Portfolio \"Defence\" not known.\n"
    "box [Error] Parentheses mismatch reading excluded cabinet \"()\"\n"
    "box [Error] Parentheses mismatch reading excluded cabinet \"(F:)\"\n"
    "box [Error] Malformed token \"\"\n"
    "box [Error] Malformed cabinet specifier \":AB\"\n"
    "box [Error] Malformed token \" \"\n"
    "box [Error] Error excluding party set: Party \"Nobody\" not known.\n"
    "box [Error] Short weight simulation equation data line \"Left\"\n"
    "box [Error] Error in weight simulation equation: Party \"Ghost\" not known.\n"
    "box [Error] Error in position simulation equation: Dimension \"Green\" not known.\n"
    "box [Error] Short salience simulation equation data line \"Right\t*\"\n"
    "box [Error] Short Legislature data line \"Free\"\n"
    "box [Error] Cannot modify master object\nbox [Error] Cannot modify master object\n"
    "box [Error] Cannot modify master object\n"
    "box [Error] Cannot modify master object\nbox [Error] Cannot modify master object\n"
    "box [Error] Legislature \"Parl\" appears twice in input file - the second is skipped.\n";

// What the mixed fixture reads into.
const char* const kMixedModel =
    "Legislature Last master seats 10 metric 2 range 0..1 quota 0.5 + 1\n"
    "  Party P1 seats 10 abbr P1 colour 0,0,0:\n"
    "Legislature Locked master seats 50 metric 7 range 0..1 quota 0.5 + 1\n"
    "  Dimension X\n"
    "  Party One seats 50 abbr Oe colour 0,255,255: X(0.1,0.9)\n"
    "Legislature Parl seats 100 metric 3 range -2.5..7.5 quota 0.6 + 2\n"
    "  Dimension Economy\n"
    "  Dimension Social\n"
    "  Portfolio Finance:\n"
    "  Portfolio Health: Social\n"
    "  Portfolio Trade: Economy\n"
    "  Party Centre Party seats 20 abbr CP colour 255,0,255: Economy(0.5,0.5) Social(0.5,0.5)\n"
    "  Party Left seats 40 abbr Lt colour 0,255,0: Economy(0.25,0.75) Social(0.5,0.5)\n"
    "  Party Right seats 60 abbr Rt colour 192,192,192: Economy(0.9,0.1) Social(0.5,0.5)\n"
    "  ExcludedCabinet (Trade:CP)\n"
    "  ExcludedCabinet (Health:*, Trade:Lt)\n"
    "  ExcludedPartySet []\n"
    "  ExcludedPartySet [Right, Left]\n"
    "  Weight * = w + 1\n"
    "  Position * Economy = p\n"
    "  Salience Right * = s\n";

} // namespace

// Feeds record text to a DorvakDoc and checks both results of a read: the boxes and questions that
// the recording log collected, in order, and the model left in the document. The model is compared
// as a whole through DumpDocument or looked up by name in the legislature's maps. Tests that
// depend on file handling or on party colours write a file and call Open; the others hand their
// text to ReadText. The log gathers across reads, so a test that loops over cases clears it before
// each one.
class DataFileReader : public DocumentTest {
  protected:
    // Opens the fixture text from a file, as File Open does, with the colour
    // rotation where a fresh process has it after the wildcard took blue.
    void OpenText(DorvakDoc& doc, const std::string& text)
    {
        TempFolder::WriteBytes(folder / "file.sav", text);
        // Has to come before Open. The index is shared by all parties of the process, so without
        // this the colours in the dump would depend on how many parties earlier tests had made.
        Party::colourIndex = 1;
        ASSERT_TRUE(doc.Open(folder / "file.sav"));
    }

    TempFolder folder;
};

TEST_F(DataFileReader, MixedFixtureGivesItsBoxesInOrderAndKeepsEveryGoodRecord)
{
    DorvakDoc doc;
    OpenText(doc, FixtureText("mixed.sav"));
    // The whole log is compared as one string, so a missing, extra or reordered box fails as
    // surely as a changed text.
    EXPECT_EQ(log.LogText(), kMixedBoxes) << FirstDifference(kMixedBoxes, log.LogText());
    EXPECT_EQ(DumpDocument(doc), kMixedModel) << FirstDifference(kMixedModel, DumpDocument(doc));
    // Records add to the model while the file is read, yet a document just opened must not count
    // as changed.
    EXPECT_FALSE(doc.IsDirty());
    // "Last" is the first of the three legislatures in name order, so this cannot be met by simply
    // picking the final entry of the map.
    EXPECT_EQ(doc.CurrentLegislature(), doc.Legislatures().at("Last"));
    // After any read the next party made is blue.
    Party next("Next", &doc, nullptr);
    // The fixture yields five parties in five different colours, yet the next one gets entry 1
    // again, the entry OpenText had set before the read.
    EXPECT_EQ(next.colour, partyColours[1]);
}

TEST_F(DataFileReader, LineFeedsAloneAndNoLastLineEndReadTheSame)
{
    const std::string text = LineFeedsOnly(FixtureText("mixed.sav"));
    // These two checks guard the premise: with a carriage return or a final line end still in the
    // text, the test could pass without trying anything the previous one does not.
    ASSERT_EQ(text.find('\r'), std::string::npos);
    ASSERT_NE(text.back(), '\n');
    DorvakDoc doc;
    OpenText(doc, text);
    EXPECT_EQ(log.LogText(), kMixedBoxes) << FirstDifference(kMixedBoxes, log.LogText());
    EXPECT_EQ(DumpDocument(doc), kMixedModel) << FirstDifference(kMixedModel, DumpDocument(doc));
}

// The line ends of old Macintosh files: without a line feed anywhere, each
// carriage return ends a line, and the file reads as its CRLF twin does.
TEST_F(DataFileReader, CarriageReturnsAloneEndTheLinesOfAFileWithoutLineFeeds)
{
    std::string text = FixtureText("mixed.sav");
    ASSERT_NE(text.find("\r\n"), std::string::npos);
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 1))
        text.erase(at + 1, 1);
    ASSERT_EQ(text.find('\n'), std::string::npos);
    DorvakDoc doc;
    OpenText(doc, text);
    EXPECT_EQ(log.LogText(), kMixedBoxes) << FirstDifference(kMixedBoxes, log.LogText());
    EXPECT_EQ(DumpDocument(doc), kMixedModel) << FirstDifference(kMixedModel, DumpDocument(doc));
}

TEST_F(DataFileReader, EachMessageOfALineHasABoxOfItsOwn)
{
    (*prefMap::Instance())["Program"]["WarnIfPreV5"] = "true";
    const std::string legislature = "Legislature\tL\t10\n";
    // Each row is one line and its messages in field order. The line follows a "D" record that
    // defines a single dimension, X, hence "only 1 dimensions defined". In the row with 1e400 the
    // second locus of X draws no message: a locus refused for its number does not take up the
    // dimension, so the next one is no duplicate.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"Portfolio\tF\tA\tB\tC",
         {"Failed to add dimension \"A\" to portfolio \"F\" - no such dimension.",
          "Failed to add dimension \"B\" to portfolio \"F\" - no such dimension.",
          "Failed to add dimension \"C\" to portfolio \"F\" - no such dimension."}},
        {"Party\tP\t1\tA(0,0)\tB(0,0)",
         {"Locus \"A(0,0)\" invalid - unknown dimension \"A\"", "Locus \"B(0,0)\" invalid - unknown dimension \"B\""}},
        // A second locus of one dimension is refused, as the other duplicates are.
        {"Party\tP\t1\tX(0.25,0.5)\tX(0.75,0.5)",
         {"Dimension \"X\" appears twice in party \"P\" - the second locus is skipped."}},
        {"Party\tP\t1\tX(1e400,0.5)\tX(0.25,0.5)", {"Locus \"X(1e400,0.5)\" invalid - a number is out of range."}},
        // However many pairs an old party record claims, only the fields present count.
        {"P\t1\t2\t2000000000\t0\t0\t0\t0\tQ",
         {"Locus 1 invalid - unknown dimension index.", "Locus 2 invalid - unknown dimension index."}},
        // The name, read as the last index, gives 0.
        {"J\t1\t3\t0\t9\tG",
         {"Cannot add dimension with index 0 to portfolio \"G\" - only 1 dimensions defined.",
          "Cannot add dimension with index 9 to portfolio \"G\" - only 1 dimensions defined.",
          "Cannot add dimension with index 0 to portfolio \"G\" - only 1 dimensions defined."}},
    };
    for (const auto& [line, texts] : cases) {
        // The log would otherwise keep the boxes of earlier rows, and the indexes used below would
        // point at those.
        log.log.clear();
        DorvakDoc doc;
        // The old records need a "D" record for their indexes; the warning comes with it.
        ReadText(doc, legislature + "D\t1\tX\n" + line + "\n");
        // One box more than the row's texts, because the old format warning comes first. The row's
        // own messages therefore start at index 1, and the loop below may index the log only once
        // this size holds.
        ASSERT_EQ(log.log.size(), texts.size() + 1) << log.LogText();
        EXPECT_EQ(log.log[0].rfind("box [Warning] This data file is in an old format.", 0), 0u);
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(log.log[i + 1], "box [Error] " + texts[i]) << line;
    }
    // The first locus of a dimension stands.
    DorvakDoc doc;
    ReadText(doc, legislature + "Dimension\tX\nParty\tP\t1\tX(0.25,0.5)\tX(0.75,0.5)\n");
    const Legislature* l = doc.Legislatures().at("L");
    // 0.25 comes from the first locus; 0.75 would mean that the later one had replaced it.
    EXPECT_EQ(l->parties.at("P")->FindLocus(l->dimensions.at("X"))->position, 0.25);
}

TEST_F(DataFileReader, TenBoxesOfALineAreFollowedByTheCountOfTheRestWhichIsSkipped)
{
    std::string portfolio = "Portfolio\tF";
    std::string party = "Party\tP\t1";
    // No0 to No12 are thirteen unknown names, three more than the ten that get a box of their own.
    for (int i = 0; i < 13; ++i) {
        portfolio += "\tNo" + std::to_string(i);
        party += "\tNo" + std::to_string(i) + "(0,0)";
    }
    // A good field after the tenth box is not taken: the rest of the line is skipped.
    portfolio += "\tX\tNo0";
    // Each line ends with one more fault behind the good field: No0 again for the portfolio, a
    // second X for the party. That makes 14 faults a line, 10 with a box and 4 counted. The second
    // X counts as a duplicate even though the first one, past the tenth box, is not stored.
    party += "\tX(0.25,0.25)\tX(0.5,0.5)";
    DorvakDoc doc;
    ReadText(doc, "Legislature\tL\t10\nDimension\tX\n" + portfolio + "\n" + party + "\n");
    const std::vector<std::string> boxes = log.LinesStartingWith("box");
    // Each of the two lines gives ten boxes and one with the count, so 0 to 10 belong to the
    // portfolio and 11 to 21 to the party.
    ASSERT_EQ(boxes.size(), 22u) << log.LogText();
    EXPECT_EQ(boxes[0], "box [Error] Failed to add dimension \"No0\" to portfolio \"F\" - no such dimension.");
    EXPECT_EQ(boxes[9], "box [Error] Failed to add dimension \"No9\" to portfolio \"F\" - no such dimension.");
    EXPECT_EQ(boxes[10], "box [Error] Line 3 of the data file would have raised 4 further messages; the rest of the "
                         "line was skipped.");
    EXPECT_EQ(boxes[11], "box [Error] Locus \"No0(0,0)\" invalid - unknown dimension \"No0\"");
    EXPECT_EQ(boxes[21], "box [Error] Line 4 of the data file would have raised 4 further messages; the rest of the "
                         "line was skipped.");
    const Legislature* l = doc.Legislatures().at("L");
    // The portfolio itself is kept, but X came after the tenth fault and so never entered its
    // jurisdiction.
    EXPECT_TRUE(l->portfolios.at("F")->jurisdiction.empty());
    // The party came in with what the line gave before the rest was skipped.
    EXPECT_EQ(l->parties.at("P")->FindLocus(l->dimensions.at("X"))->position, kDefaultPosition);
}

TEST_F(DataFileReader, AnErrorOfAnEarlierFieldComesBeforeTheQuestionOfALaterOne)
{
    // Portfolio B names the unknown Bogus before X, which A already holds. If the messages of a
    // line were held back until its end, the question about X would come up before the error about
    // Bogus.
    const std::string text = "Legislature\tL\t1\nDimension\tX\nPortfolio\tA\tX\nPortfolio\tB\tBogus\tX\n";
    DorvakDoc doc;
    ReadText(doc, text);
    EXPECT_EQ(log.LogText(), "box [Error] Failed to add dimension \"Bogus\" to portfolio \"B\" - no such dimension.\n"
                             "ask [Checking...] Dimension \"X\" is currently in use by Portfolio \"A\".  OK to remove "
                             "it from that Portfolio and proceed? -> OK\n");
}

TEST_F(DataFileReader, AMasterMarkSettlesOnlyWhenItsLegislatureIsComplete)
{
    struct Case {
        std::string text;
        std::string masters; // the master legislatures, in name order
        std::string boxes;
    };
    // The rows differ in what ends a master block: the end of the text, another legislature
    // record, good or short, or an old "H" record. A short master record adds no legislature and
    // so no master. In the last row it also leaves no current legislature, so the dimension after
    // it is refused and does not fall back to M. With the old format warning switched off below,
    // the "H" row can expect no box.
    const Case cases[] = {
        {"Master Legislature\tM\t5\nDimension\tX\nParty\tA\t5\tX(0.1,0.2)\n", "M", ""},
        {"Master Legislature\tM\t5\nMaster Legislature\tN\t5\nDimension\tX\n", "M N", ""},
        {"Master Legislature\tM\nLegislature\tN\t5\n", "", "box [Error] Short Legislature data line \"M\"\n"},
        {"Master Legislature\tM\t5\nLegislature\tN\t5\nDimension\tX\n", "M", ""},
        {"Master Legislature\tM\t5\nH\t5\t3\tN\n", "M", ""},
        {"Master Legislature\tM\t5\nMaster Legislature\tM\t5\nDimension\tX\n", "M",
         "box [Error] Legislature \"M\" appears twice in input file - the second is skipped.\n"},
        {"Legislature\tM\t5\nMaster Legislature\tN\nDimension\tX\n", "",
         "box [Error] Short Legislature data line \"N\"\n"
         "box [Error] Cannot add Dimension: Legislature not defined\n"},
    };
    (*prefMap::Instance())["Program"]["WarnIfPreV5"] = "false";
    for (const Case& c : cases) {
        log.log.clear();
        DorvakDoc doc;
        ReadText(doc, c.text);
        std::string masters;
        // The map runs in name order, so two masters are joined as "M N" whatever their order in
        // the text.
        for (const auto& [name, leg] : doc.Legislatures())
            if (leg->IsMaster())
                masters += (masters.empty() ? "" : " ") + name;
        EXPECT_EQ(masters, c.masters) << c.text;
        EXPECT_EQ(log.LogText(), c.boxes) << c.text;
    }
    // The records of a master block were all taken before the mark settled.
    DorvakDoc doc;
    // In this row the dimension and the party follow the master line. Had the mark taken effect at
    // that line, both would have been refused with "Cannot modify master object", as records for a
    // settled master are in the mixed fixture.
    ReadText(doc, cases[0].text);
    EXPECT_EQ(DumpDocument(doc).find("Party A seats 5") != std::string::npos, true) << DumpDocument(doc);
}

TEST_F(DataFileReader, ADimensionTakenFromAnotherPortfolioNeedsTheUsersOk)
{
    const std::string text = "Legislature\tL\t1\nDimension\tX\nPortfolio\tA\tX\nPortfolio\tB\tX\n";
    // Set before the read, because the question comes up in the middle of it. Where no answer is
    // set, as in the test of the field order, the log shows OK and the dimension would move to B.
    log.AnswerBox(AnswerCancel);
    DorvakDoc doc;
    ReadText(doc, text);
    EXPECT_EQ(log.LogText(),
              "ask [Checking...] Dimension \"X\" is currently in use by Portfolio \"A\".  OK to remove "
              "it from that Portfolio and proceed? -> Cancel\n"
              "box [Error] Failed to add dimension \"X\" to portfolio \"B\" - dimension already in use.\n");
    const Legislature* l = doc.Legislatures().at("L");
    // A refusal leaves both sides as they were: A keeps X, and B stays in the legislature with an
    // empty jurisdiction.
    EXPECT_EQ(l->portfolios.at("A")->jurisdiction.count("X"), 1u);
    EXPECT_TRUE(l->portfolios.at("B")->jurisdiction.empty());
}

TEST_F(DataFileReader, AFileWithoutRecordsGivesAnEmptyDocumentAndNoMessage)
{
    DorvakDoc doc;
    // None of these lines holds a tab, so the words Legislature and Party begin no record here.
    // They are passed over silently like the starred and empty lines, without even the box for a
    // short record.
    ReadText(doc, "*\n* Dorvak data file written by Dorvak 5.10, whenever\n*\n\nLegislature\nParty x 1\n\r\n");
    // A read without any message still leaves the document not open when it brought in no
    // legislature.
    EXPECT_FALSE(doc.IsOpen());
    EXPECT_EQ(log.LogText(), "");
}

TEST_F(DataFileReader, ARecordReadsItsFieldsAsTheDocumentDescribes)
{
    DorvakDoc doc;
    // Numbers are read as far as they go and the rest is dropped: "-12x" gives -12. Whole-number
    // fields lose their fraction towards zero, so 7.9 seats become 7 and the constant -2.9 becomes
    // -2, where rounding down would give -3. Surplus fields such as "x" and "extra" are ignored,
    // and blanks around the numbers of a locus do no harm.
    ReadText(doc, "Legislature\tL\t-12x\nMetric\t-3\tx\nThreshold\t1e-1\t-2.9\nDimension\tE\textra\n"
                  "Party\tP\t7.9\tE( 0.25 , 1e0 )\n");
    EXPECT_EQ(log.LogText(), "");
    const Legislature* l = doc.Legislatures().at("L");
    EXPECT_EQ(l->totalSeats, -12);
    EXPECT_EQ(l->metric, -3);
    EXPECT_EQ(l->thresholdFactor, 0.1);
    EXPECT_EQ(l->thresholdConstant, -2.0);
    const Party* p = l->parties.at("P");
    EXPECT_EQ(p->seats, 7);
    const Locus* locus = p->FindLocus(l->dimensions.at("E"));
    EXPECT_EQ(locus->position, 0.25);
    EXPECT_EQ(locus->salience, 1.0);
}

TEST_F(DataFileReader, EachReadStartsWithoutACurrentLegislature)
{
    // Records before the first legislature record of a file must not go into a
    // legislature an earlier read left current, which is no longer in the document.
    TempFolder::WriteBytes(folder / "a.sav", "Legislature\tOld\t1\n");
    // The dimension stands before the file's first legislature record, so it has a place to go
    // only if the current legislature of the first read is still set.
    TempFolder::WriteBytes(folder / "b.sav", "Dimension\tX\nLegislature\tNew\t1\n");
    DorvakDoc doc;
    ASSERT_TRUE(doc.Open(folder / "a.sav"));
    // This pointer is used after the second Open has taken Old out of the document, so the checks
    // at the end rely on the object outliving its removal.
    Legislature* old = doc.Legislatures().at("Old");
    ASSERT_TRUE(doc.Open(folder / "b.sav"));
    EXPECT_EQ(log.LogText(), "box [Error] Cannot add Dimension: Legislature not defined\n");
    // Together with the box above, this shows that X was refused and did not land in the
    // legislature that had been current.
    EXPECT_TRUE(old->dimensions.empty());
    EXPECT_EQ(old->Name(), "Old"); // cleared out, still alive
}
