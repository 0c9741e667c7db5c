// Copy and paste in the tree: every kind within a document, and between two open documents, where what is pasted
// belongs to the target alone, even after the source is closed.
#include "support/TempFolder.h"
#include "ui/TextCodec.h"
#include "ui/tree/TreeFixture.h"

namespace {

using Lines = std::vector<std::string>;

// The helpers turn a paste into text that can be compared: the prompt and notification lines which
// the scripted services log, a legislature's part of the tree dump, and a portfolio's
// jurisdiction. Both documents of a test log to the same services, so a line from the wrong
// document shows up in the comparison as an extra one.
class TreePasteTest : public TreeTest {
  protected:
    // The typed name is logged in quotes and a cancelled prompt as the bare word Cancel, so the
    // word "Cancel" stands for the button here and cannot serve as a name in a row.
    static std::string PastePrompt(const std::string& shown, const std::string& typed)
    {
        return "prompt [New name] Edit the name \"" + shown + "\" (max 248) -> " +
               (typed == "Cancel" ? typed : "\"" + typed + "\"");
    }

    // The lines of the log since the last call, the click's own announcements left out.
    Lines Heard()
    {
        Lines lines = NewLog();
        // The codes of the current legislature, party and portfolio are matched with a blank on
        // each side, so the match works anywhere in the line. An object with such a number
        // standing alone inside its name would lose its lines too.
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const std::string& line) {
                                       return line.find(" 119 ") != std::string::npos ||
                                              line.find(" 120 ") != std::string::npos ||
                                              line.find(" 121 ") != std::string::npos;
                                   }),
                    lines.end());
        return lines;
    }

    // A subtree's labels and types, without the expansion marks.
    static std::string Subtree(const ui::EditTreeWindow& tree, const EditObject* object)
    {
        const std::string all = Dump(tree, false);
        // The type in brackets and the line's end belong to the search text, so looking for
        // "Senate" does not stop at "Senate 2".
        const std::string head = FromQt(tree.FindNode(object)->text(0)) + " [" + object->TypeName() + "]\n";
        std::size_t at = all.find(head);
        EXPECT_NE(at, std::string::npos);
        std::string text = head;
        // Takes the indented lines that follow, up to the next line without a leading blank. That
        // bounds the subtree only for a top-level object, a legislature: below a nested one its
        // later siblings are indented as well and would be taken along.
        for (std::size_t next = at + head.size(); next < all.size() && all[next] == ' ';) {
            const std::size_t end = all.find('\n', next) + 1;
            text += all.substr(next, end - next);
            next = end;
        }
        return text;
    }

    // Joins the keys in the container's order, as ChildLabels joins a node's children, so the two
    // can be compared directly: "Economy|environment" for two entries, an empty string for none.
    static std::string Jurisdiction(const Portfolio& portfolio)
    {
        std::string names;
        for (const auto& [name, entry] : portfolio.jurisdiction)
            names += (names.empty() ? "" : "|") + name;
        return names;
    }
};

} // namespace

TEST_F(TreePasteTest, EachKindPastesAsACopyUnderTheNameTypedAndTheSourceStaysAsItWas)
{
    TreeWindow w(services, "ws", "parliaments.sav");
    Legislature* senate = w.Leg("Senate");
    Legislature* council = w.Leg("council");
    const std::string senateBefore = Subtree(*w.tree, senate);
    // The order of the rows matters. Greens goes in before Social, so the new dimension announces
    // two loci, one for each party council then has. Social goes in before justice, whose only
    // entry needs a dimension of that name in the target.
    const struct {
        EditObject* source;
        std::string typed;
        Lines heard;
    } rows[] = {
        {senate->parties.at("Greens"), "Greens", {"notify ws 110 Party Greens"}},
        {senate->dimensions.at("Social"),
         "Social",
         {"notify ws 104 Dimension Social", "notify ws 113 Locus Social", "notify ws 113 Locus Social"}},
        {senate->portfolios.at("justice"), "Justice", {"notify ws 107 Portfolio Justice"}},
        {senate, "Senate 2", {"notify ws 101 Legislature Senate 2"}},
    };
    for (const auto& row : rows) {
        Choose(*w.tree, row.source, "Copy");
        // Copy stores the source object itself, not a duplicate; the new object comes into being
        // at Paste.
        EXPECT_EQ(pasteBuffer, row.source);
        NewLog();
        // The answer is queued before Paste is chosen, because the prompt opens and is answered
        // inside that call.
        services.Type(row.typed);
        Choose(*w.tree, council, "Paste");
        Lines expected{PastePrompt(row.source->Name(), row.typed)};
        expected.insert(expected.end(), row.heard.begin(), row.heard.end());
        EXPECT_EQ(Heard(), expected) << row.typed;
    }
    // Children stand by type, then by name. Greens came before Social and still has a locus on it,
    // and none on Senate's environment, which council lacks. The label is UTF-8, while the model
    // keeps the accented letter as one byte.
    EXPECT_EQ(Subtree(*w.tree, council), "council [Legislature]\n"
                                         "  Economy [Dimension]\n"
                                         "  Social [Dimension]\n"
                                         "  Caf\xc3\xa9 Society [Party]\n"
                                         "    Economy [Locus]\n"
                                         "    Social [Locus]\n"
                                         "  Greens [Party]\n"
                                         "    Economy [Locus]\n"
                                         "    Social [Locus]\n"
                                         "  Justice [Portfolio]\n"
                                         "    Social [PtfDimension]\n");
    // The party's loci on the dimensions of the same names, with their values.
    EXPECT_EQ(LocusText(*council->parties.at("Greens")->loci.begin()->second), "Economy(0.30,0.30)");
    EXPECT_EQ(council->parties.at("Greens")->seats, 20);
    Legislature* copy = w.Leg("Senate 2");
    EXPECT_NE(copy, senate);
    // A pasted legislature stands beside the one it was pasted on, not inside it, and becomes the
    // current one.
    EXPECT_EQ(w.tree->CurrentLegislature(), copy);
    // Cutting the six letters of "Senate" leaves the type and all the children, so only the name
    // may differ between the copy and its source.
    EXPECT_EQ(Subtree(*w.tree, copy), "Senate 2" + senateBefore.substr(6));
    EXPECT_EQ(Subtree(*w.tree, senate), senateBefore);

    // Refused: a taken name, an empty one; Cancel.
    w.document.SetDirty(false);
    const std::string before = Dump(*w.tree, false);
    // Setting the buffer directly does what Copy would, without a click on the tree.
    pasteBuffer = senate->parties.at("Labour");
    // Greens is taken because the first loop pasted it into council. Each refusal ends the command
    // after a single prompt, and Cancel ends it without a box.
    const struct {
        std::string typed;
        std::string box;
    } refused[] = {
        {"Greens", "There is already a Party named \"Greens\"."}, {"", "A name may not be empty."}, {"Cancel", ""}};
    for (const auto& row : refused) {
        if (row.typed == "Cancel")
            services.CancelPrompt();
        else
            services.Type(row.typed);
        Choose(*w.tree, council, "Paste");
        Lines expected{PastePrompt("Labour", row.typed)};
        if (!row.box.empty())
            expected.push_back("box [Error] " + row.box);
        EXPECT_EQ(Heard(), expected);
    }
    // The tree and the dirty flag are both compared, so a refused paste may neither leave a
    // half-made party behind nor mark the document.
    EXPECT_EQ(Dump(*w.tree, false), before);
    EXPECT_FALSE(w.document.IsDirty());

    // A party copied, its legislature deleted: the buffer still holds it, and
    // it pastes, with a locus on the dimension its source did not have.
    services.Type("Housing");
    // Housing gives council a dimension that Senate never had; the lines of its making are dropped
    // by the next call.
    Choose(*w.tree, council, "Add a new Dimension");
    NewLog();
    Choose(*w.tree, senate->parties.at("liberals"), "Copy");
    Choose(*w.tree, senate, "Delete");
    ASSERT_EQ(w.tree->FindNode(senate), nullptr);
    services.AcceptPrompt();
    Choose(*w.tree, council, "Paste");
    // The deletion is announced before the paste prompt, which offers the name of a party whose
    // legislature is already gone from the tree.
    EXPECT_EQ(Heard(), (Lines{"notify ws 102 Legislature Senate", PastePrompt("liberals", "liberals"),
                              "notify ws 110 Party liberals"}));
    EXPECT_EQ(ChildLabels(w.tree->FindNode(council->parties.at("liberals"))), "Economy|Housing|Social");
}

TEST_F(TreePasteTest, WhatIsPastedIntoAnotherDocumentIsThatDocumentsAloneEvenAfterTheSourceCloses)
{
    // Held by pointer so that the source can be closed in mid-test while the target stays open.
    auto a = std::make_unique<TreeWindow>(services, "a", "parliaments.sav");
    TreeWindow b(services, "b", "");
    services.Type("Home");
    Choose(*b.tree, nullptr, "Add Legislature");
    Legislature* home = b.Leg("Home");
    Legislature* assembly = a->Leg("Assembly");
    const std::string aBefore = Dump(*a->tree, false);
    NewLog();

    // A legislature, then from the master legislature a dimension, a portfolio
    // and a party: none is refused, and only the target hears of them.
    const struct {
        EditObject* source;
        Lines heard;
    } rows[] = {
        {a->Leg("Senate"), {"notify b 101 Legislature Senate"}},
        {assembly->dimensions.at("Left-Right"), {"notify b 104 Dimension Left-Right"}},
        {assembly->portfolios.at("Interior"), {"notify b 107 Portfolio Interior"}},
        {assembly->parties.at("Blue"), {"notify b 110 Party Blue"}},
    };
    // Left-Right is pasted before Interior and Blue, which refer to it. Home has no party yet at
    // that moment, so the dimension brings no locus lines, unlike the paste into council in the
    // test above.
    for (const auto& row : rows) {
        Choose(*a->tree, row.source, "Copy");
        NewLog();
        services.AcceptPrompt();
        Choose(*b.tree, home, "Paste");
        Lines expected{PastePrompt(row.source->Name(), row.source->Name())};
        expected.insert(expected.end(), row.heard.begin(), row.heard.end());
        EXPECT_EQ(Heard(), expected) << row.source->Name();
    }
    Legislature* senate = b.Leg("Senate");
    EXPECT_TRUE(b.document.IsDirty());
    EXPECT_FALSE(a->document.IsDirty());
    // The owning document is checked on the portfolio and on the entry inside it, since a nested
    // object still tied to the source would mark and notify the wrong document.
    EXPECT_EQ(home->portfolios.at("Interior")->Document(), &b.document);
    EXPECT_EQ(home->portfolios.at("Interior")->jurisdiction.at("Left-Right")->Document(), &b.document);
    EXPECT_EQ(ChildLabels(b.tree->FindNode(home->parties.at("Blue"))), "Left-Right");

    // Changed in the target, it marks and tells the target alone.
    b.document.SetDirty(false);
    services.Type("Verts");
    Choose(*b.tree, senate->parties.at("Greens"), "Rename");
    EXPECT_EQ(Heard(), (Lines{"prompt [Rename It] Edit the name: \"Greens\" (max 510) -> \"Verts\"",
                              "notify b 112 Party Verts"}));
    EXPECT_TRUE(b.document.IsDirty());
    EXPECT_FALSE(a->document.IsDirty());
    EXPECT_EQ(Dump(*a->tree, false), aBefore);
    EXPECT_EQ(assembly->portfolios.at("Interior")->Name(), "Interior");

    // The source closes: the buffer it filled is emptied, and the target goes on.
    Choose(*a->tree, a->Leg("Senate")->parties.at("Labour"), "Copy");
    // The buffer points at a party owned by this document. Closing must empty it, or the next
    // Paste in the other window would read an object that no longer exists.
    a.reset();
    EXPECT_EQ(pasteBuffer, nullptr);
    // The first 33 characters reach exactly to the end of the Paste entry, whose parentheses show
    // it disabled now that the buffer is empty.
    EXPECT_EQ(Choose(*b.tree, senate, "").substr(0, 33), "Edit|Rename|Delete|-|Copy|(Paste)");
    services.Type("Justice");
    Choose(*b.tree, senate->portfolios.at("justice"), "Rename");
    services.Type("Pirates");
    // Renaming and adding exercise the pasted objects without their source; the proposed Party4
    // follows from the three parties that came with Senate.
    Choose(*b.tree, senate, "Add a new Party");
    EXPECT_EQ(Heard(), (Lines{"prompt [Rename It] Edit the name: \"justice\" (max 510) -> \"Justice\"",
                              "notify b 109 Portfolio Justice",
                              "prompt [Name It] Name the new Party: \"Party4\" (max 127) -> \"Pirates\"",
                              "notify b 110 Party Pirates"}));

    // Saved and read back, byte for byte.
    TempFolder folder;
    b.document.SetPath(folder / "home.sav");
    ASSERT_TRUE(b.document.Commit(false));
    const std::string expected = ReadWholeFile(TreeFixturePath("pasted.sav"));
    EXPECT_EQ(ReadWholeFile(folder / "home.sav"), expected);
    TreeWindow again(services, "again", folder / "home.sav");
    EXPECT_EQ(Dump(*again.tree, false), Dump(*b.tree, false));
    EXPECT_EQ(services.LinesStartingWith("box"), Lines{});
}

// A portfolio pasted from another document brings only the entries that name
// a dimension of the target, each taken as "Add a Dimension" takes one: one
// that another portfolio holds asks to move it. One box names what stayed
// behind; the target then saves as it reads back, without a box.
TEST_F(TreePasteTest, APortfolioFromAnotherDocumentTakesOnlyTheTargetsDimensionsAndReadsBackSilently)
{
    TreeWindow a(services, "a", "parliaments.sav");
    TreeWindow b(services, "b", "paste-target.sav");
    Legislature* senate = a.Leg("Senate");
    Legislature* home = b.Leg("Home");
    const std::string move = "ask [Checking...] Dimension \"Social\" is currently in use by Portfolio \"Welfare\".  OK "
                             "to remove it from that Portfolio and proceed? -> ";
    // The rows build on each other. Declining in the second leaves Social with Welfare, so the
    // third can ask the same question again and this time move it. There the removal from Welfare
    // is announced before the new portfolio.
    const struct {
        const char* source;
        const char* typed;
        int answer; // to the move question
        Lines heard;
        const char* jurisdiction;
        const char* welfare;
    } rows[] = {
        // Economy is free, environment missing.
        {"Finance",
         "Finance",
         AnswerOk,
         {PastePrompt("Finance", "Finance"), "notify b 107 Portfolio Finance",
          "box [Warning] Legislature \"Home\" has no dimension \"environment\": the pasted portfolio \"Finance\" "
          "leaves it out."},
         "Economy",
         "Social"},
        // Social is Welfare's: declined, it stays there.
        {"justice",
         "Justice",
         AnswerCancel,
         {PastePrompt("justice", "Justice"), move + "Cancel", "notify b 107 Portfolio Justice"},
         "",
         "Social"},
        // Accepted, it moves.
        {"justice",
         "Courts",
         AnswerOk,
         {PastePrompt("justice", "Courts"), move + "OK", "notify b 117 PtfDimension Social",
          "notify b 107 Portfolio Courts"},
         "Social",
         ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        Choose(*a.tree, senate->portfolios.at(row.source), "Copy");
        NewLog();
        services.Type(row.typed);
        services.AnswerBox(row.answer);
        Choose(*b.tree, home, "Paste");
        EXPECT_EQ(Heard(), row.heard);
        // Finance raises no question about moving, so its queued OK could remain and answer the
        // next row's question, which is to be declined.
        services.boxAnswers.clear();
        Portfolio* pasted = home->portfolios.at(row.typed);
        EXPECT_EQ(Jurisdiction(*pasted), row.jurisdiction);
        EXPECT_EQ(Jurisdiction(*home->portfolios.at("Welfare")), row.welfare);
        // The node's children must match the model, so an entry left out or declined may not
        // linger in the tree.
        EXPECT_EQ(ChildLabels(b.tree->FindNode(pasted)), row.jurisdiction);
    }
    EXPECT_EQ(Jurisdiction(*senate->portfolios.at("Finance")), "Economy|environment");
    EXPECT_EQ(Jurisdiction(*senate->portfolios.at("justice")), "Social");
    EXPECT_FALSE(a.document.IsDirty());

    TempFolder folder;
    b.document.SetPath(folder / "home.sav");
    ASSERT_TRUE(b.document.Commit(false));
    // Drops the questions and warnings of the pastes, so that the loop below sees only what
    // opening the saved file logs.
    NewLog();
    TreeWindow again(services, "again", folder / "home.sav");
    for (const std::string& line : NewLog())
        EXPECT_TRUE(line.rfind("box", 0) != 0 && line.rfind("ask", 0) != 0) << line;
    EXPECT_EQ(Dump(*again.tree, false), Dump(*b.tree, false));
    // Covers both outcomes after the moves: Finance and Courts hold one dimension each, Justice
    // and Welfare hold none.
    for (const char* name : {"Finance", "Justice", "Courts", "Welfare"})
        EXPECT_EQ(Jurisdiction(*again.Leg("Home")->portfolios.at(name)), Jurisdiction(*home->portfolios.at(name)))
            << name;
}
