// The old run-time's pseudo-random generator.
#include "platform/Random.h"

namespace {
// Before any seeding the sequence is that of seed 1, as the C standard has it.
std::uint32_t state = 1;
} // namespace

void SeedRandom(std::uint32_t seed)
{
    state = seed;
}

int DrawRandom()
{
    state = state * 22695477u + 1u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}
