// A batch of 100 cases at lattice size 256: DDM, strong and holdout runs, silent, on 100 random legislatures.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "BenchLegislature.h"
#include "common/TextFields.h"
#include "investigation/DDM_Investigation.h"
#include "investigation/Holdout_Investigation.h"
#include "investigation/Strong_Investigation.h"
#include "investigation/oracle/OracleInvestigations.h"
#include "platform/Services.h"
#include "simulation/Batch_Investigation.h"

namespace {

constexpr int kCases = 100;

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

// The investigations of the cases alone, without the batch's reading, copies and files.
void BM_BatchCaseInvestigations(benchmark::State& state)
{
    const ThreadLimit limit(static_cast<unsigned>(state.range(0)));
    BenchPreferences();
    // 4 parties and 4 portfolios: 256 lattice points.
    std::vector<std::unique_ptr<BenchLegislature>> cases;
    for (int n = 0; n < kCases; ++n)
        cases.push_back(std::make_unique<BenchLegislature>(4, 4, 1000 + static_cast<std::uint64_t>(n)));
    const auto batch = [&cases]<class DDM, class Strong, class Holdout>() {
        std::int64_t found = 0;
        for (const auto& subject : cases)
            found += Case<DDM, Strong, Holdout>(subject->get());
        return found;
    };
    const double oracle = BestSeconds(2, [&] {
        benchmark::DoNotOptimize(
            batch.operator()<oracle::DDM_Investigation, oracle::Strong_Investigation, oracle::Holdout_Investigation>());
    });
    CompareWithOracle(state, oracle, [&] {
        benchmark::DoNotOptimize(batch.operator()<DDM_Investigation, Strong_Investigation, Holdout_Investigation>());
    });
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

// The counts of the results file's case lines (m*, m**, s*, HP), summed.
std::int64_t ResultCounts(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::int64_t sum = 0;
    bool cases = false;
    std::vector<std::string> fields;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!cases) {
            cases = !line.empty() && line[0] == '\t';
            continue;
        }
        SplitFields(line, fields, '\t');
        for (std::size_t i = 1; i < fields.size(); ++i)
            if (fields[i].find_first_of("0123456789") != std::string::npos)
                sum += std::stoll(fields[i]);
    }
    return sum;
}

// The whole batch: the random data file read case by case into a working
// copy, each case investigated (ahead on workers where there are several
// threads), the results file written; against the oracle's investigations of
// the same cases alone.
void BM_BatchOf100Cases(benchmark::State& state)
{
    const ThreadLimit limit(static_cast<unsigned>(state.range(0)));
    BenchPreferences();
    Preferences& simulations = (*prefMap::Instance())["Simulations"];
    simulations["BatchSeekDDMs"] = "true";
    simulations["BatchSeekEmptyDDMs"] = "true";
    simulations["BatchSeekStrongs"] = "true";
    simulations["BatchSeekVeryStrongs"] = "false";
    simulations["BatchSeekHoldouts"] = "true";
    // Every dialog accepted as it is shown.
    SilentServices services(AnswerOk, AnswerOk);
    InstallServices(&services);

    std::vector<std::unique_ptr<BenchLegislature>> cases;
    for (int n = 0; n < kCases; ++n)
        cases.push_back(std::make_unique<BenchLegislature>(4, 4, 1000 + static_cast<std::uint64_t>(n)));
    // The batch reads seats and loci into one working copy: its total is every case's.
    const BenchLegislature working(4, 4, 1000);
    for (const auto& subject : cases)
        subject->get()->totalSeats = working.get()->totalSeats;
    const std::string input = "/tmp/dorvak-bench-batch.out";
    const std::string results = "/tmp/dorvak-bench-batch.res";
    std::ofstream(input, std::ios::binary) << RandomDataText(cases);

    std::int64_t expected = 0;
    const double oracle = BestSeconds(2, [&] {
        expected = 0;
        for (const auto& subject : cases)
            expected += Case<oracle::DDM_Investigation, oracle::Strong_Investigation, oracle::Holdout_Investigation>(
                subject->get());
    });
    CompareWithOracle(state, oracle, [&] {
        Legislature copy(*working.get(), true);
        Batch_Investigation batch(&copy, &input, 1, 4, kCases);
        benchmark::DoNotOptimize(batch.Execute());
    });
    state.counters["same_counts"] = ResultCounts(results) == expected ? 1 : 0;
    InstallServices(nullptr);
    std::remove(input.c_str());
    std::remove(results.c_str());
}

} // namespace

// Argument: the threads allowed (0: all of the machine's).
BENCHMARK(BM_BatchOf100Cases)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchCaseInvestigations)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
