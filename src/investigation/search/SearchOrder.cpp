// Ranks of the distances, one party at a time on the pool's threads.
#include "investigation/search/SearchOrder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/WorkAhead.h"
#include "investigation/search/SearchKernel.h"
#include "investigation/search/SearchTuning.h"

namespace {

// Ranks and the counts below a reference fit 16 bits up to this many points.
constexpr std::uint64_t kMostPoints = 0xFFFF;

// The ranks of one party's distances, and its distinct distances; false when
// one is not a number.
bool RankColumn(const SearchKernel& kernel, std::size_t party, std::vector<std::uint16_t>& column,
                std::vector<double>& levels)
{
    const std::uint64_t size = kernel.Size();
    const std::size_t parties = static_cast<std::size_t>(kernel.PartyCount());
    const double* distance = kernel.Distances(0);
    std::vector<std::pair<double, std::uint32_t>> sorted(static_cast<std::size_t>(size));
    for (std::uint64_t index = 0; index < size; ++index) {
        const double value = distance[index * parties + party];
        // A NaN has no place in the order that sort relies on, so it ends the column before
        // anything is sorted.
        if (std::isnan(value))
            return false;
        sorted[static_cast<std::size_t>(index)] = {value, static_cast<std::uint32_t>(index)};
    }
    std::sort(sorted.begin(), sorted.end());
    column.resize(static_cast<std::size_t>(size));
    levels.clear();
    for (const auto& [value, index] : sorted) {
        // Equal distances, -0 and 0 among them, share their rank.
        if (levels.empty() || levels.back() != value)
            levels.push_back(value);
        // The rank is the count of distinct distances so far less one: 2.0, 2.0, 3.5 get 0, 0, 1,
        // stored as 0x8000, 0x8000, 0x8001. With at most 65,535 points the highest is 65,534,
        // stored as 0x7FFE, so no real rank equals kPadRow.
        column[index] = static_cast<std::uint16_t>((levels.size() - 1) ^ 0x8000);
    }
    return true;
}

} // namespace

std::shared_ptr<const SearchOrder> SearchOrder::For(const SearchKernel& kernel)
{
    const std::uint64_t size = kernel.Size();
    const std::size_t parties = static_cast<std::size_t>(kernel.PartyCount());
    if (size == 0 || parties == 0 || size > kMostPoints)
        return nullptr;
    auto order = std::make_shared<SearchOrder>();
    // Sized before any job starts, since the jobs write their own elements at the same time and
    // nothing may move meanwhile.
    order->levels.resize(parties);
    std::vector<std::vector<std::uint16_t>> columns(parties);
    std::vector<char> fitted(parties, 0);
    const auto rank = [&](std::size_t party) {
        fitted[party] = RankColumn(kernel, party, columns[party], order->levels[party]) ? 1 : 0;
    };
    {
        const unsigned threads = SearchTuning::Threads();
        // This thread ranks party 0 itself, so one worker fewer than the threads or parties is
        // enough.
        WorkAhead builders(static_cast<unsigned>(std::min<std::size_t>(threads > 0 ? threads - 1 : 0, parties - 1)));
        for (std::size_t party = 1; party < parties; ++party)
            builders.Add([&rank, party] { rank(party); });
        rank(0);
        for (std::size_t party = 1; party < parties; ++party)
            builders.TakeOldest();
    }
    // One party with a NaN distance drops the whole table.
    if (std::find(fitted.begin(), fitted.end(), 0) != fitted.end())
        return nullptr;
    // Rounds up to a multiple of 8: 5 parties give 8 lanes, 9 give 16.
    order->width = (parties + 7) / 8 * 8;
    // Lanes past the last party keep kPadRow, the largest signed value, which is never below a
    // reference's lane.
    order->ranks.assign(static_cast<std::size_t>(size) * order->width, kPadRow);
    for (std::size_t party = 0; party < parties; ++party) {
        const std::vector<std::uint16_t>& column = columns[party];
        std::uint16_t* lane = order->ranks.data() + party;
        for (std::size_t index = 0; index < column.size(); ++index)
            lane[index * order->width] = column[index];
    }
    return order;
}

std::uint16_t SearchOrder::Below(std::size_t party, double distance) const
{
    const std::vector<double>& own = levels[party];
    // For distances 1, 2 and 4, a reference at 2 gives 1, so only rank 0 is strictly nearer; a
    // reference at 5 gives 3, and all ranks are below it.
    const auto below = std::lower_bound(own.begin(), own.end(), distance) - own.begin();
    return static_cast<std::uint16_t>(static_cast<std::size_t>(below) ^ 0x8000);
}
