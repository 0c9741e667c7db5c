// The processors a process may use: the affinity mask, lowered by a control group's quota, never below one.
#include <gtest/gtest.h>

#include "platform/Cpus.h"

TEST(AllowedCpus, AQuotaLowersTheMaskAndRoundsUp)
{
    struct Row {
        unsigned mask;
        const char* cpuMax;
        unsigned expected;
    } rows[] = {
        {15, "", 15},
        {15, "max 100000", 15},
        {15, "200000 100000", 2},
        {15, "150000 100000", 2},
        {2, "800000 100000", 2},
        {1, "", 1},
        {0, "", 1},
        {8, "1000 100000", 1},
        {8, "junk", 8},
        {8, "-1 100000", 8},
        {8, "100000 0", 8},
    };
    for (const Row& row : rows)
        EXPECT_EQ(AllowedCpusFrom(row.mask, row.cpuMax), row.expected) << row.mask << " " << row.cpuMax;
    EXPECT_GE(AllowedCpus(), 1u);
}
