// Random legislatures of a chosen lattice size for the benchmarks, the shipped data file, and the timing of pairs.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "investigation/search/SearchPipeline.h"
#include "model/DocumentBase.h"
#include "model/Legislature.h"
#include "model/Wildcards.h"
#include "settings/Preferences.h"

// Fills legislature, whose members are made for document, with parties
// parties and portfolios portfolios, each portfolio over one dimension of its
// own: a lattice of parties to the power portfolios. Seats add up to the
// legislature's total (no weight question), positions and saliences are drawn
// from seed, so that kernel and oracle see the same legislature.
inline void BuildBenchLegislature(Legislature& legislature, DocumentBase* document, int parties, int portfolios,
                                  std::uint64_t seed)
{
    CreateWildcards();
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    std::vector<Dimension*> dimensions;
    for (int k = 0; k < portfolios; ++k) {
        const std::string dimensionName = "D" + std::to_string(k);
        auto* dimension = new Dimension(dimensionName, document, &legislature);
        legislature.AddDimension(dimension, false);
        dimensions.push_back(dimension);
        auto* portfolio = new Portfolio("P" + std::to_string(k), document, &legislature);
        portfolio->AddDimension(new PtfDimension(dimensionName, document, portfolio), false);
        legislature.AddPortfolio(portfolio, false);
    }
    std::int32_t total = 0;
    for (int p = 0; p < parties; ++p) {
        auto* party = new Party("Party" + std::to_string(p), document, &legislature);
        legislature.AddParty(party, false);
        party->abbreviation = "P" + std::to_string(p);
        party->seats = 5 + static_cast<std::int32_t>(fraction(random) * 60);
        total += party->seats;
        for (Dimension* dimension : dimensions) {
            Locus* locus = party->FindLocus(dimension);
            locus->position = fraction(random);
            locus->salience = 0.2 + 0.8 * fraction(random);
        }
    }
    legislature.totalSeats = total;
    legislature.thresholdFactor = 0.5;
    legislature.thresholdConstant = 1.0;
}

// A bench legislature in a document of its own.
class BenchLegislature {
  public:
    BenchLegislature(int parties, int portfolios, std::uint64_t seed, const std::string& name = "Bench")
        : legislature(std::make_unique<Legislature>(name, &document))
    {
        BuildBenchLegislature(*legislature, &document, parties, portfolios, seed);
    }

    Legislature* get() const { return legislature.get(); }

    DocumentBase document;
    std::unique_ptr<Legislature> legislature;
};

// The preferences of a plain run: metric 2, no contender rule, no progress display.
inline void BenchPreferences(const std::string& resultsFolder = "/tmp")
{
    Preferences& section = (*prefMap::Instance())["Investigations"];
    section["Metric"] = "2";
    section["ContenderSetsOnly"] = "false";
    section["DisplayProgress"] = "false";
    section["DisplayStatusQuo"] = "false";
    section["DisplayPretender"] = "false";
    (*prefMap::Instance())["Program"]["DataFilePath"] = resultsFolder;
}

// Seconds of one call of run, the best of repeats.
template <class Run> double BestSeconds(int repeats, Run run)
{
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Seconds of one call of run, the median of repeats.
template <class Run> double MedianSeconds(int repeats, Run run)
{
    std::vector<double> seconds;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds.empty() ? 0 : seconds[seconds.size() / 2];
}

// Minor page faults of the process so far.
inline std::int64_t MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A file's bytes, whole.
inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A new folder under /tmp, removed with everything in it.
class BenchFolder {
  public:
    BenchFolder()
    {
        char pattern[] = "/tmp/dorvak-bench-XXXXXX";
        path = mkdtemp(pattern) ? pattern : "/tmp";
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        if (path != "/tmp")
            std::filesystem::remove_all(path, ignored);
    }
    std::string operator/(const std::string& name) const { return path + "/" + name; }

    std::string path;
};

// The data file shipped beside the benchmarks: 8 parties of 42, 38, 27, 15,
// 12, 9, 5 and 2 seats, 4 portfolios over 3, 2, 2 and 3 of its 10 dimensions,
// 4,096 lattice points.
inline std::string ShippedDataFile()
{
    return std::string(DORVAK_BENCH_DATA) + "/parliament.sav";
}

// Times the kernel in the benchmark's own loop and reports, beside it, the
// oracle's time for the same work and how many times faster the kernel is.
template <class Kernel>
void CompareWithOracle(benchmark::State& state, double oracleSeconds, Kernel kernel, double comparedCabinets = 0)
{
    double kernelSeconds = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        kernel();
        kernelSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    const double perRun = runs ? kernelSeconds / static_cast<double>(runs) : 0;
    state.counters["kernel_ms"] = perRun * 1e3;
    state.counters["oracle_ms"] = oracleSeconds * 1e3;
    state.counters["ratio"] = perRun > 0 ? oracleSeconds / perRun : 0;
    if (comparedCabinets > 0) {
        state.counters["kernel_ns_per_cabinet"] = perRun * 1e9 / comparedCabinets;
        state.counters["oracle_ns_per_cabinet"] = oracleSeconds * 1e9 / comparedCabinets;
    }
    state.counters["threads"] = SearchTuning::Threads();
}

// This many threads while it lives (0: the machine's).
class ThreadLimit {
  public:
    explicit ThreadLimit(unsigned threads) : saved(SearchTuning::maxThreads) { SearchTuning::maxThreads = threads; }
    ~ThreadLimit() { SearchTuning::maxThreads = saved; }

  private:
    unsigned saved;
};
