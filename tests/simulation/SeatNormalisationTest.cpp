// Seats rescaled in extended precision: the cases where double arithmetic would differ, signs and ends.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Random.h"
#include "simulation/SeatNormalisation.h"

namespace {

std::int32_t InDouble(std::int32_t seats, std::int32_t total, std::int64_t generated)
{
    return static_cast<std::int32_t>(seats * (static_cast<double>(total) / static_cast<double>(generated)));
}

} // namespace

// Each row is a party's seats out of a generated total, scaled to the seat
// total: where the exact quotient is an integer, double rounding lands on one
// side and extended rounding on the other.
TEST(SeatNormalisation, ExtendedPrecisionGivesTheSeatsWhereDoubleDiffers)
{
    struct Case {
        std::int32_t seats, total;
        std::int64_t generated;
        std::int32_t extended, plainDouble;
    };
    const Case cases[] = {
        {21, 100, 35, 59, 60}, // 60 exactly, quotient rounded down in extended
        {77, 100, 140, 54, 55}, {111, 100, 185, 59, 60}, {117, 100, 195, 60, 59}, // the other way round
        {41, 1, 41, 0, 1},      {49, 1, 49, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seats) + " of " + std::to_string(c.generated) + " to " + std::to_string(c.total));
        EXPECT_EQ(NormalisedSeats(c.seats, c.total, c.generated), c.extended);
        EXPECT_EQ(InDouble(c.seats, c.total, c.generated), c.plainDouble);
    }
}

TEST(SeatNormalisation, SignsTruncateTowardZeroAndEndsAreHeld)
{
    struct Case {
        std::int32_t seats, total;
        std::int64_t generated;
        std::int32_t expected;
    };
    const Case cases[] = {
        {33, 100, 99, 33},  // 33.33 truncated
        {10, 100, 100, 10}, // unchanged, exact
        {1, 101, 2, 50},
        {-5, 100, 50, -10}, // a negative weight stays negative
        {7, 100, -20, -35}, // a negative total turns the sign
        {-7, 100, 30, -23}, // -23.33 truncated toward zero
        {0, 100, 35, 0},
        {35, 0, 35, 0}, // a seat total of 0 gives every party 0
        {2000000000, 100, 1, std::numeric_limits<std::int32_t>::max()},
        {-2000000000, 100, 1, std::numeric_limits<std::int32_t>::min()},
        {1, 1, std::numeric_limits<std::int64_t>::max(), 0},
        {std::numeric_limits<std::int32_t>::min(), 1, 1, std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seats) + " of " + std::to_string(c.generated) + " to " + std::to_string(c.total));
        EXPECT_EQ(NormalisedSeats(c.seats, c.total, c.generated), c.expected);
    }
}

// Where the compiler's long double is the x87's extended format, the emulation
// must agree with it everywhere, near-integers included.
TEST(SeatNormalisation, AgreesWithHardwareExtendedPrecision)
{
    if (LDBL_MANT_DIG != 64)
        GTEST_SKIP() << "long double is not the 64-bit-significand format here";
    SeedRandom(2024);
    const auto hardware = [](std::int32_t seats, std::int32_t total, std::int64_t generated) {
        const long double factor = static_cast<long double>(total) / static_cast<long double>(generated);
        const long double product = static_cast<long double>(seats) * factor;
        return static_cast<std::int64_t>(product);
    };
    for (std::int32_t total = 1; total <= 200; ++total)
        for (std::int64_t generated = 1; generated <= 300; ++generated)
            for (std::int32_t seats = 1; seats <= generated; seats += 7)
                ASSERT_EQ(NormalisedSeats(seats, total, generated), hardware(seats, total, generated))
                    << seats << " of " << generated << " to " << total;
    for (int i = 0; i < 50000; ++i) {
        const std::int32_t seats = DrawRandom() * 30000 + DrawRandom() - 400000000;
        const std::int32_t total = DrawRandom() * 3 + DrawRandom() % 3 - 30000;
        const std::int64_t generated =
            (static_cast<std::int64_t>(DrawRandom()) << 15 | DrawRandom()) - (std::int64_t{1} << 29);
        if (generated == 0)
            continue;
        const long double exact =
            static_cast<long double>(seats) * (static_cast<long double>(total) / static_cast<long double>(generated));
        if (std::fabs(exact) >= 2147483647.0L)
            continue;
        ASSERT_EQ(NormalisedSeats(seats, total, generated), hardware(seats, total, generated))
            << seats << " of " << generated << " to " << total;
    }
}
