// All lattice points: with its report to disk beside a plain write of as many bytes, its peak memory, against the
// oracle at lattice size 1,296, and compute only at 28,561 on 1, 2, 4 and all threads, beside the machine's scaling.
#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "BenchLegislature.h"
#include "document/DorvakDoc.h"
#include "investigation/All_Investigation.h"
#include "investigation/oracle/OracleInvestigations.h"
#include "platform/Cpus.h"
#include "platform/Services.h"

namespace {

// The shipped data file, read as the program reads it.
class ShippedLegislature {
  public:
    ShippedLegislature()
    {
        CreateWildcards();
        document.Open(ShippedDataFile());
        legislature = document.CurrentLegislature();
    }

    DorvakDoc document;
    Legislature* legislature = nullptr;
};

// The summary answered with OK: no editor is started.
class QuietRun {
  public:
    QuietRun() { InstallServices(&services); }
    ~QuietRun() { InstallServices(nullptr); }

  private:
    SilentServices services{AnswerOk, AnswerCancel};
};

// All of the shipped data file on this many threads (0: the machine's), with
// no boxes, its results file in a new folder.
struct ShippedAll {
    explicit ShippedAll(unsigned threads) : limit(threads) { BenchPreferences(folder.path); }

    const ThreadLimit limit;
    const QuietRun quiet;
    const ShippedLegislature subject;
    const BenchFolder folder;
    const std::string results = folder / Investigation::Results::FileName(subject.legislature->Name());
};

// Writes bytes bytes in blocks of block bytes to a new file, each block written
// and flushed as the results file's reports are, without sync: all from one
// block, which stays in the processor's caches, or with cold, from the blocks
// of a text larger than the caches in turn, as cold as lines other threads made.
void PlainWrite(const std::string& path, std::uint64_t bytes, std::uint64_t block, bool cold = false)
{
    static const std::string large(std::size_t(256) << 20, 'x');
    const std::string text(static_cast<std::size_t>(block), 'x');
    std::ofstream out(path, std::ios::out | std::ios::trunc | std::ios::binary);
    std::size_t at = 0;
    for (std::uint64_t written = 0; written < bytes; written += block) {
        if (at + block > large.size())
            at = 0;
        const char* from = cold ? large.data() + at : text.data();
        out.write(from, static_cast<std::streamsize>(std::min(block, bytes - written)));
        out.flush();
        at += block;
    }
}

// All lattice points of the shipped data file (4,096), interactive, its report
// written to a new results file; beside it, as many bytes written plainly to a
// new file in the same folder in blocks of the mean report's size, from a block
// in the caches and from cold ones. The files are removed before each run;
// medians of 5 of each, taken in turn.
void BM_AllWithReportToDisk(benchmark::State& state)
{
    const ShippedAll shipped(static_cast<unsigned>(state.range(0)));
    const ShippedLegislature& subject = shipped.subject;
    const BenchFolder& folder = shipped.folder;
    const std::string& results = shipped.results;
    const std::string plain = folder / "plain.bin";
    std::vector<double> allSeconds, plainSeconds, coldSeconds;
    std::uint64_t bytes = 0;
    std::uint64_t reports = 0;
    bool same = true;
    for (auto _ : state) {
        for (int run = 0; run < 5; ++run) {
            std::filesystem::remove(results);
            allSeconds.push_back(MedianSeconds(1, [&] {
                All_Investigation all(subject.legislature, false, true);
                all.Investigate();
                reports = static_cast<std::uint64_t>(all.results->emptyCount + all.results->nonEmptyCount);
            }));
            const std::uint64_t written = std::filesystem::file_size(results);
            same = same && (bytes == 0 || written == bytes);
            bytes = written;
            std::filesystem::remove(plain);
            plainSeconds.push_back(
                MedianSeconds(1, [&] { PlainWrite(plain, bytes, (bytes + reports - 1) / reports); }));
            same = same && std::filesystem::file_size(plain) == bytes;
            std::filesystem::remove(plain);
            coldSeconds.push_back(
                MedianSeconds(1, [&] { PlainWrite(plain, bytes, (bytes + reports - 1) / reports, true); }));
        }
    }
    if (!same || reports != 4096)
        state.SkipWithError(
            ("the runs wrote otherwise: " + std::to_string(reports) + " reports, " + std::to_string(bytes) + " bytes")
                .c_str());
    std::sort(allSeconds.begin(), allSeconds.end());
    std::sort(plainSeconds.begin(), plainSeconds.end());
    std::sort(coldSeconds.begin(), coldSeconds.end());
    const double all = allSeconds[allSeconds.size() / 2];
    const double write = plainSeconds[plainSeconds.size() / 2];
    const double cold = coldSeconds[coldSeconds.size() / 2];
    state.counters["cold_s"] = cold;
    state.counters["cold_rate_percent"] = 100.0 * cold / all;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["all_s"] = all;
    state.counters["plain_s"] = write;
    state.counters["all_MBps"] = static_cast<double>(bytes) / 1e6 / all;
    state.counters["plain_MBps"] = static_cast<double>(bytes) / 1e6 / write;
    state.counters["rate_percent"] = 100.0 * write / all;
    state.counters["threads"] = SearchTuning::Threads();
}

// The peak of the process's resident memory since the last reset, in bytes,
// and the reset (the kernel's clear_refs; false where it cannot be reset).
std::int64_t PeakResident()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    return -1;
}

bool ResetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// All lattice points of the shipped data file, interactive: its peak resident
// memory with its report written to a new results file beside the same run
// computing only (no file written). The peak is reset before each run; the
// largest of 3 runs of each, taken in turn.
void BM_AllPeakMemory(benchmark::State& state)
{
    const ShippedAll shipped(static_cast<unsigned>(state.range(0)));
    const ShippedLegislature& subject = shipped.subject;
    const std::string& results = shipped.results;
    std::int64_t withReport = 0;
    std::int64_t computeOnly = 0;
    bool reset = true;
    const auto peakOf = [&](bool report) {
        std::filesystem::remove(results);
        reset = ResetPeakResident() && reset;
        const std::int64_t before = PeakResident();
        {
            All_Investigation all(subject.legislature, false, true);
            all.results->writeToFile = report;
            all.Investigate();
        }
        return PeakResident() - before;
    };
    for (auto _ : state) {
        for (int run = 0; run < 3; ++run) {
            computeOnly = std::max(computeOnly, peakOf(false));
            withReport = std::max(withReport, peakOf(true));
        }
    }
    std::filesystem::remove(results);
    if (!reset)
        state.SkipWithError("the peak of the resident memory cannot be reset");
    state.counters["compute_MB"] = static_cast<double>(computeOnly) / 1e6;
    state.counters["report_MB"] = static_cast<double>(withReport) / 1e6;
    state.counters["above_MB"] = static_cast<double>(withReport - computeOnly) / 1e6;
    state.counters["threads"] = SearchTuning::Threads();
}

// 6 parties and 4 portfolios: 1,296 lattice points, every one investigated and
// its report written to a new results file, kernel and oracle alike; the two
// files compared.
void BM_AllLatticePoints(benchmark::State& state)
{
    const ThreadLimit limit(static_cast<unsigned>(state.range(0)));
    const QuietRun quiet;
    const BenchLegislature subject(6, 4, 5);
    const BenchFolder folder;
    BenchPreferences(folder.path);
    const std::string results = folder / Investigation::Results::FileName(subject.get()->Name());
    const double oracle = MedianSeconds(1, [&] {
        std::filesystem::remove(results);
        oracle::All_Investigation plain(subject.get(), false, true);
        plain.Investigate();
    });
    const std::string expected = FileBytes(results);
    CompareWithOracle(
        state, oracle,
        [&] {
            std::filesystem::remove(results);
            All_Investigation fast(subject.get(), false, true);
            fast.Investigate();
        },
        1296.0 * 1296.0);
    if (FileBytes(results) != expected)
        state.SkipWithError("the kernel's report differs from the oracle's");
    state.counters["MB"] = static_cast<double>(expected.size()) / 1e6;
}

// 13 parties and 4 portfolios: 28,561 lattice points, every Dorvak computed
// (the table included) by an interactive run that writes no file; the counts
// of each thread count are compared with those of one thread, and so is the
// time. Minor page faults are counted per search.
void BM_AllLatticePointsComputeOnly(benchmark::State& state)
{
    static std::map<std::string, std::pair<double, std::int64_t>> oneThread;
    const ThreadLimit limit(static_cast<unsigned>(state.range(0)));
    const QuietRun quiet;
    BenchPreferences();
    const BenchLegislature subject(13, 4, 7);
    const double lattice = 28561.0;
    std::int64_t counts = 0;
    std::int64_t faults = 0;
    double seconds = 0;
    for (auto _ : state) {
        const std::int64_t before = MinorFaults();
        seconds = MedianSeconds(1, [&] {
            All_Investigation all(subject.get(), false, true);
            all.results->writeToFile = false;
            all.Investigate();
            counts = all.results->emptyCount * 100000 + all.results->nonEmptyCount;
        });
        faults = MinorFaults() - before;
    }
    if (state.range(0) == 1)
        oneThread["all"] = {seconds, counts};
    state.counters["s"] = seconds;
    state.counters["faults_per_search"] = static_cast<double>(faults) / lattice;
    state.counters["threads"] = SearchTuning::Threads();
    const auto single = oneThread.find("all");
    if (single != oneThread.end()) {
        state.counters["speedup"] = single->second.first / seconds;
        if (single->second.second != counts)
            state.SkipWithError("the counts differ from those of one thread");
    }
}

// Comparisons of 16-bit numbers, as the walk makes them, over a table that
// stays in the core's first-level cache: nothing read from memory, nothing
// shared. The count keeps the loop from being thrown away.
std::uint64_t CompareInCache(std::uint64_t rounds)
{
    alignas(16) std::uint16_t table[1024];
    for (std::size_t i = 0; i < 1024; ++i)
        table[i] = static_cast<std::uint16_t>(i * 40503u);
    std::uint64_t count = 0;
#if defined(__SSE2__)
    for (std::uint64_t round = 0; round < rounds; ++round) {
        const __m128i reference = _mm_set1_epi16(static_cast<short>(round));
        for (std::size_t i = 0; i < 1024; i += 16) {
            const __m128i low = _mm_cmpgt_epi16(reference, _mm_load_si128(reinterpret_cast<const __m128i*>(table + i)));
            const __m128i high =
                _mm_cmpgt_epi16(reference, _mm_load_si128(reinterpret_cast<const __m128i*>(table + i + 8)));
            count += static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high))) & 0x8001;
        }
    }
#else
    for (std::uint64_t round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < 1024; ++i)
            count += static_cast<std::int16_t>(round) > static_cast<std::int16_t>(table[i]) ? 1 : 0;
#endif
    return count;
}

// The machine's own scaling, to read the one above by: each thread makes the
// same comparisons in its own cache, so a speed-up below the thread count is
// the processors' (cores shared with a host's other guests, the clock), not
// the program's. Speed-up: threads times the time of one alone over the time
// of all at once.
void BM_MachineScaling(benchmark::State& state)
{
    static double alone = 0;
    const unsigned threads = state.range(0) != 0 ? static_cast<unsigned>(state.range(0)) : AllowedCpus();
    constexpr std::uint64_t kRounds = 2000000;
    double seconds = 0;
    std::uint64_t total = 0;
    for (auto _ : state) {
        std::vector<std::uint64_t> counts(threads);
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> running;
        for (unsigned t = 0; t < threads; ++t)
            running.emplace_back([&counts, t] { counts[t] = CompareInCache(kRounds); });
        for (std::thread& thread : running)
            thread.join();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const std::uint64_t count : counts)
            total += count;
    }
    benchmark::DoNotOptimize(total);
    if (threads == 1)
        alone = seconds;
    state.counters["s"] = seconds;
    state.counters["threads"] = threads;
    if (alone > 0)
        state.counters["speedup"] = threads * alone / seconds;
}

} // namespace

// Argument: the threads allowed (0: all of the process's).
BENCHMARK(BM_AllWithReportToDisk)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AllPeakMemory)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AllLatticePoints)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllLatticePointsComputeOnly)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MachineScaling)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
