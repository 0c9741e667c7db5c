// Rescaling seats in emulated extended precision.
#include "simulation/SeatNormalisation.h"

#include <limits>

namespace {

using Wide = unsigned __int128;

// mantissa x 2^exponent; the mantissa has its top bit set unless it is 0.
struct Extended {
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

int BitLength(Wide value)
{
    int length = 0;
    while (value) {
        value >>= 1;
        ++length;
    }
    return length;
}

// value x 2^exponent rounded to a 64-bit significand, ties to even. A caller
// that cut off a non-zero rest below value's last bit passes it as one more
// low bit set (a sticky bit), which matters only where the cut looks like a tie.
Extended Round(Wide value, int exponent)
{
    if (value == 0)
        return {};
    const int length = BitLength(value);
    if (length <= 64) {
        const int shift = 64 - length;
        return {static_cast<std::uint64_t>(value << shift), exponent - shift};
    }
    const int drop = length - 64;
    Wide kept = value >> drop;
    const Wide rest = value & ((Wide{1} << drop) - 1);
    const Wide half = Wide{1} << (drop - 1);
    if (rest > half || (rest == half && (kept & 1)))
        ++kept;
    int resultExponent = exponent + drop;
    if (kept >> 64) {
        kept >>= 1;
        ++resultExponent;
    }
    return {static_cast<std::uint64_t>(kept), resultExponent};
}

// numerator / denominator, both positive, rounded once.
Extended Quotient(std::uint64_t numerator, std::uint64_t denominator)
{
    // Enough places that the quotient holds 65 bits or more, so that the rounding
    // bit and the sticky bit lie below the 64 kept; the shifted numerator stays
    // below 2^(65 + length of the denominator), within 128 bits.
    const int shift = 65 + BitLength(denominator) - BitLength(numerator);
    const Wide shifted = Wide{numerator} << shift;
    const Wide quotient = shifted / denominator;
    const bool inexact = shifted % denominator != 0;
    return Round((quotient << 1) | (inexact ? 1 : 0), -shift - 1);
}

std::uint64_t Magnitude(std::int64_t value)
{
    return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

} // namespace

std::int32_t NormalisedSeats(std::int32_t seats, std::int32_t seatTotal, std::int64_t generatedTotal)
{
    if (seats == 0 || seatTotal == 0 || generatedTotal == 0)
        return 0;
    // The one total beyond 63 bits of magnitude is taken one less; no sum of
    // 32-bit seat counts comes near it.
    if (generatedTotal == std::numeric_limits<std::int64_t>::min())
        ++generatedTotal;
    const bool negative = ((seats < 0) != (seatTotal < 0)) != (generatedTotal < 0);

    const Extended factor = Quotient(Magnitude(seatTotal), Magnitude(generatedTotal));
    const Extended product = Round(Wide{Magnitude(seats)} * factor.mantissa, factor.exponent);

    // Truncation toward zero of product.mantissa x 2^product.exponent; with its
    // top bit set, a mantissa at a non-negative exponent is 2^63 or more.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : std::uint64_t{INT32_MAX};
    std::uint64_t whole = limit;
    if (product.exponent <= -64)
        whole = 0;
    else if (product.exponent < 0)
        whole = product.mantissa >> -product.exponent;
    if (whole > limit)
        whole = limit;
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(whole)) : static_cast<std::int32_t>(whole);
}
