// Rescaling one party's generated seats to the legislature's seat total, in extended precision.
#pragma once

#include <cstdint>

// The seat count seats x (seatTotal / generatedTotal), truncated toward zero,
// where the quotient is formed first and the product second, each rounded to
// nearest (ties to even) with a 64-bit significand, as the x87's extended
// precision did. Plain double arithmetic gives other seats for some inputs (21
// of 35 scaled to 100 is 60 in double, 59 here), and so another remainder and
// another draw, so a seed would no longer give its cases; this is done in
// integers and comes out the same on every machine. A result beyond the 32-bit
// range is held at its end. generatedTotal must not be 0.
std::int32_t NormalisedSeats(std::int32_t seats, std::int32_t seatTotal, std::int64_t generatedTotal);
