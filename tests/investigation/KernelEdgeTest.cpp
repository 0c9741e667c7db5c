// The search kernel where it stops short or steps aside: changes between searches, subclasses, huge party lists.

#include <sstream>
#include <type_traits>

#include "common/WorkerPool.h"
#include "investigation/All_Investigation.h"
#include "investigation/DDM_Investigation.h"
#include "investigation/Holdout_Investigation.h"
#include "investigation/Ideal_Investigation.h"
#include "investigation/InvestigationGoldens.h"
#include "investigation/OL_Investigation.h"
#include "investigation/SQ_Investigation.h"
#include "investigation/Strong_Investigation.h"
#include "investigation/oracle/OracleInvestigations.h"
#include "investigation/search/SearchKernel.h"
#include "investigation/search/SearchTuning.h"
#include "support/PoolIdle.h"

namespace {

using Points = std::vector<std::string>;

// The Dorvak and point types of an investigation: the oracle has its own.
template <class Kind> constexpr bool kPlain = std::is_base_of_v<oracle::Investigation, Kind>;
// The overrides in Counting and the Dorvak in DorvakOf need the exact types of the class they work
// with. For a class derived from oracle::Investigation these aliases give the oracle's types, for
// any other class the kernel side's.
template <class Kind> using PointType = std::conditional_t<kPlain<Kind>, oracle::DvkPoint, DvkPoint>;
template <class Kind> using DorvakType = std::conditional_t<kPlain<Kind>, oracle::Dorvak, Dorvak>;

// The overload for the oracle's Dorvak, so that DorvakOf can call DescribePoints on either side.
// Points and supporters are written in the order they are held, so two lists compare equal only if
// their order agrees as well.
Points DescribePoints(const oracle::Dorvak& dorvak)
{
    Points lines;
    for (const oracle::DvkPoint& point : dorvak) {
        std::string line = CabinetText(point) + " by";
        for (const Party* supporter : point.supporters)
            line += " " + supporter->abbreviation;
        lines.push_back(line);
    }
    return lines;
}

// 4 parties and 5 portfolios of one dimension each: 1,024 lattice points, most
// of them preferred to a cabinet at the edge of the space.
void BuildWide(TestLegislature& wide)
{
    // Portfolio Pk covers dimension Dk alone, so who holds one portfolio has no bearing on the
    // other dimensions, and the lattice has 4^5 = 1,024 cabinets.
    for (int k = 0; k < 5; ++k) {
        wide.AddDimension("D" + std::to_string(k));
        wide.AddPortfolio("P" + std::to_string(k), {"D" + std::to_string(k)});
    }
    // Edge stands at 0 in every dimension, and the other three at 0.4 or beyond with 90 of the 100
    // seats among them. The seats add up to the 100 that the callers give the legislature.
    wide.AddParty("Edge", "E", 10, {0.0, 0.0, 0.0, 0.0, 0.0});
    wide.AddParty("Near", "N", 30, {0.4, 0.5, 0.6, 0.5, 0.4});
    wide.AddParty("Mid", "M", 35, {0.5, 0.6, 0.4, 0.5, 0.6});
    wide.AddParty("Far", "F", 25, {0.8, 0.7, 0.9, 1.0, 0.7});
}

// Counts the verdicts asked for, so that a search that ended early would show.
template <class Base> class Counting : public Base {
  public:
    // Its verdicts count, so they do not stand alone: the oracle has no kinds of verdicts.
    Counting(Legislature* legislature, bool showProgress, bool interactive) requires kPlain<Base>
        : Base(legislature, showProgress, interactive)
    {
    }
    Counting(Legislature* legislature, bool showProgress, bool interactive) requires(!kPlain<Base>)
        : Base(legislature, showProgress, interactive, Investigation::VerdictKind::AskEveryPoint)
    {
    }
    // The parameter must have the point type of Base, or this would not override the virtual
    // function. The base's verdict is passed on unchanged, so counting leaves the log and the
    // results as they are.
    int ClassifyPoint(PointType<Base>* point) override
    {
        ++classified;
        return Base::ClassifyPoint(point);
    }
    int FinishDorvak(DorvakType<Base>* dorvak) override
    {
        // The one added makes an empty Dorvak count too: two calls with 0 and 2 points add 1 and
        // 3, so finished grows by 4. The sum thus shows a missing call as well as a missing point.
        // The size is taken before the base class gets the Dorvak.
        finished += static_cast<int>(dorvak->size()) + 1;
        return Base::FinishDorvak(dorvak);
    }
    // Both counters run on over all searches of the object. They are compared between two objects
    // that have each made one run.
    int classified = 0;
    int finished = 0;
};

// The test framework builds a new fixture for each test, so what a test changes in the three-party
// legislature does not reach the next one.
class KernelEdgeTest : public InvestigationTest {
  protected:
    KernelEdgeTest() : legislature(services, "Edges", 100) { BuildThreeParties(legislature); }

    // The Dorvak of the cabinet (Finance:finance, Interior:interior), itself skipped, with the code.
    template <class Kind> static Points DorvakOf(Kind& investigation, const Cabinet& reference)
    {
        DorvakType<Kind> dorvak(reference);
        const int code = investigation.FindCabinetDorvak(reference, &dorvak);
        Points points = DescribePoints(dorvak);
        // The return code goes in as the last entry, so that one comparison covers both points and
        // code. An empty Dorvak therefore gives a list of one entry, and a list of n entries
        // stands for n - 1 points.
        points.push_back("code " + std::to_string(code));
        return points;
    }

    // The log of run, which is then cleared.
    std::string LogOf(const std::function<void()>& run)
    {
        // Clearing before the run as well keeps earlier messages out of the text, for instance
        // those of a set-up. The text is copied before the second clearing.
        services.log.clear();
        run();
        std::string text = services.LogText();
        services.log.clear();
        return text;
    }

    TestLegislature legislature;
};

// Opens the kernel's preparation to the tests.
class Prepared : public All_Investigation {
  public:
    using All_Investigation::All_Investigation;
    using All_Investigation::Kernel;
};

} // namespace

TEST_F(KernelEdgeTest, AChangeBetweenTwoSearchesOfOneInvestigationIsSeenAsThePlainSearchSeesIt)
{
    All_Investigation fast(legislature.get(), false, false);
    oracle::All_Investigation plain(legislature.get(), false, false);
    // Set-up happens once, before the first change. The searches below get no second Setup, so the
    // kernel has to notice by itself that what it prepared no longer fits the model.
    ASSERT_TRUE(fast.Setup());
    ASSERT_TRUE(plain.Setup());
    const Cabinet reference = legislature.MakeCabinet({{"Finance", "Liberal"}, {"Interior", "Greens"}});
    Party* greens = legislature.PartyNamed("Greens");
    Dimension* security = legislature->dimensions.at("Security");
    // The changes are applied in this order and none is taken back, so each search runs with all
    // the earlier ones still in force: the search for "position" already has Greens at 70 seats.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"as built", [] {}},
        {"seats", [&] { greens->seats = 70; }},
        {"position", [&] { greens->FindLocus(security)->position = 0.95; }},
        {"salience", [&] { legislature.PartyNamed("Liberal")->FindLocus(security)->salience = 0.2; }},
        {"threshold", [&] { legislature->thresholdFactor = 0.3; }},
        {"excluded cabinet",
         [&] {
             legislature->excludedCabinets.insert(
                 legislature.MakeCabinet({{"Finance", "Christian Democrats"}, {"Interior", "*"}}));
         }},
        {"excluded party set",
         [&] {
             // These are the two parties of the reference cabinet itself. It remains the cabinet
             // searched from in this step and the later ones.
             legislature->excludedPartySets.insert(legislature.MakePartySet({"Liberal", "Greens"}));
         }},
        {"metric",
         [&] {
             // The metric, like the total weight below, is a member of the investigation and not
             // of the legislature, so it has to be set on both objects.
             fast.metric = 3;
             plain.metric = 3;
         }},
        {"contender rule", [&] { SetPreference("Investigations", "ContenderSetsOnly", "true"); }},
        {"total weight",
         [&] {
             fast.totalWeight = 60;
             plain.totalWeight = 60;
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        const Points expected = DorvakOf(plain, reference);
        EXPECT_EQ(DorvakOf(fast, reference), expected) << what;
    }
}

TEST_F(KernelEdgeTest, ASubclassVerdictSeesEveryPreferredCabinetOfEverySearch)
{
    // The kernel may end a search early only by the verdicts of the classes it
    // knows; a subclass's counting shows every call the plain search makes.
    SetPreference("Investigations", "Metric", "1");
    Counting<Strong_Investigation> strong(legislature.get(), false, false);
    Counting<oracle::Strong_Investigation> plainStrong(legislature.get(), false, false);
    // C++ leaves open which of the two arguments is evaluated first. That does no harm here,
    // because each LogOf call runs to its end and clears the log on both sides of its run.
    EXPECT_EQ(LogOf([&] { strong.Investigate(); }), LogOf([&] { plainStrong.Investigate(); }));
    EXPECT_EQ(strong.classified, plainStrong.classified);
    EXPECT_EQ(strong.finished, plainStrong.finished);
    // Equal counts would also come from two searches that asked for next to nothing; this makes
    // sure that the comparison had verdicts to count.
    EXPECT_GT(strong.classified, 3);

    Counting<Holdout_Investigation> holdout(legislature.get(), false, false);
    Counting<oracle::Holdout_Investigation> plainHoldout(legislature.get(), false, false);
    EXPECT_EQ(LogOf([&] { holdout.Investigate(); }), LogOf([&] { plainHoldout.Investigate(); }));
    EXPECT_EQ(holdout.classified, plainHoldout.classified);
    EXPECT_EQ(holdout.finished, plainHoldout.finished);

    Counting<DDM_Investigation> ddm(legislature.get(), false, false);
    Counting<oracle::DDM_Investigation> plainDDM(legislature.get(), false, false);
    EXPECT_EQ(LogOf([&] { ddm.Investigate(); }), LogOf([&] { plainDDM.Investigate(); }));
    EXPECT_EQ(ddm.classified, plainDDM.classified);
    EXPECT_EQ(ddm.finished, plainDDM.finished);
}

TEST_F(KernelEdgeTest, ALatticeBeyondTheSearchIsRefusedAtSetUpInEveryInvestigation)
{
    // Each row breaks a limit in its own way. 65 parties with one portfolio exceed the party
    // limit, though 65 x 65 = 4,225 is small. 40^8 cabinets are far too many. 16^6 = 16,777,216
    // cabinets equal the limit by themselves and exceed it once multiplied by 16 parties. 100,000
    // parties break both limits. The cabinets are kept as text because they are compared as part
    // of the message.
    struct Row {
        int parties;
        int portfolios;
        const char* cabinets;
    } rows[] = {{65, 1, "65"}, {40, 8, "6553600000000"}, {16, 6, "16777216"}, {100000, 1, "100000"}};
    for (const Row& row : rows) {
        // Every party below gets 2 seats, hence twice the number of parties.
        TestLegislature huge(services, "Huge", 2 * row.parties);
        std::vector<double> positions;
        for (int k = 0; k < row.portfolios; ++k) {
            huge.AddDimension("D" + std::to_string(k));
            huge.AddPortfolio("P" + std::to_string(k), {"D" + std::to_string(k)});
            positions.push_back(0.5);
        }
        for (int p = 0; p < row.parties; ++p)
            huge.AddParty("Party " + std::to_string(p), "P" + std::to_string(p), 2, positions);
        Cabinet statusQuo;
        for (const auto& [name, portfolio] : huge->portfolios)
            statusQuo[portfolio] = huge.PartyNamed("Party 1");
        nPoint point(huge->dimensions, huge.PartyNamed("Party 2"));
        // The status quo and the point are handed over by address. Being declared before this
        // vector, they are destroyed after it and so outlive the investigations.
        std::vector<std::unique_ptr<Investigation>> kinds;
        kinds.push_back(std::make_unique<All_Investigation>(huge.get(), false, false));
        kinds.push_back(std::make_unique<Ideal_Investigation>(huge.get(), false, false));
        kinds.push_back(std::make_unique<SQ_Investigation>(&statusQuo, huge.get(), false, false));
        kinds.push_back(std::make_unique<OL_Investigation>(&point, huge.get(), false, false));
        kinds.push_back(std::make_unique<DDM_Investigation>(huge.get(), false, false));
        kinds.push_back(std::make_unique<Strong_Investigation>(huge.get(), false, false));
        kinds.push_back(std::make_unique<Holdout_Investigation>(huge.get(), false, false));
        // The first line comes from the set-up and the second from Investigate: the next test
        // calls Setup alone and expects just the first.
        const std::string refusal = std::string("box [Error] The lattice of ") + row.cabinets + " cabinets (" +
                                    std::to_string(row.parties) + " parties, " + std::to_string(row.portfolios) +
                                    " portfolios) is too large to search: at most 64 parties, and cabinets times "
                                    "parties at most 16777216.\nbox [Error] Investigation setup failed.\n";
        for (const auto& investigation : kinds) {
            // With the log emptied for each investigation, the exact comparison also shows that a
            // refused run reports nothing else.
            services.log.clear();
            EXPECT_FALSE(investigation->Investigate()) << row.parties << " x " << row.portfolios;
            EXPECT_EQ(services.LogText(), refusal) << row.parties << " x " << row.portfolios;
        }
    }
}

TEST_F(KernelEdgeTest, TheKernelServesEveryLatticeUpToItsSizeLimit)
{
    // 2 parties and 23 portfolios make 2^23 lattice points, 2^24 distances: the
    // largest table; one portfolio more is refused at set-up.
    for (const int portfolios : {23, 24}) {
        TestLegislature wide(services, "Wide", 100);
        for (int k = 0; k < portfolios; ++k) {
            wide.AddDimension("D" + std::to_string(k));
            wide.AddPortfolio("P" + std::to_string(k), {"D" + std::to_string(k)});
        }
        // No positions are given, since this test turns on the size of the lattice and runs no
        // search.
        wide.AddParty("Left", "L", 50, {});
        wide.AddParty("Right", "R", 50, {});
        Prepared probe(wide.get(), false, false);
        services.log.clear();
        // 2^23 cabinets times 2 parties is 16,777,216, exactly the limit and still accepted; 2^24
        // times 2 is twice that. Setup is called directly so that the largest lattice is prepared
        // without being searched.
        EXPECT_EQ(probe.Setup(), portfolios == 23) << portfolios;
        if (portfolios == 23)
            EXPECT_NE(probe.Kernel(), nullptr);
        else
            EXPECT_EQ(services.LogText(), "box [Error] The lattice of 16777216 cabinets (2 parties, 24 portfolios) is "
                                          "too large to search: at most 64 parties, and cabinets times parties at "
                                          "most 16777216.\n");
    }
}

TEST_F(KernelEdgeTest, LongAndEmptyAbbreviationsStandWholeInTheReport)
{
    legislature.PartyNamed("Liberal")->abbreviation = "LIBER";
    legislature.PartyNamed("Greens")->abbreviation = "";
    Dorvak dorvak(legislature.MakeCabinet({{"Finance", "Liberal"}, {"Interior", "Greens"}}));
    DvkPoint point(legislature.MakeCabinet({{"Finance", "Greens"}, {"Interior", "Liberal"}}));
    point.supporters = legislature.MakePartySet({"Liberal", "Greens", "Christian Democrats"});
    dorvak.push_back(point);
    // The same point twice shows both forms of a line: the first carries the words "Dvkpoint no.",
    // the second its number alone.
    dorvak.push_back(point);
    std::ostringstream out;
    out << dorvak;
    const std::string text = out.str();
    EXPECT_NE(text.find("    Investigating :  | LIBER |     |\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("   Dvkpoint no. 1 :  |     | LIBER |  LIBER   CD     \r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n                2 :  |     | LIBER |  LIBER   CD     \r\n"), std::string::npos) << text;
}

TEST_F(KernelEdgeTest, ALargeDorvakComesWholeThroughTheKernel)
{
    // 4 parties and 5 portfolios: 1,024 lattice points, most of them preferred
    // to a cabinet at the edge of the space, more than the kernel gathers at once.
    TestLegislature wide(services, "Wide", 100);
    BuildWide(wide);
    All_Investigation fast(wide.get(), false, false);
    oracle::All_Investigation plain(wide.get(), false, false);
    ASSERT_TRUE(fast.Setup());
    ASSERT_TRUE(plain.Setup());
    const Cabinet edge =
        wide.MakeCabinet({{"P0", "Edge"}, {"P1", "Edge"}, {"P2", "Edge"}, {"P3", "Edge"}, {"P4", "Edge"}});
    const Points expected = DorvakOf(plain, edge);
    // The reference is skipped, so the list can have at most 1,023 points and the code. More than
    // 600 entries mean at least 600 points, which keeps the test from passing on a small Dorvak.
    EXPECT_GT(expected.size(), 600u);
    EXPECT_EQ(DorvakOf(fast, edge), expected);
}

TEST_F(KernelEdgeTest, AViewThatChangesTheModelInTheMiddleOfARunIsSeenFromTheNextSearchOn)
{
    Party* greens = legislature.PartyNamed("Greens");
    Locus* locus = greens->FindLocus(legislature->dimensions.at("Security"));
    const double position = locus->position;
    const std::int32_t seats = greens->seats;
    // The view moves Greens and gives them seats at its at-th notification of the run.
    const auto observe = [&](auto make, int at) {
        services.log.clear();
        // The count starts anew for each run, and the equality test makes the change happen once.
        // In a run with fewer than at notifications the model stays as it was.
        int seen = 0;
        legislature.view.onNotify = [&](int, const NotifyArg&) {
            if (++seen == at) {
                locus->position = 0.05;
                greens->seats = 55;
            }
        };
        auto investigation = make();
        investigation->Investigate();
        // The callback refers to seen, a local variable, so it must be gone before this function
        // returns. Position and seats are then put back, so that the plain and the fast run start
        // from the same model.
        legislature.view.onNotify = nullptr;
        locus->position = position;
        greens->seats = seats;
        return services.LogText() + ResultsText(Investigation::Results::FileName(legislature->Name()));
    };
    Legislature* subject = legislature.get();
    // The two classes appear in no argument and cannot be deduced, which is why the calls below
    // name operator() with its template arguments.
    const auto kinds = [&]<class Fast, class Plain>(const std::string& kind) {
        for (const int at : {1, 2, 4, 7}) {
            const std::string expected = observe([&] { return std::make_unique<Plain>(subject, false, true); }, at);
            const std::string actual = observe([&] { return std::make_unique<Fast>(subject, false, true); }, at);
            EXPECT_EQ(actual, expected) << kind << " at notification " << at << ", "
                                        << FirstDifference(expected, actual);
        }
    };
    kinds.operator()<All_Investigation, oracle::All_Investigation>("all");
    kinds.operator()<Ideal_Investigation, oracle::Ideal_Investigation>("ideal");
    kinds.operator()<Strong_Investigation, oracle::Strong_Investigation>("strong");
    kinds.operator()<Holdout_Investigation, oracle::Holdout_Investigation>("holdout");
}

TEST_F(KernelEdgeTest, OnceARunOnThreadsHasEndedThePoolSleepsAndUsesNoProcessorTime)
{
    // 4 parties and 5 portfolios, every search planned ahead, cut in parts and
    // its table built in slices on four threads.
    TestLegislature wide(services, "Wide", 100);
    BuildWide(wide);
    SearchTuning::parallelWork = 0;
    SearchTuning::workPerWorker = 1;
    SearchTuning::chunkWork = 1024;
    SearchTuning::splitWork = 256;
    SearchTuning::tableSlice = 64;
    SearchTuning::maxThreads = 4;
    {
        // The inner block destroys the investigation before the wait, so that nothing of it is
        // left when the pool is measured.
        All_Investigation all(wide.get(), false, false);
        ASSERT_TRUE(all.Investigate());
    }
    // Without a thread in the pool, the checks for sleep and processor time would hold trivially.
    ASSERT_GE(WorkerPool::Instance().Threads(), 1u);
    ASSERT_TRUE(WaitUntilThePoolSleeps());
    // The whole process, this sleeping thread included: nothing of the run spins on.
    EXPECT_LT(ProcessSecondsOverATenthOfASecond(), 0.001);
}

// The report lines the workers write ahead never hold more storage than their
// bound, whatever the run's lead; the run writes the rest itself, and the file
// is the one a run on one thread writes.
TEST_F(KernelEdgeTest, LinesWrittenAheadHoldNoMoreThanTheirBoundAndChangeNothing)
{
    TestLegislature wide(services, "Wide", 100);
    BuildWide(wide);
    const auto run = [&] {
        All_Investigation all(wide.get(), false, true);
        EXPECT_TRUE(all.Investigate());
        return ResultsText("Wide.dvk");
    };
    // The reference file is written on one thread, before the loop forces threads.
    SearchTuning::maxThreads = 1;
    const std::string expected = run();
    // A bound of 0 allows no storage at all. The other two, 131,072 and 1,048,576, lie on either
    // side of the 262,144 set for linesAhead, so in one case the bound is the smaller of the two
    // and in the other the larger.
    for (const std::size_t bound : {std::size_t(0), std::size_t(128) << 10, std::size_t(1) << 20}) {
        const ThreadsForced forced(true);
        SearchTuning::chunkWork = 4096;
        SearchTuning::linesHeld = bound;
        SearchTuning::linesAhead = std::size_t(256) << 10;
        std::size_t most = 0;
        // Storage is sampled at each notification and the highest value kept. The callback holds a
        // reference to most, which lives for one pass of the loop, so it is removed after the run.
        wide.view.onNotify = [&most](int, const NotifyArg&) { most = std::max(most, ReportLines::Storage::Held()); };
        const std::string written = run();
        wide.view.onNotify = nullptr;
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole files; the message
        // gives the first difference instead.
        EXPECT_TRUE(written == expected) << bound << ", " << FirstDifference(expected, written);
        EXPECT_LE(most, bound);
        // With room to write ahead, some lines must have been held, or the check against the bound
        // would pass without testing anything.
        if (bound > 0) {
            EXPECT_GT(most, 0u) << bound;
        }
    }
}
