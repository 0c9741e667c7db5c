// Equation lookup: party, dimension and wildcard precedence, and the evaluator's form of a text.
#include <gtest/gtest.h>

#include <memory>

#include "model/Legislature.h"
#include "model/Wildcards.h"
#include "simulation/EquationLookup.h"
#include "simulation/EvalFunctions.h"
#include "simulation/Evaluator.h"
#include "support/CleanProcessState.h"
#include "support/ScriptedServices.h"

namespace {

// Parties Green Left and Right, dimensions Econ and Soc.
class EquationLookup : public CleanProcessTest {
  protected:
    EquationLookup()
    {
        // The tests key the equation maps by wildcardParty and wildcardDimension, so the wildcards
        // are created before any of those maps is filled.
        CreateWildcards();
        leg = std::make_unique<Legislature>("Parl", &doc);
        econ = new Dimension("Econ", &doc, leg.get());
        soc = new Dimension("Soc", &doc, leg.get());
        EXPECT_TRUE(leg->AddDimension(econ, false));
        EXPECT_TRUE(leg->AddDimension(soc, false));
        green = new Party("Green Left", &doc, leg.get());
        right = new Party("Right", &doc, leg.get());
        EXPECT_TRUE(leg->AddParty(green, false));
        EXPECT_TRUE(leg->AddParty(right, false));
    }

    ScriptedServices services;
    // Declared before leg, which is built with its address: members are destroyed in reverse
    // order, so leg goes first and never outlives doc.
    DocumentBase doc;
    std::unique_ptr<Legislature> leg;
    Dimension* econ;
    Dimension* soc;
    Party* green;
    Party* right;
};

} // namespace

TEST_F(EquationLookup, WeightTakesThePartysOwnEntryBeforeTheWildcards)
{
    // A marker text: a lookup that finds nothing must return false and leave the caller's string
    // as it was.
    std::string text = "untouched";
    EXPECT_FALSE(GetWeightEquation(*leg, text, green));
    EXPECT_EQ(text, "untouched");

    leg->weightEquations[wildcardParty] = "any";
    leg->weightEquations[green] = "own";
    EXPECT_TRUE(GetWeightEquation(*leg, text, green));
    EXPECT_EQ(text, "own");
    // Right has no entry of its own, so the same map that gave Green Left "own" falls back to the
    // wildcard's "any".
    EXPECT_TRUE(GetWeightEquation(*leg, text, right));
    EXPECT_EQ(text, "any");
}

TEST_F(EquationLookup, PositionTakesPartyThenPartyAnyDimensionThenAnyPartyEntries)
{
    struct Case {
        const char* entries; // which of the four entries exist: P = [party][Econ], p = [party][*],
                             // D = [*][Econ], A = [*][*]; and [party][Soc] always
        const char* found;   // the entry used for [party][Econ], or "" for none
    };
    // "pDA" shows that the party's own row wins even through its wildcard dimension, ahead of an
    // exact Econ entry under the wildcard party. In "DA" the party's row exists but holds only
    // Soc, so the search must go on to the wildcard party's row instead of stopping there.
    const Case cases[] = {
        {"PpDA", "party-econ"}, {"pDA", "party-any"}, {"DA", "any-econ"},
        {"A", "any-any"},       {"pD", "party-any"},  {"", ""},
    };
    for (const Case& c : cases) {
        for (PartyDimensionEquations* equations : {&leg->positionEquations, &leg->salienceEquations}) {
            // Both maps are emptied on each pass, so that no entry of an earlier case can answer
            // for this one and the map not under test has nothing to find.
            leg->positionEquations.clear();
            leg->salienceEquations.clear();
            auto& map = *equations;
            map[green][soc] = "party-soc"; // the party's row holds another dimension throughout
            const std::string entries = c.entries;
            // The search is case-sensitive, so P and p stand for different entries.
            if (entries.find('P') != std::string::npos)
                map[green][econ] = "party-econ";
            if (entries.find('p') != std::string::npos)
                map[green][wildcardDimension] = "party-any";
            if (entries.find('D') != std::string::npos)
                map[wildcardParty][econ] = "any-econ";
            if (entries.find('A') != std::string::npos)
                map[wildcardParty][wildcardDimension] = "any-any";

            const bool position = equations == &leg->positionEquations;
            std::string text = "none";
            std::string other = "none";
            const bool found =
                position ? GetPositionEquation(*leg, text, green, econ) : GetSalienceEquation(*leg, text, green, econ);
            // The other map is empty, so the other kind finds nothing.
            const bool otherFound = position ? GetSalienceEquation(*leg, other, green, econ)
                                             : GetPositionEquation(*leg, other, green, econ);
            // An empty found text means that no entry should match; the marker "none" must then
            // still be in text.
            EXPECT_EQ(found, *c.found != '\0') << c.entries;
            EXPECT_EQ(text, *c.found ? c.found : "none") << c.entries << (position ? " position" : " salience");
            EXPECT_FALSE(otherFound);
            EXPECT_EQ(other, "none");
        }
    }
}

// The presence of an entry decides, not its content: the empty text for the exact pair hides the
// usable "1" under the wildcards, and the failure only shows on evaluation.
TEST_F(EquationLookup, AnEmptyStoredTextIsFoundAndFailsAsAnEmptyExpression)
{
    leg->positionEquations[green][econ] = "";
    leg->positionEquations[wildcardParty][wildcardDimension] = "1";
    std::string text = "x";
    ASSERT_TRUE(GetPositionEquation(*leg, text, green, econ));
    EXPECT_EQ(text, "");
    double value = 0;
    int assigned = 0;
    EXPECT_EQ(Evaluate(text, value, assigned), evalEmptyExpression);
}

TEST_F(EquationLookup, BlanksBecomeZSoThatNamesWithBlanksReachTheirVariables)
{
    // The variables are not tied to this fixture's objects, so they are cleared here and again at
    // the end, lest handles to this test's parties linger.
    ClearAllVariables();
    SetSeatsValue(green, 12);
    SetBaseSeatsValue(green, 10);
    SetPosValue(green, econ, 0.25);
    // Registered in the same form the lookup gives to equation texts, so GreenZLeft in a prepared
    // equation meets this handle.
    ASSERT_TRUE(SetHandleVariable(EvaluatorForm(green->Name()), green));
    ASSERT_TRUE(SetHandleVariable("p", green));
    ASSERT_TRUE(SetHandleVariable("d", econ));
    ASSERT_TRUE(SetHandleVariable(EvaluatorForm(econ->Name()), econ));

    struct Case {
        const char* stored;
        const char* prepared;
        int code;
        double value;
    };
    // Seats 12 and base seats 10 differ, so a result shows which was read. Only blanks are
    // replaced: with tabs the sum is evaluated, 10 + 1 = 11, while with blanks the result stays
    // 10. A leading blank turns the function's name into an unknown one, code 6.
    const Case cases[] = {
        {"seats(Green Left)", "seats(GreenZLeft)", 0, 12},
        {"pos(Green Left, Econ)", "pos(GreenZLeft,ZEcon)", 4, 0}, // the blank joins the next name
        {"pos(Green Left,Econ)", "pos(GreenZLeft,Econ)", 0, 0.25},
        {"BaseSeats(p) + 1", "BaseSeats(p)Z+Z1", 0, 10}, // evaluation stops at the name Z
        {"BaseSeats(p)\t+\t1", "BaseSeats(p)\t+\t1", 0, 11},
        {" BaseSeats(p)", "ZBaseSeats(p)", 6, 0},
    };
    for (const Case& c : cases) {
        leg->weightEquations[green] = c.stored;
        std::string text;
        ASSERT_TRUE(GetWeightEquation(*leg, text, green));
        EXPECT_EQ(text, c.prepared);
        double value = 0;
        int assigned = 0;
        EXPECT_EQ(Evaluate(text, value, assigned), c.code) << c.stored;
        // The value is compared only on success; the 0 in the failing rows is a filler.
        if (c.code == 0) {
            EXPECT_EQ(value, c.value) << c.stored;
        }
    }
    // This check and the next rely on the last row of the table: it leaves the error token, in
    // lower case, and its text is the one still stored for the party. A row added after it would
    // change both.
    EXPECT_EQ(LastEvalErrorToken(), "zbaseseats");
    EXPECT_EQ(leg->weightEquations[green], " BaseSeats(p)") << "the stored text is never changed";
    ClearAllVariables();
}
