// The percentage gauge: its text, its pace, Cancel, and the update schedules of the simulation and the batch.
#include <gtest/gtest.h>

#include "platform/FramePace.h"
#include "simulation/ProgressDialog.h"
#include "support/ScriptedServices.h"
#include "support/SteppingClock.h"

namespace {

struct Schedule {
    int updates = 0;
    int firstPercent = -1;
    int lastPercent = -1;
};

Schedule SimulationSchedule(std::uint64_t caseCount)
{
    Schedule schedule;
    for (std::uint64_t i = 0; i < caseCount; ++i)
        if (SimulationUpdatesGauge(i, caseCount)) {
            const int percent = SimulationPercent(i, caseCount);
            if (schedule.updates++ == 0)
                schedule.firstPercent = percent;
            schedule.lastPercent = percent;
        }
    return schedule;
}

Schedule BatchSchedule(std::int64_t caseCount)
{
    Schedule schedule;
    for (std::int64_t done = 1; done <= caseCount; ++done)
        if (BatchUpdatesGauge(done, caseCount)) {
            const int percent = BatchPercent(done, caseCount);
            if (schedule.updates++ == 0)
                schedule.firstPercent = percent;
            schedule.lastPercent = percent;
        }
    return schedule;
}

} // namespace

TEST(ProgressDialog, ShowsThePercentageAndCancelSetsTheFlagAndCloses)
{
    // Every setting due.
    const SteppingClock clock(FramePace::kFrameMs);
    ScriptedServices services;
    services.CancelAtUpdate(2);
    bool cancelled = false;
    {
        ProgressDialog dialog(&cancelled);
        ASSERT_TRUE(dialog.Create());
        dialog.SetPercent(37);
        EXPECT_EQ(dialog.GaugeText(), "37%");
        EXPECT_FALSE(cancelled);
        dialog.SetPercent(150); // held to the gauge's range
        EXPECT_TRUE(cancelled);
        EXPECT_FALSE(dialog.IsOpen());
        dialog.SetPercent(60); // after Cancel nothing is shown, and deleting is safe
    }
    EXPECT_EQ(services.LogText(), "open Progress 0%\n"
                                  "update Progress 37%\n"
                                  "update Progress 100% -> Cancel\n"
                                  "close Progress\n");
}

// Over T ms of the program's clock the gauge is drawn at most T / 16 + 2 times,
// with the latest setting, and the last setting is drawn at the end of the
// loop; a Cancel given at a chosen moment is seen within a frame of it.
TEST(ProgressDialog, TheGaugeIsDrawnAtMostOnceAFrameAndShowsTheLastSettingAtTheEnd)
{
    SteppingClock clock(1);
    ScriptedServices services;
    bool cancelled = false;
    {
        ProgressDialog dialog(&cancelled);
        ASSERT_TRUE(dialog.Create());
        const std::int64_t start = clock.Now();
        for (int i = 0; i < 1000; ++i)
            dialog.SetPercent(i / 10);
        const std::int64_t length = clock.Now() - start;
        EXPECT_LE(static_cast<std::int64_t>(services.updates), length / FramePace::kFrameMs + 2);
        EXPECT_GE(services.updates, 60);
        // Set within a frame of the last drawing: drawn only at the end, and once.
        clock.SetStep(0);
        dialog.SetPercent(100);
        EXPECT_NE(services.log.back(), "update Progress 100%");
        dialog.ShowLatest();
        EXPECT_EQ(services.log.back(), "update Progress 100%");
        const int updates = services.updates;
        dialog.ShowLatest();
        EXPECT_EQ(services.updates, updates);
        clock.SetStep(1);

        services.log.clear();
        const std::int64_t given = clock.Now() + 100;
        services.cancelWhen = [&] { return clock.Now() >= given; };
        std::int64_t seen = 0;
        for (int i = 0; i < 1000 && !cancelled; ++i) {
            dialog.SetPercent(i / 10);
            seen = clock.Now();
        }
        EXPECT_TRUE(cancelled);
        EXPECT_LE(seen, given + FramePace::kFrameMs);
    }
    EXPECT_FALSE(services.LinesStartingWith("update").empty());
}

// Simulation: after each of the first 100 cases, then every (count / 100)-th,
// showing the share of cases before the one just done, so never 100 %.
TEST(ProgressDialog, SimulationUpdatesAfterTheFirstHundredCasesThenEveryHundredth)
{
    struct Case {
        std::uint64_t caseCount;
        int updates, firstPercent, lastPercent;
    };
    const Case cases[] = {
        {1, 1, 0, 0},        {3, 3, 0, 66}, {100, 100, 0, 99}, {250, 175, 0, 99}, // i = 0..99, then 100, 102, ..., 248
        {1000, 190, 0, 99},                                                       // i = 0..99, then 100, 110, ..., 990
        {10000, 199, 0, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caseCount);
        const Schedule schedule = SimulationSchedule(c.caseCount);
        EXPECT_EQ(schedule.updates, c.updates);
        EXPECT_EQ(schedule.firstPercent, c.firstPercent);
        EXPECT_EQ(schedule.lastPercent, c.lastPercent);
    }
    EXPECT_TRUE(SimulationUpdatesGauge(990, 1000));
    EXPECT_FALSE(SimulationUpdatesGauge(995, 1000));
    EXPECT_EQ(SimulationPercent(990, 1000), 99);
}

// Batch: after every case below 100 cases, else every (count / 100)-th, showing
// the share of cases done.
TEST(ProgressDialog, BatchUpdatesEveryCaseBelowAHundredElseEveryHundredth)
{
    struct Case {
        std::int64_t caseCount;
        int updates, firstPercent, lastPercent;
    };
    const Case cases[] = {
        {1, 1, 100, 100},    {99, 99, 1, 100},
        {100, 100, 1, 100},  {250, 125, 0, 100}, // after case 2 (0 %), 4 (1 %), ..., 250
        {1000, 100, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caseCount);
        const Schedule schedule = BatchSchedule(c.caseCount);
        EXPECT_EQ(schedule.updates, c.updates);
        EXPECT_EQ(schedule.firstPercent, c.firstPercent);
        EXPECT_EQ(schedule.lastPercent, c.lastPercent);
    }
    EXPECT_EQ(BatchPercent(4, 250), 1);
    EXPECT_EQ(BatchPercent(3, 0), 100); // a case count of 0 cannot divide
}
