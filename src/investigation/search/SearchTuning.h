// The knobs of the search threads: when threads pay, and how many a job may use.
#pragma once

#include <cstddef>
#include <cstdint>

// When threads pay: below parallelWork compared candidates in all a run
// searches on its own thread; above it, one worker for about workPerWorker of
// them; searches go to threads in chunks of about chunkWork candidates; a
// distance table is built in slices of tableSlice entries; never more than
// maxThreads threads at once, the run's own among them (0: the processors
// the process may use). Tests lower them to run the threads on small lattices
// (and set maxThreads to have threads even on one core), benchmarks to compare.
struct SearchTuning {
    // A single search of at least splitWork candidates is cut into parts of
    // at least splitWork / 4 for the search threads.
    static std::uint64_t splitWork;
    static std::uint64_t parallelWork;
    static std::uint64_t workPerWorker;
    static std::uint64_t chunkWork;
    static std::uint64_t tableSlice;
    // A run of at least orderedSearches searches over a lattice of at least
    // orderedSize points compares the ranks of the distances (SearchOrder).
    static std::uint64_t orderedSize;
    static std::uint64_t orderedSearches;
    // The report lines that workers write ahead hold at most linesHeld bytes
    // of storage at once, in use and kept for reuse (the run writes the lines
    // of the rest itself); a run that has them written computes ahead only
    // as many searches as hold about linesAhead bytes of lines.
    static std::size_t linesHeld;
    static std::size_t linesAhead;
    static unsigned maxThreads;
    // Every search takes the plain walk: one candidate at a time, four lanes
    // at a time, no specialised or wider comparisons (tests compare the two).
    static bool plainWalk;

    // maxThreads, or the processors the process may use when it is 0; 1 on a
    // thread inside a SingleThreaded scope. Read when a job starts.
    static unsigned Threads();
    // Every knob back to what the program starts with.
    static void Reset();

    // While one lives, the searches of its thread start no threads: the thread
    // is one of several workers already.
    class SingleThreaded {
      public:
        SingleThreaded();
        SingleThreaded(const SingleThreaded&) = delete;
        SingleThreaded& operator=(const SingleThreaded&) = delete;
        ~SingleThreaded();

      private:
        bool was;
    };
};
