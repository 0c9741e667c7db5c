// Work run ahead: every job taken runs once, jobs not begun run on the taking thread, and leaving drops the rest.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "common/WorkAhead.h"

TEST(WorkAhead, EachJobTakenHasRunOnceWhateverTheWorkers)
{
    for (const unsigned workers : {0u, 1u, 3u}) {
        // Workers that look for work a while before they sleep take it the same way.
        WorkAhead work(workers, std::chrono::microseconds(workers == 3 ? 200 : 0));
        std::vector<int> runs(50, 0);
        for (int& count : runs)
            work.Add([&count] { ++count; });
        EXPECT_EQ(work.Pending(), 50u);
        for (std::size_t k = 0; k < runs.size(); ++k) {
            work.TakeOldest();
            EXPECT_EQ(runs[k], 1) << workers << " workers, job " << k;
        }
        EXPECT_EQ(work.Pending(), 0u);
        work.TakeOldest();
    }
}

TEST(WorkAhead, AJobNoWorkerBeganRunsOnTheTakingThread)
{
    WorkAhead work(0);
    std::thread::id ranOn;
    work.Add([&ranOn] { ranOn = std::this_thread::get_id(); });
    work.TakeOldest();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(WorkAhead, LeavingWaitsForRunningJobsAndDropsTheOthers)
{
    std::atomic<int> started{0};
    std::atomic<bool> release{false};
    std::atomic<int> finished{0};
    {
        WorkAhead work(1);
        for (int i = 0; i < 5; ++i)
            work.Add([&] {
                ++started;
                while (!release)
                    std::this_thread::yield();
                ++finished;
            });
        while (started == 0)
            std::this_thread::yield();
        release = true;
    }
    // The one worker finished what it had begun; jobs it had not begun may have
    // begun meanwhile, but none was left half done.
    EXPECT_EQ(finished.load(), started.load());
    EXPECT_GE(started.load(), 1);
}
