// The generator: the old run-time's recurrence, worked through by hand.
#include <gtest/gtest.h>

#include "platform/Random.h"

TEST(Random, FirstDrawsFollowTheRecurrenceForTwoSeeds)
{
    // seed 1:   1 x 22695477 + 1          = 0x015A4E36 -> bits 16..30 of 0x015A = 346
    //           0x015A4E36 x 22695477 + 1 = 0x8082A52F -> 0x8082 without bit 31 = 130
    //           0x8082A52F x 22695477 + 1 = 0xAAE684BC -> 0x2AE6 = 10982
    // seed 123: 123 x 22695477 + 1        = 0xA6639378 -> 0x2663 = 9827
    //           then 0x19BC17D9 -> 6588, then 0xDE7F0DEE -> 0x5E7F = 24191
    SeedRandom(1);
    EXPECT_EQ(DrawRandom(), 346);
    EXPECT_EQ(DrawRandom(), 130);
    EXPECT_EQ(DrawRandom(), 10982);
    SeedRandom(123);
    EXPECT_EQ(DrawRandom(), 9827);
    EXPECT_EQ(DrawRandom(), 6588);
    EXPECT_EQ(DrawRandom(), 24191);
}

TEST(Random, ReseedingRepeatsTheSequenceAndDrawsStayInRange)
{
    SeedRandom(4000000000u);
    int first[100];
    for (int& value : first) {
        value = DrawRandom();
        EXPECT_GE(value, 0);
        EXPECT_LE(value, RandomMax);
    }
    SeedRandom(4000000000u);
    for (int value : first)
        EXPECT_EQ(DrawRandom(), value);
    // Seed 0 is one step behind seed 1: 0 x 22695477 + 1 = 1.
    SeedRandom(0);
    EXPECT_EQ(DrawRandom(), 0);
    EXPECT_EQ(DrawRandom(), 346);
}
