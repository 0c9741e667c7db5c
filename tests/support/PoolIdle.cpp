// Whether the worker pool has gone to sleep, and what the process burns meanwhile.
#include "support/PoolIdle.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "common/WorkerPool.h"

// Polls the pool's count of sleeping threads up to a deadline, and measures processor time across
// a fixed pause.
bool WaitUntilThePoolSleeps()
{
    const std::size_t threads = WorkerPool::Instance().Threads();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (WorkerPool::Instance().Sleeping() < threads && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    // Counts afresh, since the loop may have ended at the deadline.
    return WorkerPool::Instance().Sleeping() == threads;
}

double ProcessSecondsOverATenthOfASecond()
{
    timespec before{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &before);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    timespec after{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &after);
    // The nanosecond part may be negative: from 1.9 s to 2.1 s gives 1 - 0.8 = 0.2.
    return double(after.tv_sec - before.tv_sec) + double(after.tv_nsec - before.tv_nsec) / 1e9;
}
