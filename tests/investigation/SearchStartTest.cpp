// Each search finishes on what it read at its start: checked against a brute force over the test's own copy.
#include <map>
#include <random>

#include "investigation/All_Investigation.h"
#include "investigation/Ideal_Investigation.h"
#include "investigation/InvestigationFixture.h"
#include "platform/Clock.h"
#include "settings/Preferences.h"

namespace {

using Random = std::mt19937_64;

// Both ends are included. Every random choice in the test goes through the one generator, so
// adding or moving a draw changes all the legislatures after it.
int Draw(Random& random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

// Half of the values are quarters from 0 to 1, which makes equal positions and equal distances
// frequent; the others are spread over [0, 1).
double Fraction(Random& random)
{
    return Draw(random, 0, 1) ? Draw(random, 0, 4) * 0.25 : std::uniform_real_distribution<double>(0.0, 1.0)(random);
}

// What a search reads, copied by the test as the search begins.
struct Copy {
    // Parties and dimensions are only keys here. The numbers are held by value, so a later change
    // to the legislature does not reach the copy.
    std::map<const Party*, std::int32_t> seats;
    std::map<const Party*, std::map<Dimension*, std::pair<double, double>>> loci;
    std::int64_t threshold = 0;
    bool contenders = false;
    cabinetSet excludedCabinets;
    partySetSet excludedPartySets;
    std::map<Dimension*, std::pair<double, double>> reference;
};

// Has to run before the change that the same notification may trigger. The threshold is computed
// here too, because it must belong to the same moment as the seats.
Copy CopyOf(const Legislature& legislature, const nPoint& reference)
{
    Copy copy;
    for (const auto& [name, party] : legislature.parties) {
        copy.seats[party] = party->seats;
        for (const auto& [dimension, locus] : party->loci)
            copy.loci[party][dimension] = {locus->position, locus->salience};
    }
    copy.threshold = legislature.WinningThreshold();
    copy.contenders = (*prefMap::Instance())["Investigations"].GetBool("ContenderSetsOnly");
    copy.excludedCabinets = legislature.excludedCabinets;
    copy.excludedPartySets = legislature.excludedPartySets;
    for (const auto& [dimension, locus] : reference)
        copy.reference[dimension] = {locus->position, locus->salience};
    return copy;
}

// Supporters are written in the order given, so comparing two texts also compares the order of the
// supporters.
std::string Describe(const Cabinet& cabinet, const std::vector<const Party*>& supporters)
{
    std::string text = CabinetText(cabinet) + " by";
    for (const Party* party : supporters)
        text += " " + party->abbreviation;
    return text;
}

// The All or Ideal investigation, its reported Dorvaks kept in order.
template <class Base> class Reporting : public Base {
  public:
    Reporting(Legislature* legislature, bool showProgress, bool interactive)
        : Base(legislature, showProgress, interactive, Investigation::VerdictKind::AskEveryPoint)
    {
    }
    // Records the Dorvak before the base class gets it, then lets the run go on as usual. Each
    // call adds one entry to both lists, so the same index in reported, skipped and the test's
    // copies means the same search.
    int FinishDorvak(Dorvak* dorvak) override
    {
        std::vector<std::string> points;
        for (const DvkPoint& point : *dorvak)
            points.push_back(Describe(point, {point.supporters.begin(), point.supporters.end()}));
        reported.push_back(points);
        skipped.push_back(dorvak->reference);
        return Base::FinishDorvak(dorvak);
    }

    std::vector<std::vector<std::string>> reported;
    std::vector<Cabinet> skipped;
};

// The Dorvak by the rules themselves, over the copy: every lattice cabinet but
// the reference and the excluded ones, in odometer order, whose supporters
// (strictly nearer than the reference, heaviest first by the copied seats, the
// count given up as the set-up's total weight says) reach the threshold.
std::vector<std::string> BruteForce(const Investigation& investigation, const Copy& copy, const Cabinet& skipped)
{
    // The order of the parties matters beyond the digits: the count below can be given up early,
    // and who has been asked by then depends on it.
    const std::vector<Party*> parties(investigation.parties.begin(), investigation.parties.end());
    std::vector<Portfolio*> portfolios;
    for (const auto& [name, portfolio] : investigation.portfolios)
        portfolios.push_back(portfolio);
    // The map yields portfolios by name; the lattice order needs them by serial, with the last one
    // turning fastest.
    std::sort(portfolios.begin(), portfolios.end(), BySerial{});
    // Builds a point from copied values, leaving out dimensions without a value.
    const auto pointOf = [&](const std::map<Dimension*, std::pair<double, double>>& values) {
        nPoint point;
        for (const auto& [name, dimension] : investigation.dimensions) {
            const auto value = values.find(dimension);
            if (value != values.end())
                point.SetOwnLocus(dimension, value->second.first, value->second.second);
        }
        return point;
    };
    const nPoint reference = pointOf(copy.reference);
    std::map<const Party*, nPoint> ideal;
    // The reference stays the same for the whole search, so each party's distance to it is
    // computed once.
    std::map<const Party*, double> statusQuo;
    for (Party* party : parties) {
        ideal[party] = pointOf(copy.loci.at(party));
        statusQuo[party] = Distance(ideal[party], reference, investigation.metric);
    }

    std::vector<std::string> points;
    // One digit for each portfolio, an index into parties; all zeros means that the first party
    // holds everything.
    std::vector<std::size_t> digits(portfolios.size(), 0);
    for (;;) {
        Cabinet candidate;
        for (std::size_t k = 0; k < portfolios.size(); ++k)
            candidate[portfolios[k]] = parties[digits[k]];
        if (!(candidate == skipped) && !CabinetInSet(candidate, copy.excludedCabinets) &&
            !candidate.ContainsPartySet(copy.excludedPartySets)) {
            // Each dimension takes the copied position and salience of the party that holds the
            // portfolio responsible for it.
            std::map<Dimension*, std::pair<double, double>> held;
            for (Portfolio* portfolio : portfolios)
                for (const auto& [name, entry] : portfolio->jurisdiction)
                    held[investigation.dimensions.at(name)] =
                        copy.loci.at(candidate[portfolio]).at(investigation.dimensions.at(name));
            const nPoint position = pointOf(held);
            std::int64_t support = 0;
            // Starts from the set-up's total, not from the sum of the copied seats; the two differ
            // once seats have changed. With a total of 100 and a threshold of 51, a first party
            // now at 80 seats that does not support leaves 20, and the count is given up whatever
            // the others hold.
            std::int64_t remaining = investigation.totalWeight;
            std::vector<const Party*> supporters;
            bool givenUp = false;
            for (Party* party : parties) {
                const std::int32_t seats = copy.seats.at(party);
                // A party that is equally far from both points does not support the candidate.
                if (statusQuo[party] > Distance(ideal[party], position, investigation.metric)) {
                    support += seats;
                    supporters.push_back(party);
                }
                remaining -= seats;
                if (copy.threshold > remaining + support) {
                    givenUp = true;
                    break;
                }
            }
            // The threshold is checked again because remaining need not end at 0. If the copied
            // seats add up to 60 of a total of 100, 40 are left over, and a support of 20 passes
            // the test in the loop without reaching 51.
            bool preferred = !givenUp && support >= copy.threshold;
            // With contenders only, each party that holds a portfolio must itself be among the
            // supporters.
            if (preferred && copy.contenders)
                for (const auto& [portfolio, party] : candidate)
                    preferred = preferred && std::find(supporters.begin(), supporters.end(), party) != supporters.end();
            if (preferred) {
                // The sort is stable, so parties with equal seats keep the order of the
                // investigation.
                std::stable_sort(supporters.begin(), supporters.end(),
                                 [&](const Party* a, const Party* b) { return copy.seats.at(a) > copy.seats.at(b); });
                points.push_back(Describe(candidate, supporters));
            }
        }
        std::size_t k = portfolios.size();
        // Counts up from the last digit and carries to the left. With two parties, 0 0 1 becomes 0
        // 1 0; from 1 1 1 every digit wraps, k reaches 0 and the search is over.
        while (k > 0 && ++digits[k - 1] == parties.size())
            digits[--k] = 0;
        if (k == 0)
            return points;
    }
}

class SearchStartTest : public InvestigationTest {};

} // namespace

// The view's notification marks the start of a search and takes a copy; a change then strikes at a
// random moment. Each reported Dorvak must match the brute force over the copy from its own start,
// not over the values as they are later.
TEST_F(SearchStartTest, EverySearchFinishesOnWhatItReadAtItsStartWhateverChangesMeanwhile)
{
    Random random(1402);
    int searches = 0;
    int changedBefore = 0;
    std::int64_t now = 0;
    // Each reading moves the clock on by 50, so what is timed by it depends on the number of
    // readings and not on the speed of the machine.
    SetSteadyClockSource([&now] { return now += 50; });
    for (int n = 0; n < 200 && !HasFailure(); ++n) {
        TestLegislature legislature(services, "Start", 100);
        const int portfolioCount = Draw(random, 1, 3);
        for (int k = 0; k < portfolioCount; ++k) {
            std::vector<std::string> jurisdiction = {"D" + std::to_string(k)};
            legislature.AddDimension(jurisdiction.back());
            if (Draw(random, 0, 3) == 0) {
                jurisdiction.push_back("E" + std::to_string(k));
                legislature.AddDimension(jurisdiction.back());
            }
            legislature.AddPortfolio("P" + std::to_string(k), jurisdiction);
        }
        const int partyCount = Draw(random, 2, 5);
        std::vector<Party*> parties;
        for (int p = 0; p < partyCount; ++p) {
            std::vector<double> positions, saliences;
            for (std::size_t d = 0; d < legislature.DimensionCount(); ++d) {
                positions.push_back(Fraction(random));
                saliences.push_back(Draw(random, 0, 2) ? 1.0 : Fraction(random));
            }
            const std::string name(1, static_cast<char>('A' + p));
            parties.push_back(legislature.AddParty(name, name, Draw(random, 0, 45), positions, saliences));
        }
        // At least two parties are drawn, so A and B exist in every legislature.
        if (Draw(random, 0, 2) == 0)
            legislature->excludedCabinets.insert(
                legislature.MakeCabinet({{"P0", std::string(1, static_cast<char>('A' + Draw(random, 0, 1)))}}));
        if (Draw(random, 0, 3) == 0)
            legislature->excludedPartySets.insert(legislature.MakePartySet({"A", "B"}));
        SetPreference("Investigations", "ContenderSetsOnly", Draw(random, 0, 3) == 0 ? "true" : "false");
        SetPreference("Investigations", "Metric", std::to_string(Draw(random, 1, 3)));
        const bool progress = Draw(random, 0, 1) == 1;
        SetPreference("Investigations", "DisplayStatusQuo", progress ? "true" : "false");

        // The change: seats, a position or the contender rule, at the k-th
        // search start (a view), progress update or tick.
        const int kind = Draw(random, 0, 2);
        // Updates are chosen as the moment only when progress is shown. A run with fewer events
        // than the number drawn next goes through unchanged.
        const int moment = Draw(random, 0, progress ? 2 : 1);
        const int at = Draw(random, 1, 6);
        Party* touched = parties[static_cast<std::size_t>(Draw(random, 0, partyCount - 1))];
        // Seats always change, as 80 lies above every drawn value and anything over 30 drops to 0.
        // A position is mirrored, 0.25 to 0.75, so 0.5 stays as it is.
        const auto change = [&] {
            if (kind == 0)
                touched->seats = touched->seats > 30 ? 0 : 80;
            else if (kind == 1)
                touched->loci.begin()->second->position = 1.0 - touched->loci.begin()->second->position;
            else
                SetPreference("Investigations", "ContenderSetsOnly",
                              (*prefMap::Instance())["Investigations"].GetBool("ContenderSetsOnly") ? "false" : "true");
        };
        std::vector<Copy> copies;
        int starts = 0;
        legislature.view.onNotify = [&](int code, const NotifyArg& arg) {
            if (code != vnStatusQuo)
                return;
            // Copied before the change, so a search must keep the old values even if the change
            // comes with its own notification; the next search sees the new ones.
            copies.push_back(CopyOf(*legislature.get(), *arg.point));
            if (moment == 0 && ++starts == at)
                change();
        };
        services.onTick = [&](int tick) {
            if (moment == 1 && tick == at)
                change();
        };
        services.onUpdate = [&](int update) {
            if (moment == 2 && update == at)
                change();
        };
        // Updates and ticks are set to zero once for both runs below, while starts is reset for
        // each.
        services.updates = 0;
        services.ticks = 0;

        const auto check = [&](auto& investigation, const char* what) {
            copies.clear();
            starts = 0;
            const std::int32_t seats = touched->seats;
            const double position = touched->loci.begin()->second->position;
            const std::string contenders = (*prefMap::Instance())["Investigations"]["ContenderSetsOnly"];
            investigation.Investigate();
            // Leaves the lambda if the numbers differ, since the loop below uses one index for all
            // three lists.
            ASSERT_EQ(investigation.reported.size(), copies.size()) << what << " " << n;
            for (std::size_t s = 0; s < copies.size(); ++s) {
                EXPECT_EQ(investigation.reported[s], BruteForce(investigation, copies[s], investigation.skipped[s]))
                    << what << " legislature " << n << " search " << s;
                ++searches;
            }
            // Counts the runs in which the change really took effect, then puts the drawn values
            // back so that the second run starts from the same legislature.
            if (touched->seats != seats || touched->loci.begin()->second->position != position ||
                (*prefMap::Instance())["Investigations"]["ContenderSetsOnly"] != contenders)
                ++changedBefore;
            touched->seats = seats;
            touched->loci.begin()->second->position = position;
            SetPreference("Investigations", "ContenderSetsOnly", contenders);
        };
        Reporting<All_Investigation> all(legislature.get(), progress, false);
        check(all, "all");
        Reporting<Ideal_Investigation> ideal(legislature.get(), progress, false);
        check(ideal, "ideal");
        // The callbacks refer to variables of this pass of the loop and must be gone before those
        // are.
        services.onTick = nullptr;
        services.onUpdate = nullptr;
    }
    // The clock source refers to now, a local variable, so it is removed before the test returns.
    SetSteadyClockSource({});
    // Guards against a test that passes because it compared little: over 200 legislatures this
    // asks for more than ten searches each on average.
    EXPECT_GT(searches, 2000);
    // Most runs changed something in their middle.
    EXPECT_GT(changedBefore, 150);
}
