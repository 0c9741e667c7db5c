// The statistics maps and their listing, checked by hand on small cases.
#include <gtest/gtest.h>

#include "model/Wildcards.h"
#include "simulation/SimulationFixture.h"
#include "simulation/StatsDialog.h"
#include "simulation/SummaryStatistics.h"
#include "support/CleanProcessState.h"

namespace {

// Feeds hand-made cases to the statistics and checks both the maps and the text lines made from
// them. Each test builds a small legislature, calls Start on it, then for each case adds a
// position and a weight per party and closes the case with EndCase. The listing receives the
// number of cases separately, so that number has to match the EndCase calls. The maps are keyed by
// the legislature's own party and dimension pointers, so the legislature must outlive their use.
class SummaryStatisticsTest : public CleanProcessTest {
  protected:
    void SetUp() override { CreateWildcards(); }
};

} // namespace

// Left: weights 10 and 30 (mean 20, deviation 10: the population form);
// Economy positions 2.5 and 3.5, saliences always 5. Right: weight 40 twice.
TEST_F(SummaryStatisticsTest, ListingGivesExtremesMeanAndPopulationDeviation)
{
    SimLegislature parl("P", 100);
    parl->rangeMax = 10.0;
    parl.AddDimension("Economy");
    Party* left = parl.AddParty("Left", 10, {2.5});
    Party* right = parl.AddParty("Right", 40, {7});
    Dimension* economy = parl.DimensionNamed("Economy");

    SummaryStatistics statistics;
    statistics.Start(*parl.get());
    // Before the first case the extremes hold start values lying on the wrong side of ordinary
    // data: a high minimum and a low maximum.
    EXPECT_EQ(statistics.weightMin.at(left), 32000);
    EXPECT_EQ(statistics.posMax.at(left).at(economy), -999999999.9);
    statistics.AddPosition(left, economy, 2.5, 5.0);
    statistics.AddWeight(left, 10);
    statistics.AddPosition(right, economy, 7.0, 5.0);
    statistics.AddWeight(right, 40);
    statistics.EndCase();
    statistics.AddPosition(left, economy, 3.5, 5.0);
    statistics.AddWeight(left, 30);
    statistics.AddPosition(right, economy, 7.0, 5.0);
    statistics.AddWeight(right, 40);
    statistics.EndCase();

    // A party takes five lines up to the blank one after its weights, then five for each
    // dimension, two of them blank. Left's weight deviation is the root of (100 + 900) / 2 - 20 *
    // 20 = 100, so 10; dividing by one case less would give about 14.142.
    const std::vector<std::string> expected = {
        "Party \"Left\"",
        "\t\t\t Min\t Max\t Mean\t St. dev.",
        "",
        "Weights: \t\t 10\t 30\t 20.000\t 10.000",
        "",
        "Dimension \"Economy\"",
        "\t positions: \t 2.50\t 3.50\t 3.00\t 0.50",
        "\t saliences: \t 5.00\t 5.00\t 5.00\t 0.00",
        "",
        "",
        "Party \"Right\"",
        "\t\t\t Min\t Max\t Mean\t St. dev.",
        "",
        "Weights: \t\t 40\t 40\t 40.000\t 0.000",
        "",
        "Dimension \"Economy\"",
        "\t positions: \t 7.00\t 7.00\t 7.00\t 0.00",
        "\t saliences: \t 5.00\t 5.00\t 5.00\t 0.00",
        "",
        "",
    };
    EXPECT_EQ(StatisticsListing(2, statistics), expected);
    StatsDialog dialog(2, statistics);
    EXPECT_EQ(dialog.lines, expected);
}

// The old start values 32000 and -32000 would stand as the extremes of weights
// beyond them; the extremes start from the first case instead. Sums of squares
// pass 32 bits and stay exact.
TEST_F(SummaryStatisticsTest, ExtremesStartFromTheFirstCaseAndSumsAreWide)
{
    SimLegislature parl("P", 100);
    parl.AddDimension("Economy");
    Party* big = parl.AddParty("Big", 0, {0.5});
    Dimension* economy = parl.DimensionNamed("Economy");
    SummaryStatistics statistics;
    statistics.Start(*parl.get());
    // Every figure lies beyond a start value: 50000 is above the 32000 that weightMin starts with,
    // and -1e12 is below the -999999999.9 of posMax.
    for (int i = 0; i < 10000; ++i) {
        statistics.AddPosition(big, economy, -1e12, 1e12);
        statistics.AddWeight(big, 50000);
        statistics.EndCase();
    }
    EXPECT_EQ(statistics.weightMin.at(big), 50000);
    EXPECT_EQ(statistics.weightMax.at(big), 50000);
    // One square is 2500000000, already more than a signed 32-bit integer holds; 10000 of them
    // make 25000000000000.
    EXPECT_EQ(statistics.weightSumSq.at(big), std::int64_t{25000000000000});
    EXPECT_EQ(statistics.posMax.at(big).at(economy), -1e12);
    EXPECT_EQ(statistics.salMin.at(big).at(economy), 1e12);
    const std::vector<std::string> lines = StatisticsListing(10000, statistics);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3], "Weights: \t\t 50000\t 50000\t 50000.000\t 0.000");
}

// A variance that rounding puts a little below 0 gives a deviation of 0; with no
// dimensions there is nothing to list.
TEST_F(SummaryStatisticsTest, NegativeVarianceGivesZeroAndNoDimensionsListNothing)
{
    SimLegislature parl("P", 100);
    parl.AddDimension("Economy");
    Party* party = parl.AddParty("A", 0, {0.1});
    Dimension* economy = parl.DimensionNamed("Economy");
    SummaryStatistics statistics;
    statistics.Start(*parl.get());
    // 0.1 has no exact binary form, so the rounded sums can put the mean of the squares just under
    // the square of the mean.
    for (int i = 0; i < 3; ++i) {
        statistics.AddPosition(party, economy, 0.1, 0.7);
        statistics.AddWeight(party, 1);
        statistics.EndCase();
    }
    const double mean = statistics.posSum[party][economy] / 3;
    // Guards the test itself: if the variance were not negative here, the listing below would pass
    // without reaching the case it is meant for. An unguarded square root would give NaN instead
    // of 0.00.
    ASSERT_LT(statistics.posSumSq[party][economy] / 3 - mean * mean, 0.0) << "the case must round below 0";
    EXPECT_EQ(StatisticsListing(3, statistics)[6], "\t positions: \t 0.10\t 0.10\t 0.10\t 0.00");

    SimLegislature flat("Q", 100);
    flat.AddParty("A", 5, {});
    SummaryStatistics none;
    none.Start(*flat.get());
    // The party still has its weight entry, yet even its weight lines are left out of the listing.
    EXPECT_TRUE(StatisticsListing(1, none).empty());
    EXPECT_EQ(none.weightSum.size(), 1u);
}
