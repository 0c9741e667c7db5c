// Points of parties and cabinets, and the salience-weighted distance.
#include <cmath>

#include "model/ModelFixture.h"
#include "model/nPoint.h"

namespace {

class PointTest : public ModelTest {
  protected:
    PointTest()
    {
        Build();
        Set(left, econ, 0.2, 0.8);
        Set(left, soc, 0.6, 0.5);
        Set(right, econ, 0.5, 0.5);
        Set(right, soc, 0.9, 0.9);
        dims = leg->dimensions;
    }
    static void Set(Party* party, Dimension* dimension, double position, double salience)
    {
        party->FindLocus(dimension)->position = position;
        party->FindLocus(dimension)->salience = salience;
    }
    std::map<std::string, Dimension*> dims;
};

} // namespace

TEST_F(PointTest, DistanceForMetricsOneTwoAndThree)
{
    const nPoint from(dims, left);
    const nPoint to(dims, right);
    // d = (0.2 - 0.5) x 0.8 = -0.24 and (0.6 - 0.9) x 0.5 = -0.15
    EXPECT_NEAR(Distance(from, to, 1), 0.39, 1e-15);
    EXPECT_NEAR(Distance(from, to, 2), 0.2830194339616981, 1e-15); // sqrt(0.0801)
    EXPECT_NEAR(Distance(from, to, 3), 0.2581275734685495, 1e-15); // cbrt(0.017199)
    // Only from's saliences weigh: (0.3 x 0.5) + (0.3 x 0.9)
    EXPECT_NEAR(Distance(to, from, 1), 0.42, 1e-15);
    for (int metric : {1, 2, 3, 10})
        EXPECT_EQ(Distance(from, from, metric), 0.0) << metric;
    // Large metrics approach the largest weighted difference.
    EXPECT_NEAR(Distance(from, to, 60), 0.24, 1e-3);
    EXPECT_EQ(Distance(from, to, 0), Distance(from, to, 1));

    Set(left, econ, 0.2, 0.0);
    EXPECT_NEAR(Distance(nPoint(dims, left), to, 1), 0.15, 1e-15);
}

TEST_F(PointTest, IdealPointWarnsAndTakesTheDefaultsForAMissingLocus)
{
    Locus* mine = left->FindLocus(soc);
    left->RemoveLocus(mine, false);
    Quiet();
    const nPoint point(dims, left);
    EXPECT_EQ(Log(),
              Lines{"box [Warning] No position information for party \"Left\" on dimension \"Soc\" - using defaults"});
    ASSERT_EQ(point.size(), 2u);
    EXPECT_EQ(point.at(soc)->position, 0.5);
    EXPECT_EQ(point.at(soc)->salience, 0.5);
    EXPECT_EQ(point.at(econ), left->FindLocus(econ));
    EXPECT_EQ(left->FindLocus(soc), nullptr);
    EXPECT_EQ(mine->position, 0.6);

    // A copy keeps the point's own locus after the original has gone.
    auto original = std::make_unique<nPoint>(dims, left);
    const nPoint copy = *original;
    original.reset();
    EXPECT_EQ(copy.at(soc)->position, 0.5);
}

TEST_F(PointTest, CabinetPointTakesEachHoldersLocus)
{
    const Cabinet cabinet{{finance, left}, {interior, right}};
    nPoint point(dims, cabinet);
    EXPECT_EQ(point.at(econ), left->FindLocus(econ));
    EXPECT_EQ(point.at(soc), right->FindLocus(soc));
    EXPECT_EQ(PointText(point), "Econ(0.2, 0.8) Soc(0.9, 0.9) ");

    // No holder: no entry. A holder without a locus: the default locus, silently.
    Quiet();
    const nPoint partial(dims, Cabinet{{finance, left}});
    EXPECT_EQ(partial.count(soc), 0u);
    EXPECT_EQ(PointText(partial), "Econ(0.2, 0.8) ");
    right->RemoveLocus(right->FindLocus(soc), false);
    Quiet();
    const nPoint defaulted(dims, cabinet);
    EXPECT_TRUE(services.log.empty());
    EXPECT_EQ(defaulted.at(soc)->position, 0.5);
    EXPECT_EQ(defaulted.at(soc)->salience, 0.5);
}

TEST_F(PointTest, PointsMadeOnKeptNodesAreThoseMadeAnew)
{
    // Points dropped with the legislature whose dimensions they hold: their
    // nodes, kept for the next points, must never be compared with new keys.
    {
        const nPoint ideal(dims, left);
        const nPoint ofCabinet(dims, Cabinet{{finance, left}, {interior, right}});
    }
    leg.reset();
    Build();
    Set(right, econ, 0.5, 0.5);
    Set(right, soc, 0.9, 0.9);
    dims = leg->dimensions;
    EXPECT_EQ(PointText(nPoint(dims, right)), "Econ(0.5, 0.5) Soc(0.9, 0.9) ");

    // Made again in place, a point is what the constructor makes, its warning included.
    nPoint reused(dims, Cabinet{{finance, left}});
    right->RemoveLocus(right->FindLocus(soc), false);
    Quiet();
    reused.AssignIdeal(dims, right);
    const nPoint fresh(dims, right);
    EXPECT_EQ(PointText(reused), PointText(fresh));
    EXPECT_EQ(PointText(reused), "Econ(0.5, 0.5) Soc(0.5, 0.5) ");
    const std::string warning =
        "box [Warning] No position information for party \"Right\" on dimension \"Soc\" - using defaults";
    EXPECT_EQ(Log(), (Lines{warning, warning}));
    reused.AssignIdeal(dims, nullptr);
    EXPECT_TRUE(reused.empty());
}
