// Work run ahead: every job taken runs once, jobs not begun run on the taking thread, and leaving drops the rest.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "common/WorkAhead.h"
#include "common/WorkerPool.h"
#include "support/PoolIdle.h"

TEST(WorkAhead, EachJobTakenHasRunOnceWhateverTheWorkers)
{
    for (const unsigned workers : {0u, 1u, 3u}) {
        WorkAhead work(workers);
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

TEST(WorkAhead, WhileTheOldestRunsTheTakingThreadRunsTheJobsNoThreadBegan)
{
    WorkAhead work(1);
    std::atomic<bool> oldestStarted{false};
    std::atomic<int> laterRun{0};
    std::vector<std::thread::id> ranOn(3);
    // The oldest holds the one worker until both later jobs have run elsewhere.
    work.Add([&] {
        ranOn[0] = std::this_thread::get_id();
        oldestStarted = true;
        while (laterRun < 2)
            std::this_thread::yield();
    });
    for (int k = 1; k <= 2; ++k)
        work.Add([&, k] {
            ranOn[static_cast<std::size_t>(k)] = std::this_thread::get_id();
            ++laterRun;
        });
    while (!oldestStarted)
        std::this_thread::yield();
    work.TakeOldest();
    EXPECT_NE(ranOn[0], std::this_thread::get_id());
    EXPECT_EQ(ranOn[1], std::this_thread::get_id());
    EXPECT_EQ(ranOn[2], std::this_thread::get_id());
    // Taken later, they are done already.
    work.TakeOldest();
    work.TakeOldest();
    EXPECT_EQ(laterRun.load(), 2);
    EXPECT_EQ(work.Pending(), 0u);
}

TEST(WorkAhead, TheTakingThreadLeavesToAFreeWorkerTheJobItCanBegin)
{
    WorkAhead work(2);
    std::atomic<bool> oldestStarted{false};
    std::atomic<bool> laterRun{false};
    std::thread::id laterOn;
    // The oldest holds one worker until the later job has run; the other worker
    // is free for it, so the taking thread waits instead of running it.
    work.Add([&] {
        oldestStarted = true;
        while (!laterRun)
            std::this_thread::yield();
    });
    while (!oldestStarted)
        std::this_thread::yield();
    work.Add([&] {
        laterOn = std::this_thread::get_id();
        laterRun = true;
    });
    work.TakeOldest();
    work.TakeOldest();
    EXPECT_TRUE(laterRun);
    EXPECT_NE(laterOn, std::this_thread::get_id());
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

TEST(WorkAhead, QueuesShareOnePoolThatGrowsOnlyAsFarAsAsked)
{
    // Earlier tests of this program may have grown the pool; it never passes the largest limit asked.
    {
        WorkAhead first(2);
        WorkAhead second(2);
        std::atomic<int> ran{0};
        for (int i = 0; i < 20; ++i) {
            first.Add([&ran] { ++ran; });
            second.Add([&ran] { ++ran; });
        }
        for (int i = 0; i < 20; ++i) {
            first.TakeOldest();
            second.TakeOldest();
        }
        EXPECT_EQ(ran.load(), 40);
    }
    EXPECT_LE(WorkerPool::Instance().Threads(), 3u);
}

TEST(WorkAhead, IdleThreadsSleepAndUseNoProcessorTime)
{
    {
        WorkAhead work(3);
        for (int i = 0; i < 12; ++i)
            work.Add([] {});
        for (int i = 0; i < 12; ++i)
            work.TakeOldest();
    }
    EXPECT_TRUE(WaitUntilThePoolSleeps());
    // The process's whole processor time, this thread's sleep included: far below 1 ms when nothing spins.
    EXPECT_LT(ProcessSecondsOverATenthOfASecond(), 0.001);
}
