// The clock can be fixed by tests and prints the old asctime form.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Clock.h"

TEST(Clock, FixedSourceIsReadUntilRestored)
{
    SetClockSource([] { return std::time_t{1234}; });
    EXPECT_EQ(CurrentTime(), 1234);
    SetClockSource({});
    EXPECT_GT(CurrentTime(), 1234);
}

TEST(Clock, LocalTimeTextHasTheAsctimeLayout)
{
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(LocalTimeText(0), "Thu Jan  1 00:00:00 1970");
    EXPECT_EQ(LocalTimeText(1797873385), "Mon Dec 21 17:16:25 2026");
}
