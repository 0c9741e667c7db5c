// The distances of a lattice as ranks: what a long run of searches compares, in half the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class SearchKernel;

// Each party's distance to each lattice point replaced by its rank among that
// party's distinct distances. A party is strictly nearer a candidate than the
// reference exactly when the candidate's rank is below the number of the
// party's distances that are below the reference's: the ranks decide what the
// distances decide, with no rounding and no ties to settle. A run of many
// searches over a large lattice reads this table instead of the distances, so
// that its threads share the memory bus less.
class SearchOrder {
  public:
    // Null for a lattice of more points than 16 bits number (65,535), or when a
    // distance is not a number. Built on the pool's threads, one party a job.
    static std::shared_ptr<const SearchOrder> For(const SearchKernel& kernel);

    // Lanes per row: the parties, padded to a multiple of 8 with lanes that
    // are nearer to nothing.
    std::size_t Width() const { return width; }
    // [lattice index][lane]: each rank with its top bit flipped, so that a
    // signed comparison of 16 bits orders them as numbers.
    const std::uint16_t* Ranks() const { return ranks.data(); }
    // How many of party's distinct distances are below distance, top bit flipped.
    std::uint16_t Below(std::size_t party, double distance) const;

    // What a padding lane of a row holds, and of a reference.
    static constexpr std::uint16_t kPadRow = 0x7FFF;
    static constexpr std::uint16_t kPadReference = 0x8000;

  private:
    std::size_t width = 0;
    std::vector<std::uint16_t> ranks;
    // Per party, its distinct distances in ascending order.
    std::vector<std::vector<double>> levels;
};
