// The fast walk of a search over the kernel's tables: specialised by party count, wider comparisons where they run.
#pragma once

#include <cstddef>
#include <cstdint>

#include "investigation/search/SearchKernel.h"
#include "investigation/search/SearchOrder.h"

// What the walk reads of a kernel: its tables, as plain arrays.
struct WalkTables {
    std::uint64_t size = 0;
    std::size_t parties = 0;
    // Floats per row of screen: the parties, padded to a multiple of 4 with lanes that compare with nothing.
    std::size_t width = 0;
    // [lattice index][lane]: the distances rounded to float.
    const float* screen = nullptr;
    // [lattice index][party]: the distances themselves.
    const double* distance = nullptr;
    // [group of 8 parties][their bits]: the seats of those supporters.
    const std::int64_t* supportOf = nullptr;
    // One bit per lattice index.
    const std::uint64_t* excluded = nullptr;
    std::int64_t threshold = 0;
    // The holders of a lattice index, for the contender rule and the stop rules.
    const PointLattice* lattice = nullptr;
    // The ranks of the distances, compared instead of the rest where a run made them.
    const SearchOrder* order = nullptr;
};

// The walk of SearchKernel::Search for a kernel whose majority test is the
// plain count of every party's support: the same candidates, hits and stops.
// The comparisons decide exactly what the distances decide: the ranks of the
// distances where the tables have them; else each rounded distance is compared
// first, and the distances themselves where the rounded ones are equal.
SearchOutcome FastWalk(const WalkTables& tables, const SearchRequest& request);

// The comparisons the fast walk uses for rows of width floats on this processor.
const char* FastWalkLanes(std::size_t width);
