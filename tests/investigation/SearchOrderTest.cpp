// The ranks of the distances: every walk over them finds what the walk over the distances finds.

#include <random>

#include "investigation/All_Investigation.h"
#include "investigation/InvestigationFixture.h"
#include "investigation/search/SearchKernel.h"
#include "investigation/search/SearchOrder.h"

namespace {

class Prepared : public All_Investigation {
  public:
    using All_Investigation::All_Investigation;
    using All_Investigation::Kernel;
};

std::string Describe(const SearchOutcome& outcome)
{
    std::string text = "first " + std::to_string(outcome.firstReached) + (outcome.truncated ? " cut" : "") + ":";
    for (const SearchHit& hit : outcome.hits)
        text += " " + std::to_string(hit.index) + "/" + std::to_string(hit.supporters);
    return text;
}

class SearchOrderTest : public InvestigationTest {};

} // namespace

TEST_F(SearchOrderTest, RanksDecideEveryComparisonAsTheDistancesDo)
{
    // Positions on a coarse grid, so that many distances are equal; 6 parties
    // (one row of 8 lanes) and 11 (two rows of 8), of 3 portfolios.
    std::mt19937 random(11);
    for (const int parties : {6, 11}) {
        TestLegislature subject(services, "Ties " + std::to_string(parties), 100);
        for (int k = 0; k < 3; ++k) {
            subject.AddDimension("D" + std::to_string(k));
            subject.AddPortfolio("P" + std::to_string(k), {"D" + std::to_string(k)});
        }
        for (int i = 0; i < parties; ++i) {
            std::vector<double> positions;
            for (int k = 0; k < 3; ++k)
                positions.push_back(static_cast<double>(random() % 5) / 4.0);
            subject.AddParty("Party " + std::to_string(i), "P" + std::to_string(i), 1 + static_cast<int>(random() % 30),
                             positions);
        }
        Prepared probe(subject.get(), false, false);
        ASSERT_TRUE(probe.Setup());
        const SearchKernel& kernel = *probe.Kernel();
        const auto order = SearchOrder::For(kernel);
        ASSERT_NE(order, nullptr);
        const std::size_t count = static_cast<std::size_t>(kernel.PartyCount());

        // Every lattice point as the reference; then points off the lattice whose
        // distances equal some lattice distance, lie between two, or beyond them all.
        std::vector<std::vector<double>> references;
        for (std::uint64_t index = 0; index < kernel.Size(); ++index)
            references.emplace_back(kernel.Distances(index), kernel.Distances(index) + count);
        for (int n = 0; n < 200; ++n) {
            std::vector<double> off(count);
            for (std::size_t i = 0; i < count; ++i) {
                const double lattice = kernel.Distances(random() % kernel.Size())[i];
                switch (random() % 4) {
                case 0:
                    off[i] = lattice;
                    break;
                case 1:
                    off[i] = lattice + 1e-9;
                    break;
                case 2:
                    off[i] = -0.0;
                    break;
                default:
                    off[i] = 10.0;
                    break;
                }
            }
            references.push_back(off);
        }
        const SearchStop stops[] = {SearchStop::None, SearchStop::FirstHit, SearchStop::TestedPartyFails,
                                    SearchStop::HoldoutSettled};
        for (std::size_t n = 0; n < references.size(); ++n) {
            SearchRequest request;
            request.statusQuo = references[n];
            // A point off the lattice may still name a lattice cabinet for the stop rules.
            request.reference = n < kernel.Size() ? n : n % 2 ? n % kernel.Size() : kernel.Size();
            if (n < kernel.Size())
                request.skip.push_back(n);
            request.contenders = n % 3 == 0;
            request.stop = stops[n % 4];
            request.start = n % 5 == 0 ? n % 17 : 0;
            const std::string distances = Describe(kernel.Search(request));
            request.order = order.get();
            ASSERT_EQ(Describe(kernel.Search(request)), distances) << parties << " parties, reference " << n;
        }
    }
}

TEST_F(SearchOrderTest, ALatticeOfMorePointsThanSixteenBitsNumberHasNoRanks)
{
    // Two parties of 17 portfolios, their positions apart on every dimension:
    // 131,072 lattice points, most of their distances distinct.
    TestLegislature wide(services, "Wide", 100);
    std::vector<double> left, right;
    for (int k = 0; k < 17; ++k) {
        wide.AddDimension("D" + std::to_string(k));
        wide.AddPortfolio("P" + std::to_string(k), {"D" + std::to_string(k)});
        left.push_back(0.0);
        right.push_back(1.0 / (1 << (k % 9)) + 0.001 * k);
    }
    wide.AddParty("Left", "L", 50, left, std::vector<double>(17, 1.0));
    std::vector<double> saliences;
    for (int k = 0; k < 17; ++k)
        saliences.push_back(1.0 + 0.37 * k);
    wide.AddParty("Right", "R", 50, right, saliences);
    Prepared probe(wide.get(), false, false);
    ASSERT_TRUE(probe.Setup());
    EXPECT_EQ(SearchOrder::For(*probe.Kernel()), nullptr);
}
