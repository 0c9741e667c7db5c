// One case at a time: weights, normalisation and its one draw, positions, missing loci, handles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Random.h"
#include "simulation/Evaluator.h"
#include "simulation/RandomDataFile.h"
#include "simulation/Simulation.h"
#include "simulation/SimulationFixture.h"

namespace {

class CaseGenerationTest : public SimulationTest {
  protected:
    // A run on legislature prepared up to its first case: seed typed, file open,
    // value tables filled, names registered as the case loop does.
    std::unique_ptr<Simulation> Prepared(Legislature* legislature, std::uint32_t seed, bool normalise)
    {
        auto simulation = std::make_unique<Simulation>(legislature);
        simulation->normalise = normalise;
        services.Type(std::to_string(seed));
        EXPECT_TRUE(simulation->Initialise());
        for (const auto& [name, party] : simulation->workingCopy->parties)
            SetHandleVariable(name, party);
        return simulation;
    }

    static std::int32_t Seats(const Simulation& simulation, const std::string& party)
    {
        return simulation.workingCopy->parties.at(party)->seats;
    }

    // The draws of seed, from the first.
    static std::vector<int> Draws(std::uint32_t seed, int count)
    {
        SeedRandom(seed);
        std::vector<int> draws;
        for (int i = 0; i < count; ++i)
            draws.push_back(DrawRandom());
        return draws;
    }
};

} // namespace

// 100 seats; weights 21 and 14 scale to 59 and 40 in extended precision (60
// and 40 in double), so the remainder 1 takes one draw; 117 and 78 scale to 60
// and 40 (59 and 40 in double), so no draw is made. A following equation sees
// the generator accordingly.
TEST_F(CaseGenerationTest, NormalisationDrawsOnlyForARemainderInExtendedPrecision)
{
    struct Case {
        std::string weightA, weightB;
        std::int32_t seatsA, seatsB; // before the remainder
        bool draws;
    };
    const Case cases[] = {
        {"21", "14", 59, 40, true},
        {"117", "78", 60, 40, false},
        {"33", "66", 33, 66, true}, // 100/99: 33.3 and 66.7 truncated, remainder 1
        {"10", "90", 10, 90, false},
    };
    const std::vector<int> draws = Draws(7, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weightA + " and " + c.weightB);
        SimLegislature parl("N", 100);
        parl.AddParty("A", 1, {});
        parl.AddParty("B", 1, {});
        parl->weightEquations[parl.PartyNamed("A")] = c.weightA;
        parl->weightEquations[parl.PartyNamed("B")] = c.weightB;
        auto simulation = Prepared(parl.get(), 7, true);
        ASSERT_TRUE(simulation->GenerateCase(false));
        const int lucky = c.draws ? draws[0] % 2 : -1;
        EXPECT_EQ(Seats(*simulation, "A") + Seats(*simulation, "B"), 100);
        EXPECT_EQ(Seats(*simulation, "A"), c.seatsA + (lucky == 0 ? 100 - c.seatsA - c.seatsB : 0));
        EXPECT_EQ(Seats(*simulation, "B"), c.seatsB + (lucky == 1 ? 100 - c.seatsA - c.seatsB : 0));
        EXPECT_EQ(DrawRandom(), draws[c.draws ? 1 : 0]);
    }
}

// Without normalisation the truncated weights stand; a generated total of 0
// leaves the weights as generated and draws nothing; a seat total of 0 makes
// every party 0.
TEST_F(CaseGenerationTest, WeightsTruncateAndAZeroTotalKeepsThem)
{
    struct Case {
        std::int32_t totalSeats;
        bool normalise;
        std::string a, b, c;
        std::int32_t seatsA, seatsB, seatsC;
    };
    const Case cases[] = {
        {100, false, "12.99", "-1.5", "-0.7", 12, -1, 0},
        {100, true, "5", "-5", "0", 5, -5, 0}, // total 0: no scale
        {0, true, "10", "20", "30", 0, 0, 0},
        {100, false, "10^300", "0-10^300", "sqrt(-1)", std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::int32_t>::min(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " " + c.b + " " + c.c);
        SimLegislature parl("W", c.totalSeats);
        for (const char* name : {"A", "B", "C"})
            parl.AddParty(name, 7, {});
        parl->weightEquations[parl.PartyNamed("A")] = c.a;
        parl->weightEquations[parl.PartyNamed("B")] = c.b;
        parl->weightEquations[parl.PartyNamed("C")] = c.c;
        const int firstDraw = Draws(5, 1)[0];
        auto simulation = Prepared(parl.get(), 5, c.normalise);
        ASSERT_TRUE(simulation->GenerateCase(false));
        EXPECT_EQ(Seats(*simulation, "A"), c.seatsA);
        EXPECT_EQ(Seats(*simulation, "B"), c.seatsB);
        EXPECT_EQ(Seats(*simulation, "C"), c.seatsC);
        EXPECT_EQ(DrawRandom(), firstDraw) << "no draw";
    }
}

// A party without a locus on a dimension: its equations are still evaluated
// and draw, nothing is stored, its values and statistics take the range's
// middle. A position beyond the range is stored beyond 0..1 as it is. A party
// without a weight equation keeps the seats the previous case left.
TEST_F(CaseGenerationTest, MissingLocusDrawsButStoresNothingAndValuesStayUnlimited)
{
    SimLegislature parl("L", 100);
    parl->rangeMin = 2.0;
    parl->rangeMax = 6.0;
    parl.AddDimension("Economy");
    Party* bare = parl.AddParty("Bare", 40, {3});
    bare->RemoveLocus(bare->FindLocus(parl.DimensionNamed("Economy")), false);
    parl.AddParty("Full", 60, {3});
    parl->positionEquations[wildcardParty][wildcardDimension] = "BasePos(p,d)+even(4,4)";
    parl->salienceEquations[wildcardParty][wildcardDimension] = "BaseImp(p,d)-even(1,1)";
    parl->weightEquations[parl.PartyNamed("Full")] = "Seats(p)+1";

    const int ninthDraw = Draws(11, 9)[8];
    auto simulation = Prepared(parl.get(), 11, false);
    ASSERT_TRUE(simulation->GenerateCase(true));
    ASSERT_TRUE(simulation->GenerateCase(true));
    // Four draws a case: both parties' two equations.
    EXPECT_EQ(DrawRandom(), ninthDraw);

    Legislature& copy = *simulation->workingCopy;
    Dimension* economy = copy.dimensions.at("Economy");
    EXPECT_EQ(copy.parties.at("Bare")->FindLocus(economy), nullptr);
    const Locus* full = copy.parties.at("Full")->FindLocus(economy);
    EXPECT_DOUBLE_EQ(full->position, (3 + 4 - 2.0) / 4); // 1.25: beyond the range, kept
    EXPECT_DOUBLE_EQ(full->salience, (parl->rangeMax - 1 - 2.0) / 4);
    EXPECT_EQ(copy.parties.at("Full")->seats, 61) << "the tables hold the run's start values";
    EXPECT_EQ(copy.parties.at("Bare")->seats, 40);
    EXPECT_DOUBLE_EQ(simulation->statistics.posSum.at(copy.parties.at("Bare")).at(economy), 2 * 4.0);
    EXPECT_DOUBLE_EQ(simulation->statistics.posMax.at(copy.parties.at("Full")).at(economy), 7.0);
    EXPECT_EQ(simulation->statistics.weightSum.at(copy.parties.at("Full")), 122);

    // The records: Bare without a locus field, Full with its values as stored.
    ASSERT_TRUE(simulation->dataStream->Commit());
    const auto lines = CrLfLines(TempFolder::ReadBytes(DataFile()));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "Party\tBare\t40");
    EXPECT_EQ(lines[lines.size() - 2], "Party\tFull\t61\tEconomy(1.25,0.75)");
}

// Names with blanks reach their variables with Z for each blank; a dimension of
// a party's name holds the variable, being registered after the parties.
TEST_F(CaseGenerationTest, NamesAreRegisteredWithZForBlanksDimensionsLast)
{
    SimLegislature parl("H", 100);
    parl.AddDimension("Left Right");
    parl.AddDimension("Twin");
    parl.AddPortfolio("Finance", {"Left Right"});
    parl.AddParty("Twin", 50, {0.5, 0.5});
    parl.AddParty("Green Left", 50, {0.5, 0.5});
    parl->weightEquations[parl.PartyNamed("Green Left")] = "BaseSeats(Green Left)+1";
    parl->positionEquations[parl.PartyNamed("Green Left")][parl.DimensionNamed("Left Right")] =
        "BasePos(Green Left,Left Right)+0.25";
    parl->weightEquations[parl.PartyNamed("Twin")] = "BaseSeats(Twin)+7";
    SetPreference("Simulations", "SimulationCount", "1");
    SetPreference("Simulations", "NormaliseSeats", "false");
    AcceptDialogs(4);
    services.Type("1");
    Simulation simulation(parl.get());
    EXPECT_TRUE(simulation.Run());
    const auto lines = CrLfLines(TempFolder::ReadBytes(DataFile()));
    const auto heading = std::find(lines.begin(), lines.end(), "* Case # 1");
    ASSERT_NE(heading, lines.end());
    EXPECT_EQ(heading[1], "Party\tGreen Left\t51\tLeft Right(0.75,1.00)\tTwin(0.50,1.00)");
    // Twin names the dimension, whose handle no party has: base seats 0.
    EXPECT_EQ(heading[2], "Party\tTwin\t7\tLeft Right(0.50,1.00)\tTwin(0.50,1.00)");
}
