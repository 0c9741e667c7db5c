// Which fuzz inputs also get a target's costlier checks: a share chosen by the input's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// True for about one input in share. The choice follows a hash of the bytes, so
// an input's coverage is the same at every run, which libFuzzer needs, and a
// crash replays as it was found. Outside the fuzz build (the replays CTest runs),
// and in it when DORVAK_FUZZ_ALL_CHECKS is set, every input is chosen.
inline bool ExtraChecksFor(const std::uint8_t* data, std::size_t size, std::uint32_t share)
{
#ifdef DORVAK_FUZZ_BUILD
    static const bool all = std::getenv("DORVAK_FUZZ_ALL_CHECKS") != nullptr;
    if (all)
        return true;
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    return hash % share == 0;
#else
    (void)data;
    (void)size;
    (void)share;
    return true;
#endif
}
