// The search kernel against the plain search: random legislatures through every investigation, compared whole.
#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <typeinfo>

#include "investigation/All_Investigation.h"
#include "investigation/DDM_Investigation.h"
#include "investigation/Holdout_Investigation.h"
#include "investigation/Ideal_Investigation.h"
#include "investigation/InvestigationFixture.h"
#include "investigation/OL_Investigation.h"
#include "investigation/SQ_Investigation.h"
#include "investigation/Strong_Investigation.h"
#include "investigation/oracle/OracleInvestigations.h"
#include "investigation/search/SearchTuning.h"
#include "model/Wildcards.h"
#include "platform/Clock.h"
#include "settings/Preferences.h"

namespace {

using Random = std::mt19937_64;

int Draw(Random& random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

bool Chance(Random& random, double p)
{
    return std::bernoulli_distribution(p)(random);
}

template <class T> const T& Pick(Random& random, const std::vector<T>& items)
{
    return items[static_cast<std::size_t>(Draw(random, 0, static_cast<int>(items.size()) - 1))];
}

// Ties are what the plain search and a fast one are most likely to answer
// differently, so positions and saliences come from a coarse grid half the time.
double Fraction(Random& random)
{
    if (Chance(random, 0.5))
        return Draw(random, 0, 4) * 0.25;
    return std::uniform_real_distribution<double>(0.0, 1.0)(random);
}

// A legislature of up to 6 parties (some inactive, equal, zero and negative
// seats among them), up to 4 portfolios with a jurisdiction (one may have
// none) over up to 5 dimensions, created in an order that differs from the
// order of their names, with excluded cabinets (wildcards, partial ones) and
// excluded party sets.
struct RandomLegislature {
    RandomLegislature(Random& random, int partyCount, int portfolioCount)
        : legislature(std::make_unique<Legislature>("Diff", &document))
    {
        const int dimensionCount = std::min(5, portfolioCount + Draw(random, 0, 1));
        legislature->totalSeats = Draw(random, 1, 160);
        legislature->thresholdFactor = Pick(random, std::vector<double>{0.5, 0.34, 0.6, 0.25});
        legislature->thresholdConstant = Pick(random, std::vector<double>{0.0, 1.0, 0.5});

        std::vector<std::string> names = {"Eco", "Soc", "Env", "Def", "Cul"};
        std::shuffle(names.begin(), names.end(), random);
        for (int d = 0; d < dimensionCount; ++d) {
            auto* dimension = new Dimension(names[static_cast<std::size_t>(d)], &document, legislature.get());
            legislature->AddDimension(dimension, false);
            dimensions.push_back(dimension);
        }
        std::vector<std::string> portfolioNames = {"Fin", "Int", "For", "Jus", "Idle"};
        std::shuffle(portfolioNames.begin(), portfolioNames.begin() + 4, random);
        std::vector<std::vector<std::string>> jurisdictions(static_cast<std::size_t>(portfolioCount));
        for (int d = 0; d < dimensionCount; ++d) {
            const int k = d < portfolioCount ? d : Draw(random, 0, portfolioCount - 1);
            jurisdictions[static_cast<std::size_t>(k)].push_back(dimensions[static_cast<std::size_t>(d)]->Name());
        }
        if (Chance(random, 0.2))
            jurisdictions.emplace_back();
        for (std::size_t k = 0; k < jurisdictions.size(); ++k) {
            auto* portfolio = new Portfolio(k < 4 ? portfolioNames[k] : "Idle", &document, legislature.get());
            for (const std::string& dimension : jurisdictions[k])
                portfolio->AddDimension(new PtfDimension(dimension, &document, portfolio), false);
            legislature->AddPortfolio(portfolio, false);
            portfolios.push_back(portfolio);
        }

        std::vector<std::string> partyNames = {"Alba", "Bern", "Cura", "Dora", "Elve", "Faro", "Gala", "Hiva"};
        for (int p = 8; p < partyCount; ++p)
            partyNames.push_back("Pa" + std::to_string(p));
        std::shuffle(partyNames.begin(), partyNames.end(), random);
        for (int p = 0; p < partyCount; ++p) {
            auto* party = new Party(partyNames[static_cast<std::size_t>(p)], &document, legislature.get());
            legislature->AddParty(party, false);
            // Abbreviations of every length the report lays out (none, short,
            // three, longer), chosen by name and seats so as to leave the draws alone.
            const std::string& name = partyNames[static_cast<std::size_t>(p)];
            const int lengths[] = {2, 2, 3, 3, 0, 1, 4, 6};
            const int length = lengths[(name[0] + 7 * name[1] + p + legislature->totalSeats) % 8];
            party->abbreviation = (name + "xyz").substr(0, static_cast<std::size_t>(length));
            if (!parties.empty() && Chance(random, 0.3))
                party->seats = Pick(random, parties)->seats;
            else
                party->seats = Chance(random, 0.1) ? Draw(random, -5, 0) : Draw(random, 1, 60);
            party->active = parties.empty() || !Chance(random, 0.1);
            for (Dimension* dimension : dimensions) {
                Locus* locus = party->FindLocus(dimension);
                locus->position = Fraction(random);
                locus->salience = Chance(random, 0.6) ? 1.0 : Fraction(random);
            }
            parties.push_back(party);
        }

        for (int e = Draw(random, 0, 2); e > 0; --e) {
            Cabinet excluded;
            for (Portfolio* portfolio : portfolios)
                if (Chance(random, 0.85))
                    excluded[portfolio] = Chance(random, 0.3) ? wildcardParty : Pick(random, parties);
            legislature->excludedCabinets.insert(excluded);
        }
        for (int e = Chance(random, 0.4) ? Draw(random, 1, 2) : 0; e > 0; --e) {
            partySet set;
            for (int m = Draw(random, 1, 2); m > 0; --m)
                set.insert(Pick(random, parties));
            legislature->excludedPartySets.insert(set);
        }
    }

    std::uint64_t LatticeSize() const
    {
        std::uint64_t active = 0;
        for (const Party* party : parties)
            active += party->active ? 1 : 0;
        std::uint64_t size = 1;
        for (const Portfolio* portfolio : portfolios)
            if (!portfolio->jurisdiction.empty())
                size *= active;
        return size;
    }

    // A cabinet of active parties, now and then with an inactive one or the wildcard.
    Cabinet SomeCabinet(Random& random) const
    {
        Cabinet cabinet;
        for (Portfolio* portfolio : portfolios) {
            if (portfolio->jurisdiction.empty())
                continue;
            Party* party = Pick(random, parties);
            for (int tries = 0; !party->active && tries < 3; ++tries)
                party = Pick(random, parties);
            cabinet[portfolio] = Chance(random, 0.03) ? wildcardParty : party;
        }
        return cabinet;
    }

    // Often a party's own position on a dimension, so that cabinets sit on it.
    void PlacePoint(Random& random, nPoint& point) const
    {
        for (Dimension* dimension : dimensions) {
            const double position =
                Chance(random, 0.5) ? Pick(random, parties)->FindLocus(dimension)->position : Fraction(random);
            point.SetOwnLocus(dimension, position, 1.0);
        }
    }

    DocumentBase document;
    std::unique_ptr<Legislature> legislature;
    std::vector<Dimension*> dimensions;
    std::vector<Portfolio*> portfolios;
    std::vector<Party*> parties;
};

// The plain walk forced, or not, while it lives.
class PlainWalk {
  public:
    explicit PlainWalk(bool on) : saved(SearchTuning::plainWalk) { SearchTuning::plainWalk = on; }
    ~PlainWalk() { SearchTuning::plainWalk = saved; }

  private:
    bool saved;
};

// What may happen in the middle of a run: a view's handler, or an event let
// through by a progress update or a tick, changes the model or the run.
enum class Meddling { None, ToggleContenders, TogglePretender, Interrupt, Seats, Position };
// When: at the n-th notification a view gets, progress update, or tick.
enum class Moment { Notification, Update, Tick };

struct RunOptions {
    bool interactive = false;
    bool showProgress = false;
    bool displayStatusQuo = false;
    bool displayPretender = false;
    bool contenders = false;
    int metric = 2;
    int cancelAtUpdate = 0;
    Meddling meddling = Meddling::None;
    Moment moment = Moment::Notification;
    int meddleAt = 0;
    // The party and dimension a change of seats or position touches, by index.
    int party = 0;
    int dimension = 0;
    // Without a view no point need be built for a notification.
    bool view = true;

    // A change of the model that decides which Dorvaks the later searches find.
    bool ChangesTheModel() const
    {
        return meddling == Meddling::ToggleContenders || meddling == Meddling::Seats || meddling == Meddling::Position;
    }
};

RunOptions SomeOptions(Random& random)
{
    RunOptions options;
    options.interactive = Chance(random, 0.5);
    options.contenders = Chance(random, 0.3);
    options.metric = Draw(random, 1, 3);
    if (Chance(random, 0.25)) {
        options.showProgress = true;
        options.displayStatusQuo = Chance(random, 0.6);
        options.displayPretender = Chance(random, 0.5);
        options.cancelAtUpdate = Chance(random, 0.5) ? Draw(random, 1, 60) : 0;
    }
    if (Chance(random, 0.5)) {
        // Mostly changes of the model, early enough in the run to come at all.
        options.meddling =
            Chance(random, 0.8)
                ? Pick(random, std::vector<Meddling>{Meddling::ToggleContenders, Meddling::Seats, Meddling::Position})
                : Pick(random, std::vector<Meddling>{Meddling::TogglePretender, Meddling::Interrupt});
        options.moment = static_cast<Moment>(Draw(random, 0, 2));
        options.meddleAt = Draw(random, 1, 4);
        options.party = Draw(random, 0, 63);
        options.dimension = Draw(random, 0, 63);
        // Progress updates come only with a progress display.
        if (options.moment == Moment::Update && !options.showProgress) {
            options.showProgress = true;
            options.displayStatusQuo = true;
        }
    }
    options.view =
        (options.meddling != Meddling::None && options.moment == Moment::Notification) || !Chance(random, 0.3);
    return options;
}

// A steady clock that moves 50 ms each time it is read, so that a run ticks at
// every other search start, the same in both searches.
class TickingClock {
  public:
    TickingClock()
    {
        SetSteadyClockSource([this] { return now += 50; });
    }
    ~TickingClock() { SetSteadyClockSource({}); }

  private:
    std::int64_t now = 0;
};

// The seats and loci of a legislature, put back after a run that changed them.
class ModelState {
  public:
    explicit ModelState(const std::vector<Party*>& parties)
    {
        for (Party* party : parties) {
            seats.emplace_back(party, party->seats);
            for (const auto& [dimension, locus] : party->loci)
                loci.emplace_back(locus, std::make_pair(locus->position, locus->salience));
        }
    }
    ~ModelState()
    {
        for (const auto& [party, value] : seats)
            party->seats = value;
        for (const auto& [locus, value] : loci) {
            locus->position = value.first;
            locus->salience = value.second;
        }
    }

  private:
    std::vector<std::pair<Party*, std::int32_t>> seats;
    std::vector<std::pair<Locus*, std::pair<double, double>>> loci;
};

// Everything a run leaves to be seen.
struct Observed {
    std::string log;
    std::string file;
    std::string state;
    std::string preferences;
};

std::string PartyNames(const std::list<Party*>& list)
{
    std::string text;
    for (const Party* party : list)
        text += party->Name() + " ";
    return text;
}

template <class Kind> std::string StateOf(const Kind& investigation, bool returned)
{
    std::string text = std::string("returned ") + (returned ? "true" : "false");
    text += " empty " + std::to_string(investigation.results->emptyCount);
    text += " nonEmpty " + std::to_string(investigation.results->nonEmptyCount);
    text += " interrupted " + std::to_string(investigation.interrupted);
    text += " distances";
    for (const auto& [party, distance] : investigation.statusQuoDistance)
        text += " " + party->Name() + "=" + std::to_string(std::bit_cast<std::uint64_t>(distance));
    if constexpr (requires { investigation.DDMResults(); })
        text += " ddm " + std::to_string(investigation.DDMResults().ddmCount);
    if constexpr (requires { investigation.StrongResults(); }) {
        const auto& strong = investigation.StrongResults();
        text += " strong " + std::to_string(strong.strongCount) + " [" + PartyNames(strong.strongParties) + "] [" +
                PartyNames(strong.veryStrongParties) + "] tested " +
                (investigation.testedParty ? investigation.testedParty->Name() : std::string("-"));
    }
    if constexpr (requires { investigation.HoldoutResults(); }) {
        const auto& holdout = investigation.HoldoutResults();
        text += " holdout " + std::to_string(holdout.holdoutCount) + " [";
        for (const Party* party : holdout.holdoutParties)
            text += party->Name() + " ";
        text += "] last [" + PartySetText(investigation.holdoutParties) + "]";
    }
    return text;
}

class KernelDifferentialTest : public InvestigationTest {
  protected:
    // Runs the investigation that make builds on the legislature, with options,
    // and gathers what can be seen of it.
    template <class Make> Observed Observe(RandomLegislature& subject, const RunOptions& options, Make make)
    {
        Preferences& section = (*prefMap::Instance())["Investigations"];
        section.clear();
        section["Metric"] = std::to_string(options.metric);
        section["ContenderSetsOnly"] = options.contenders ? "true" : "false";
        section["DisplayProgress"] = "false";
        section["DisplayStatusQuo"] = options.displayStatusQuo ? "true" : "false";
        section["DisplayPretender"] = options.displayPretender ? "true" : "false";

        Observed observed;
        {
            const ModelState restored(subject.parties);
            const TickingClock clock;
            ScriptedServices run;
            run.CancelAtUpdate(options.cancelAtUpdate);
            RecordingView view(run, "view");
            auto investigation = make(options);
            const auto meddle = [&] {
                Party* party = subject.parties[static_cast<std::size_t>(options.party) % subject.parties.size()];
                switch (options.meddling) {
                case Meddling::None:
                    break;
                case Meddling::ToggleContenders:
                    section.SetBool("ContenderSetsOnly", !section.GetBool("ContenderSetsOnly"));
                    break;
                case Meddling::TogglePretender:
                    section.SetBool("DisplayPretender", !section.GetBool("DisplayPretender"));
                    break;
                case Meddling::Interrupt:
                    investigation->interrupted = true;
                    break;
                case Meddling::Seats:
                    // Enough to make or unmake a majority on its own.
                    party->seats = party->seats > 30 ? 0 : 120;
                    break;
                case Meddling::Position:
                    if (!subject.dimensions.empty()) {
                        Dimension* dimension =
                            subject.dimensions[static_cast<std::size_t>(options.dimension) % subject.dimensions.size()];
                        Locus* locus = party->FindLocus(dimension);
                        locus->position = 1.0 - locus->position;
                    }
                    break;
                }
            };
            int notifications = 0;
            view.onNotify = [&](int, const NotifyArg&) {
                if (options.moment == Moment::Notification && ++notifications == options.meddleAt)
                    meddle();
            };
            run.onUpdate = [&](int update) {
                if (options.moment == Moment::Update && update == options.meddleAt)
                    meddle();
            };
            run.onTick = [&](int tick) {
                if (options.moment == Moment::Tick && tick == options.meddleAt)
                    meddle();
            };
            ViewAttachment attached;
            if (options.view)
                attached = subject.document.AttachView(&view);
            const bool returned = investigation->Investigate();
            subject.document.DetachView(&view);
            observed.log = LogWithFolder(run);
            observed.state = StateOf(*investigation, returned);
        }
        const std::string path = folder / Investigation::Results::FileName(subject.legislature->Name());
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        observed.file = bytes.str();
        file.close();
        std::remove(path.c_str());
        for (const auto& [key, value] : section)
            observed.preferences += key + "=" + value + ";";
        return observed;
    }

    std::string LogWithFolder(const ScriptedServices& run) const
    {
        std::string text = run.LogText();
        for (std::size_t at; (at = text.find(folder.Path())) != std::string::npos;)
            text.replace(at, folder.Path().size(), "$FOLDER");
        return text;
    }

    // The kernel, on one thread and then with workers forced on, against the oracle.
    template <class Kernel, class Oracle>
    void Compare(RandomLegislature& subject, const RunOptions& options, Kernel kernel, Oracle oracle,
                 const std::string& what)
    {
        const Observed expected = Observe(subject, options, oracle);
        if (options.ChangesTheModel()) {
            // A row counts only where the change changes the run.
            RunOptions unchanged = options;
            unchanged.meddling = Meddling::None;
            const Observed plain = Observe(subject, unchanged, oracle);
            if (plain.log == expected.log && plain.file == expected.file && plain.state == expected.state)
                return;
            ++changed[static_cast<int>(options.moment)][static_cast<int>(options.meddling)];
        }
        for (const bool threads : {false, true}) {
            if (threads && !withWorkers)
                continue;
            // The specialised, wider walk and the plain one that the switch forces.
            for (const bool plain : {false, true}) {
                const ThreadsForced forced(threads);
                const PlainWalk walk(plain);
                const Observed actual = Observe(subject, options, kernel);
                const std::string label = what + (threads ? " with workers" : "") + (plain ? " on the plain walk" : "");
                // Compared whole without the line-by-line difference of long texts, which would take all the memory.
                EXPECT_TRUE(actual.log == expected.log) << label << ", " << FirstDifference(expected.log, actual.log);
                EXPECT_TRUE(actual.file == expected.file)
                    << label << ", " << FirstDifference(expected.file, actual.file);
                EXPECT_EQ(actual.state, expected.state) << label;
                EXPECT_EQ(actual.preferences, expected.preferences) << label;
                ++compared;
            }
        }
    }

    // Every investigation on one legislature, each with options of its own.
    void CompareEveryKind(RandomLegislature& subject, Random& random, const std::string& name)
    {
        Legislature* legislature = subject.legislature.get();
        // The plain all-points and holdout searches take the lattice size squared.
        const bool small = subject.LatticeSize() <= 64;
        const bool smallest = subject.LatticeSize() <= 36;
        const auto make = [legislature]<class Kind>(const RunOptions& options) {
            return std::make_unique<Kind>(legislature, options.showProgress, options.interactive);
        };
        if (smallest)
            Compare(
                subject, SomeOptions(random),
                [&](const RunOptions& o) { return make.operator()<All_Investigation>(o); },
                [&](const RunOptions& o) { return make.operator()<oracle::All_Investigation>(o); }, name + " all");
        Compare(
            subject, SomeOptions(random), [&](const RunOptions& o) { return make.operator()<Ideal_Investigation>(o); },
            [&](const RunOptions& o) { return make.operator()<oracle::Ideal_Investigation>(o); }, name + " ideal");
        Compare(
            subject, SomeOptions(random), [&](const RunOptions& o) { return make.operator()<DDM_Investigation>(o); },
            [&](const RunOptions& o) { return make.operator()<oracle::DDM_Investigation>(o); }, name + " ddm");
        Compare(
            subject, SomeOptions(random), [&](const RunOptions& o) { return make.operator()<Strong_Investigation>(o); },
            [&](const RunOptions& o) { return make.operator()<oracle::Strong_Investigation>(o); }, name + " strong");
        if (small)
            Compare(
                subject, SomeOptions(random),
                [&](const RunOptions& o) { return make.operator()<Holdout_Investigation>(o); },
                [&](const RunOptions& o) { return make.operator()<oracle::Holdout_Investigation>(o); },
                name + " holdout");

        Cabinet statusQuo = subject.SomeCabinet(random);
        Compare(
            subject, SomeOptions(random),
            [&](const RunOptions& o) {
                return std::make_unique<SQ_Investigation>(&statusQuo, legislature, o.showProgress, o.interactive);
            },
            [&](const RunOptions& o) {
                return std::make_unique<oracle::SQ_Investigation>(&statusQuo, legislature, o.showProgress,
                                                                  o.interactive);
            },
            name + " status quo " + CabinetText(statusQuo));
        nPoint point;
        subject.PlacePoint(random, point);
        Compare(
            subject, SomeOptions(random),
            [&](const RunOptions& o) {
                return std::make_unique<OL_Investigation>(&point, legislature, o.showProgress, o.interactive);
            },
            [&](const RunOptions& o) {
                return std::make_unique<oracle::OL_Investigation>(&point, legislature, o.showProgress, o.interactive);
            },
            name + " point " + PointText(point));
    }

    int compared = 0;
    // Rows whose change changed the run, by moment and kind.
    int changed[3][6] = {};
    bool withWorkers = true;
};

} // namespace

TEST_F(KernelDifferentialTest, RandomLegislaturesGiveTheOraclesResultsInEveryInvestigation)
{
    Random random(20240611);
    for (int n = 0; n < 600 && !HasFailure(); ++n) {
        // Mostly small lattices, so that the plain search takes little time; now
        // and then the largest, 6 parties and 4 portfolios.
        int parties = Draw(random, 1, 6);
        int portfolios = Draw(random, 1, 4);
        while (std::pow(parties, portfolios) > 125 && !Chance(random, 0.05)) {
            parties = Draw(random, 1, 6);
            portfolios = Draw(random, 1, 4);
        }
        RandomLegislature subject(random, parties, portfolios);
        // The kernel on one thread every time, with workers every other time.
        withWorkers = n % 2 == 1;
        CompareEveryKind(subject, random, "legislature " + std::to_string(n));
    }
    EXPECT_GT(compared, 600 * 6);
    // Changes of seats, positions and the contender rule at every kind of moment changed runs.
    for (const Moment moment : {Moment::Notification, Moment::Update, Moment::Tick})
        for (const Meddling kind : {Meddling::ToggleContenders, Meddling::Seats, Meddling::Position})
            EXPECT_GE(changed[static_cast<int>(moment)][static_cast<int>(kind)], 10)
                << "moment " << static_cast<int>(moment) << " kind " << static_cast<int>(kind);
}

TEST_F(KernelDifferentialTest, ManyPartiesGiveTheOraclesResultsToo)
{
    // Up to 64 parties: supporters in every group of eight bits, comparisons
    // past the first lanes, and (65 parties) no kernel at all.
    Random random(77);
    const std::pair<int, int> shapes[] = {{9, 2}, {12, 2}, {17, 1}, {33, 1}, {64, 1}, {65, 1}};
    for (const auto& [parties, portfolios] : shapes) {
        RandomLegislature subject(random, parties, portfolios);
        withWorkers = parties % 2 == 0;
        CompareEveryKind(subject, random, std::to_string(parties) + " parties");
        if (HasFailure())
            break;
    }
}

TEST_F(KernelDifferentialTest, LongReportsGiveTheOraclesFile)
{
    // 11 parties and 4 portfolios: 14,641 lattice points. Every party but one
    // stands far from the origin, so that the Dorvaks of that party's ideal
    // point and of the origin hold most of the lattice: point numbers past
    // 9,999, ten supporters a point, abbreviations of every length, in the
    // report written from the compact points (ideal points) and from points
    // given to the views (the origin).
    Random random(4242);
    RandomLegislature subject(random, 11, 4);
    Party* outsider = subject.parties.front();
    for (Party* party : subject.parties) {
        party->active = true;
        for (Dimension* dimension : subject.dimensions)
            party->FindLocus(dimension)->position = party == outsider ? 0.0 : 0.5 + 0.5 * Fraction(random);
    }
    subject.legislature->excludedPartySets.clear();
    Legislature* legislature = subject.legislature.get();
    RunOptions options;
    options.interactive = true;
    nPoint origin;
    for (Dimension* dimension : subject.dimensions)
        origin.SetOwnLocus(dimension, 0.0, 1.0);
    const auto ideal = [&](const RunOptions& o) {
        return std::make_unique<Ideal_Investigation>(legislature, o.showProgress, o.interactive);
    };
    const auto point = [&](const RunOptions& o) {
        return std::make_unique<OL_Investigation>(&origin, legislature, o.showProgress, o.interactive);
    };
    Compare(
        subject, options, ideal,
        [&](const RunOptions& o) {
            return std::make_unique<oracle::Ideal_Investigation>(legislature, o.showProgress, o.interactive);
        },
        "ideal points");
    Compare(
        subject, options, point,
        [&](const RunOptions& o) {
            return std::make_unique<oracle::OL_Investigation>(&origin, legislature, o.showProgress, o.interactive);
        },
        "the origin");
    for (const Observed& seen : {Observe(subject, options, ideal), Observe(subject, options, point)})
        EXPECT_NE(seen.file.find("\r\n              10000 :  |"), std::string::npos);
}
