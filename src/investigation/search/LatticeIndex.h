// Lattice indices for the kernel's own files: parties as bits, digits as an odometer, cabinets as patterns.
#pragma once

#include <cstdint>
#include <vector>

#include "investigation/search/SearchKernel.h"

namespace kernel {

inline std::uint64_t Bit(int i)
{
    return std::uint64_t(1) << i;
}

// One step of the odometer; prefix (the parties of every portfolio but the
// last) is made again when an inner digit changed.
inline void Advance(std::vector<int>& digits, int parties, std::uint64_t& prefix)
{
    std::size_t k = digits.size();
    while (k > 0 && ++digits[k - 1] == parties) {
        digits[k - 1] = 0;
        --k;
    }
    if (k < digits.size()) {
        prefix = 0;
        for (std::size_t i = 0; i + 1 < digits.size(); ++i)
            prefix |= Bit(digits[i]);
    }
}

// The parties of every portfolio but the last, as bits.
inline std::uint64_t Prefix(const std::vector<int>& digits)
{
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i + 1 < digits.size(); ++i)
        prefix |= Bit(digits[i]);
    return prefix;
}

// The parties the lattice party of an excluded cabinet's entry matches, as the
// wildcard equality of cabinets has it: the same party, or either the wildcard.
// Portfolios the entry does not name match every party. False when the cabinet
// can equal no lattice cabinet.
bool CompilePattern(const Cabinet& cabinet, const SearchKernel::Inputs& inputs, std::vector<std::uint64_t>& allowed);

} // namespace kernel
