// The old run-time's pseudo-random generator: one process-wide 32-bit state.
#pragma once

#include <cstdint>

// The largest value a draw gives.
inline constexpr int RandomMax = 32767;

// Sets the state to seed, as srand did.
void SeedRandom(std::uint32_t seed);

// Advances the state to state x 22695477 + 1 (modulo 2^32) and gives bits 16 to
// 30 of the new state, 0 to RandomMax, as rand did. A run's cases follow from its
// seed only with this exact sequence, so it is our own code, never std::rand.
int DrawRandom();
