// The equation dialog's rules: what it lists, what each input box shows and stores, the modified mark.
#include <gtest/gtest.h>

#include <memory>

#include "model/Legislature.h"
#include "model/Wildcards.h"
#include "simulation/SimEqnEditRequest.h"
#include "support/CleanProcessState.h"
#include "support/ScriptedServices.h"

namespace {

// Drives the equation dialog's request object without a window. Each test picks a party and
// dimension by list index, queues the user's answers in services, calls an Edit method, then
// compares the logged prompt, the legislature's equation maps and the document's dirty flag. An
// answer has to be queued before the call that uses it. With this fixture, party indices 0 to 3
// are *, 9 Lives, Left and right, and dimension indices 0 to 2 are *, Econ and soc. leg is
// declared after doc, so it is destroyed before the document it points to.
class SimEqnEdit : public CleanProcessTest {
  protected:
    SimEqnEdit()
    {
        CreateWildcards();
        leg = std::make_unique<Legislature>("Parl", &doc);
        for (const char* name : {"soc", "Econ"}) {
            auto* d = new Dimension(name, &doc, leg.get());
            EXPECT_TRUE(leg->AddDimension(d, false));
        }
        for (const char* name : {"right", "Left", "9 Lives"}) {
            auto* p = new Party(name, &doc, leg.get());
            EXPECT_TRUE(leg->AddParty(p, false));
        }
        // Every test starts from a clean document, so a dirty flag seen later comes from the
        // test's own steps and not from this set-up.
        doc.SetDirty(false);
    }

    Party* P(const std::string& name) { return leg->parties.at(name); }
    Dimension* D(const std::string& name) { return leg->dimensions.at(name); }

    ScriptedServices services;
    DocumentBase doc;
    std::unique_ptr<Legislature> leg;
};

} // namespace

TEST_F(SimEqnEdit, ListsShowTheWildcardFirstAndNamesWithoutRegardToCase)
{
    SimEqnEditRequest request(leg.get());
    EXPECT_EQ(request.Describe(), "parties=*|9 Lives|Left|right party=0 dimensions=*|Econ|soc dimension=0");

    Legislature empty("Empty", &doc);
    SimEqnEditRequest bare(&empty);
    EXPECT_EQ(bare.Describe(), "parties=* party=0 dimensions=* dimension=0");
    // Both indices are still 0, so accepting the default stores it under the wildcard party and
    // wildcard dimension, even with no parties or dimensions present.
    services.AcceptPrompt();
    bare.EditPositions();
    EXPECT_EQ(empty.positionEquations.at(wildcardParty).at(wildcardDimension), "BasePos(p,d)");
}

TEST_F(SimEqnEdit, WeightBoxOffersTheEntryOrTheDefaultAndOkStoresAndMarksModified)
{
    leg->weightEquations[wildcardParty] = "seats(p)";
    SimEqnEditRequest request(leg.get());
    request.partyIndex = 2; // Left
    services.AcceptPrompt();
    request.EditWeights();
    // The wildcard's entry is not looked at for a party of its own.
    EXPECT_EQ(services.log.at(0), "prompt [Edit Party Equation] Edit Equation \"BaseSeats(p)\" (max 510) -> "
                                  "\"BaseSeats(p)\"");
    // Pressing OK on the untouched default still creates an entry and marks the document modified.
    EXPECT_EQ(leg->weightEquations.at(P("Left")), "BaseSeats(p)");
    EXPECT_TRUE(doc.IsDirty());

    doc.SetDirty(false);
    services.Type("even(10, 20)");
    request.EditWeights();
    EXPECT_EQ(leg->weightEquations.at(P("Left")), "even(10, 20)") << "stored as typed, blanks included";
    EXPECT_TRUE(doc.IsDirty());

    doc.SetDirty(false);
    services.CancelPrompt();
    request.EditWeights();
    EXPECT_EQ(leg->weightEquations.at(P("Left")), "even(10, 20)");
    EXPECT_FALSE(doc.IsDirty()) << "Cancel stores nothing";

    services.Type("");
    // Index 0 is the wildcard, which does have an entry, so the box offers "seats(p)" this time
    // and not the default.
    request.partyIndex = 0;
    request.EditWeights();
    EXPECT_EQ(services.log.back(), "prompt [Edit Party Equation] Edit Equation \"seats(p)\" (max 510) -> \"\"");
    EXPECT_EQ(leg->weightEquations.at(wildcardParty), "") << "an empty text is stored too";
}

TEST_F(SimEqnEdit, PositionAndSalienceBoxesEditExactlyTheChosenEntry)
{
    // A neighbouring entry that the edit of right and * below must leave alone.
    leg->positionEquations[wildcardParty][D("Econ")] = "1";
    SimEqnEditRequest request(leg.get());
    request.partyIndex = 3;     // right
    request.dimensionIndex = 0; // *
    services.Type("normal(0.5, 0.1)");
    request.EditPositions();
    EXPECT_EQ(services.log.at(0), "prompt [Edit Position Equation] Edit Equation \"BasePos(p,d)\" (max 510) -> "
                                  "\"normal(0.5, 0.1)\"");
    // One entry only: choosing * stores a single wildcard key and does not spread the text over
    // Econ and soc.
    ASSERT_EQ(leg->positionEquations.at(P("right")).size(), 1u);
    EXPECT_EQ(leg->positionEquations.at(P("right")).at(wildcardDimension), "normal(0.5, 0.1)");
    EXPECT_EQ(leg->positionEquations.at(wildcardParty).at(D("Econ")), "1");

    request.partyIndex = 0;
    request.dimensionIndex = 1; // Econ
    services.AcceptPrompt();
    // Positions and saliences are kept apart: the same pair already has the position "1", yet the
    // salience box offers its own default.
    request.EditSaliences();
    EXPECT_EQ(services.log.at(1), "prompt [Edit Salience Equation] Edit Equation \"BaseImp(p,d)\" (max 510) -> "
                                  "\"BaseImp(p,d)\"");
    EXPECT_EQ(leg->salienceEquations.at(wildcardParty).at(D("Econ")), "BaseImp(p,d)");

    services.AcceptPrompt();
    request.EditPositions();
    EXPECT_EQ(services.log.at(2), "prompt [Edit Position Equation] Edit Equation \"1\" (max 510) -> \"1\"");
}

TEST_F(SimEqnEdit, NoSelectionDoesNothingAndAnUnknownNameIsReported)
{
    SimEqnEditRequest request(leg.get());
    // An index of -1 stands for no selection. Weights need only a party, while positions and
    // saliences need a dimension as well, so either one missing ends the call before any prompt or
    // message box.
    request.partyIndex = -1;
    request.EditWeights();
    request.EditSaliences();
    EXPECT_TRUE(services.log.empty());

    request.partyIndex = 2;
    request.dimensionIndex = -1;
    request.EditPositions();
    EXPECT_TRUE(services.log.empty());

    // The lists were filled before these members left the legislature.
    leg->parties.erase("Left");
    // Index 2 still means Left in the request's list, but the name is looked up in the legislature
    // at the time of the edit and is no longer found.
    request.EditWeights();
    leg->dimensions.erase("soc");
    // Party 3, right, still exists, so this call gets past the party and fails on the dimension
    // soc.
    request.partyIndex = 3;
    request.dimensionIndex = 2;
    request.EditSaliences();
    EXPECT_EQ(services.LogText(), "box [Error] Unrecognized party selection\n"
                                  "box [Error] Unrecognized dimension selection\n");
    // A failed lookup must not leave an empty entry behind in either map.
    EXPECT_TRUE(leg->weightEquations.empty());
    EXPECT_TRUE(leg->salienceEquations.empty());
    EXPECT_FALSE(doc.IsDirty());
}

TEST_F(SimEqnEdit, MasterLegislatureStillTakesEquationsAndAWorkingCopyKeepsThemToItself)
{
    leg->SetMaster(true);
    SimEqnEditRequest master(leg.get());
    services.Type("2");
    master.EditWeights();
    EXPECT_EQ(leg->weightEquations.at(wildcardParty), "2");
    EXPECT_TRUE(doc.IsDirty());
    leg->SetMaster(false);

    doc.SetDirty(false);
    // The copy refers to the same document, so the clean flag checked at the end shows that
    // editing a working copy does not mark it.
    Legislature copy(*leg, true);
    SimEqnEditRequest working(&copy);
    services.Type("3");
    working.EditWeights();
    EXPECT_EQ(copy.weightEquations.at(wildcardParty), "3");
    EXPECT_EQ(leg->weightEquations.at(wildcardParty), "2");
    EXPECT_FALSE(doc.IsDirty());
}

TEST_F(SimEqnEdit, ALongStoredEquationIsShownAndKeptWhole)
{
    // 1 + 600 + 1 = 602 characters, longer than the 510 the prompt gives as its maximum, so any
    // cut on showing or accepting would make the final comparison fail.
    const std::string equation = "1" + std::string(600, '+') + "1";
    leg->weightEquations[wildcardParty] = equation;
    SimEqnEditRequest request(leg.get());
    services.AcceptPrompt();
    request.EditWeights();
    EXPECT_EQ(leg->weightEquations.at(wildcardParty), equation);
}

TEST_F(SimEqnEdit, RunsAsADialogThroughTheServices)
{
    // This callback plays the user while the dialog runs. The prompt it opens takes the "4" queued
    // below, and the dialog's own log line is written after it returns, which is why that line
    // shows party=1 and comes last.
    services.AnswerDialog([](DialogRequest& request) {
        auto& edit = static_cast<SimEqnEditRequest&>(request);
        edit.partyIndex = 1;
        edit.EditWeights();
        return int(AnswerCancel);
    });
    services.Type("4");
    RunSimEqnEditDialog(leg.get());
    EXPECT_EQ(services.log.back(), "dialog SimEqnEdit parties=*|9 Lives|Left|right party=1 dimensions=*|Econ|soc "
                                   "dimension=0 -> Cancel");
    EXPECT_EQ(leg->weightEquations.at(P("9 Lives")), "4") << "Cancel of the dialog keeps what its boxes stored";
}
