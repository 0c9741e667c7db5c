// Batches of 100 and 1,000 cases at lattice size 256: DDM, strong and holdout runs on random legislatures, files
// read and written on both sides.
#include <cstdio>
#include <map>

#include "BenchLegislature.h"
#include "investigation/DDM_Investigation.h"
#include "investigation/Holdout_Investigation.h"
#include "investigation/Strong_Investigation.h"
#include "investigation/oracle/OracleInvestigations.h"
#include "platform/Services.h"
#include "simulation/Batch_Investigation.h"

namespace {

// What a batch case computes, less reading and writing its files.
template <class DDM, class Strong, class Holdout> std::int64_t Case(Legislature* legislature)
{
    std::int64_t found = 0;
    {
        DDM ddm(legislature, false, false);
        ddm.Investigate();
        found += ddm.DDMResults().ddmCount + ddm.DDMResults().emptyCount;
    }
    {
        Strong strong(legislature, false, false);
        strong.Investigate();
        found += strong.StrongResults().strongCount;
    }
    {
        Holdout holdout(legislature, false, false);
        holdout.Investigate();
        found += holdout.HoldoutResults().holdoutCount;
    }
    return found;
}

// The investigations of the cases alone, both sides without the batch's reading, copies and files.
void BM_BatchCaseInvestigations(benchmark::State& state)
{
    const ThreadLimit limit(static_cast<unsigned>(state.range(0)));
    BenchPreferences();
    // 4 parties and 4 portfolios: 256 lattice points.
    std::vector<std::unique_ptr<BenchLegislature>> cases;
    for (int n = 0; n < 100; ++n)
        cases.push_back(std::make_unique<BenchLegislature>(4, 4, 1000 + static_cast<std::uint64_t>(n)));
    const auto batch = [&cases]<class DDM, class Strong, class Holdout>() {
        std::int64_t found = 0;
        for (const auto& subject : cases)
            found += Case<DDM, Strong, Holdout>(subject->get());
        return found;
    };
    std::int64_t expected = 0;
    const double oracle = BestSeconds(2, [&] {
        expected =
            batch.operator()<oracle::DDM_Investigation, oracle::Strong_Investigation, oracle::Holdout_Investigation>();
    });
    std::int64_t found = 0;
    CompareWithOracle(state, oracle, [&] {
        found = batch.operator()<DDM_Investigation, Strong_Investigation, Holdout_Investigation>();
    });
    if (found != expected)
        state.SkipWithError("the kernel found otherwise than the oracle");
}

// The random data file of the cases: the head, the "Batch" line and each
// legislature's parties, numbers written so that they read back exactly.
std::string RandomDataText(const std::vector<std::unique_ptr<BenchLegislature>>& cases)
{
    std::string text = "*\r\n* Bench batch\r\n*\r\nBatch\t" + std::to_string(cases.size()) + "\r\n\r\n";
    char number[64];
    for (const auto& subject : cases) {
        for (const auto& [name, party] : subject->get()->parties) {
            text += "Party\t" + name + "\t" + std::to_string(party->seats);
            for (const auto& [dimensionName, dimension] : subject->get()->dimensions) {
                const Locus* locus = party->FindLocus(dimension);
                std::snprintf(number, sizeof number, "%.17g,%.17g", locus->position, locus->salience);
                text += "\t" + dimensionName + "(" + number + ")";
            }
            text += "\r\n";
        }
        text += "\r\n";
    }
    return text;
}

// The batch with the plain investigations in place of the program's.
class OracleBatch : public Batch_Investigation {
  public:
    using Batch_Investigation::Batch_Investigation;

    CaseFindings InvestigateCase(Legislature* subject) const override
    {
        CaseFindings found;
        if (seekDDMs || seekEmptyDDMs) {
            oracle::DDM_Investigation ddm(subject, false, false);
            ddm.Investigate();
            found.ddmCount = ddm.DDMResults().ddmCount;
            found.emptyDDMCount = ddm.results->emptyCount;
        }
        if (seekStrongs || seekVeryStrongs) {
            oracle::Strong_Investigation strong(subject, false, false);
            strong.Investigate();
            const auto& results = strong.StrongResults();
            found.strongCount = results.strongCount;
            found.strongParties.assign(results.strongParties.begin(), results.strongParties.end());
            found.veryStrongParties.assign(results.veryStrongParties.begin(), results.veryStrongParties.end());
        }
        if (seekHoldouts) {
            oracle::Holdout_Investigation holdout(subject, false, false);
            holdout.Investigate();
            const auto& results = holdout.HoldoutResults();
            found.holdoutCount = results.holdoutCount;
            found.holdoutParties.assign(results.holdoutParties.begin(), results.holdoutParties.end());
        }
        return found;
    }
};

// The whole batch on both sides: the random data file read case by case into a
// working copy, each case investigated, the results file written. The oracle
// runs the plain investigations on one thread, as the program did; the
// program runs its own on the threads allowed (cases ahead on workers). The
// two results files are compared.
void BM_Batch(benchmark::State& state)
{
    // The oracle's batch takes a minute for 1,000 cases: it runs once per size.
    static std::map<std::int64_t, std::pair<double, std::string>> oracleRuns;
    const int caseCount = static_cast<int>(state.range(0));
    BenchPreferences();
    Preferences& simulations = (*prefMap::Instance())["Simulations"];
    simulations["BatchSeekDDMs"] = "true";
    simulations["BatchSeekEmptyDDMs"] = "true";
    simulations["BatchSeekStrongs"] = "true";
    simulations["BatchSeekVeryStrongs"] = "true";
    simulations["BatchSeekHoldouts"] = "true";
    // Every dialog accepted as it is shown.
    SilentServices services(AnswerOk, AnswerOk);
    InstallServices(&services);

    std::vector<std::unique_ptr<BenchLegislature>> cases;
    for (int n = 0; n < caseCount; ++n)
        cases.push_back(std::make_unique<BenchLegislature>(4, 4, 1000 + static_cast<std::uint64_t>(n)));
    // The batch reads seats and loci into one working copy: its total is every case's.
    const BenchLegislature working(4, 4, 1000);
    for (const auto& subject : cases)
        subject->get()->totalSeats = working.get()->totalSeats;
    const BenchFolder folder;
    const std::string input = folder / "batch.out";
    const std::string results = folder / "batch.res";
    std::ofstream(input, std::ios::binary) << RandomDataText(cases);

    auto& [oracle, expected] = oracleRuns[caseCount];
    if (expected.empty()) {
        const ThreadLimit one(1);
        oracle = MedianSeconds(1, [&] {
            Legislature copy(*working.get(), true);
            OracleBatch batch(&copy, &input, 1, 4, caseCount);
            batch.Execute();
        });
        expected = FileBytes(results);
    }
    const ThreadLimit limit(static_cast<unsigned>(state.range(1)));
    CompareWithOracle(state, oracle, [&] {
        Legislature copy(*working.get(), true);
        Batch_Investigation batch(&copy, &input, 1, 4, caseCount);
        benchmark::DoNotOptimize(batch.Execute());
    });
    if (FileBytes(results) != expected)
        state.SkipWithError("the results files differ");
    InstallServices(nullptr);
}

} // namespace

// Arguments: the cases, and the threads allowed (0: all of the process's).
BENCHMARK(BM_Batch)->Args({100, 0})->Args({100, 1})->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchCaseInvestigations)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
