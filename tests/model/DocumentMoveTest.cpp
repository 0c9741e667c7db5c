// A copy handed to another document: every member goes with it, and its changes reach that document alone.
#include "model/DocumentMove.h"
#include "model/ModelFixture.h"

namespace {

// Sets up a second document with a view of its own beside the fixture's, so that a copy can be
// moved from one to the other and the effects of later changes told apart. The views write to one
// log under different names, which shows whose document was notified. Strays walks a legislature
// down to jurisdiction entries and loci, because each of these objects has its own document
// pointer and one missed by the move would keep reporting to the old document.
class DocumentMoveTest : public ModelTest {
  protected:
    DocumentMoveTest()
    {
        Build();
        // Clears what building logged, so that the tests can compare the log as a whole.
        Quiet();
        attachedToTarget = target.AttachView(&targetView);
    }

    // Every object of legislature whose document is not document, by type and name.
    static std::vector<std::string> Strays(const Legislature& legislature, const DocumentBase* document)
    {
        std::vector<std::string> strays;
        const auto check = [&](const EditObject* object) {
            if (object->Document() != document)
                strays.push_back(object->TypeName() + " " + object->Name());
        };
        check(&legislature);
        for (const auto& [name, portfolio] : legislature.portfolios) {
            check(portfolio);
            for (const auto& [entryName, entry] : portfolio->jurisdiction)
                check(entry);
        }
        for (const auto& [name, dimension] : legislature.dimensions)
            check(dimension);
        for (const auto& [name, party] : legislature.parties) {
            check(party);
            for (const auto& [dimension, locus] : party->loci)
                check(locus);
        }
        return strays;
    }

    // Members are destroyed in reverse order, so the attachment goes before the view and the view
    // before the document. Keep this order when adding members.
    DocumentBase target;
    RecordingView targetView{services, "target"};
    ViewAttachment attachedToTarget;
};

} // namespace

TEST_F(DocumentMoveTest, AMovedLegislatureCopyTakesEveryMemberAlongAndMarksOnlyItsNewDocument)
{
    Legislature copy(*leg, false);
    // Confirms that the whole copy starts in the source's document; otherwise the check after the
    // move would prove nothing.
    ASSERT_FALSE(Strays(copy, &doc).size());
    MoveToDocument(copy, &target);
    EXPECT_EQ(Strays(copy, &target), std::vector<std::string>{});
    EXPECT_EQ(Strays(*leg, &doc), std::vector<std::string>{}) << "the source keeps its own";

    copy.parties.at("Left")->Rename("Links");
    // This local hides the fixture's finance, so the removal below works on the copy's portfolio
    // and not on the source's.
    Portfolio* finance = copy.portfolios.at("Finance");
    finance->RemoveDimension(finance->jurisdiction.at("Econ"), true);
    EXPECT_TRUE(target.IsDirty());
    EXPECT_FALSE(doc.IsDirty());
    // The comparison is exact: one line from the target's view and none from the source
    // document's.
    EXPECT_EQ(Log(), (std::vector<std::string>{"notify target 117 PtfDimension Econ"}));
}

TEST_F(DocumentMoveTest, AMovedPortfolioCopyTakesItsEntriesAndAPartyItsLoci)
{
    auto portfolio = std::make_unique<Portfolio>(*finance);
    MoveToDocument(*portfolio, &target);
    EXPECT_EQ(portfolio->Document(), &target);
    EXPECT_EQ(portfolio->jurisdiction.at("Econ")->Document(), &target);

    // The copy names leg as its owner but is not entered in its parties, so the move has to reach
    // the loci through the party itself.
    Party party(*left, &doc, leg.get());
    // Without two loci to start with, the loop below could pass without checking anything.
    ASSERT_EQ(party.loci.size(), 2u);
    MoveToDocument(party, &target);
    EXPECT_EQ(party.Document(), &target);
    for (const auto& [dimension, locus] : party.loci)
        EXPECT_EQ(locus->Document(), &target) << locus->Name();
    EXPECT_EQ(finance->Document(), &doc);
    EXPECT_EQ(left->loci.begin()->second->Document(), &doc);
}
