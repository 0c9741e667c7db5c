// The plain walk: one candidate at a time, as the search was first written, and where the plain test reads every party.
#include <algorithm>
#include <bit>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "investigation/search/LatticeIndex.h"
#include "investigation/search/SearchKernel.h"

using namespace kernel;

namespace {

// Bit i when the i-th party is strictly nearer the candidate than the
// reference: the comparisons of MajorityPrefers. Rounding to float never turns
// a comparison round, so the rounded distances decide every one (four at a
// time) but those they make equal, which the distances themselves decide.
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline std::uint64_t
Prefers(const float* roundedStatusQuo, const float* rounded, std::size_t width, const double* statusQuo,
        const double* row)
{
    std::uint64_t nearer = 0;
    std::uint64_t tied = 0;
#if defined(__SSE2__)
    for (std::size_t i = 0; i < width; i += 4) {
        const __m128 reference = _mm_loadu_ps(roundedStatusQuo + i);
        const __m128 candidate = _mm_loadu_ps(rounded + i);
        nearer |= static_cast<std::uint64_t>(_mm_movemask_ps(_mm_cmpgt_ps(reference, candidate))) << i;
        tied |= static_cast<std::uint64_t>(_mm_movemask_ps(_mm_cmpeq_ps(reference, candidate))) << i;
    }
#else
    for (std::size_t i = 0; i < width; ++i) {
        nearer |= static_cast<std::uint64_t>(roundedStatusQuo[i] > rounded[i] ? 1 : 0) << i;
        tied |= static_cast<std::uint64_t>(roundedStatusQuo[i] == rounded[i] ? 1 : 0) << i;
    }
#endif
    while (tied) {
        const int i = std::countr_zero(tied);
        tied &= tied - 1;
        if (statusQuo[i] > row[i])
            nearer |= std::uint64_t(1) << i;
    }
    return nearer;
}

} // namespace

std::uint64_t SearchKernel::NextReached(const SearchRequest& request, std::uint64_t from) const
{
    const std::size_t parties = static_cast<std::size_t>(partyCount);
    auto skipped = std::lower_bound(request.skip.begin(), request.skip.end(), from);
    for (std::uint64_t index = from; index < size; ++index) {
        if (skipped != request.skip.end() && *skipped == index) {
            ++skipped;
            continue;
        }
        if (Excluded(index))
            continue;
        const double* row = &distance[index * parties];
        std::int64_t support = 0;
        std::size_t i = 0;
        for (; i < parties; ++i) {
            if (request.statusQuo[i] > row[i])
                support += inputs.seats[i];
            if (inputs.threshold > remaining[i] + support)
                break;
        }
        if (i == parties)
            return index;
    }
    return size;
}

SearchOutcome SearchKernel::PlainSearch(const SearchRequest& request) const
{
    std::vector<float> roundedStatusQuo(screenWidth, 0.0f);
    for (std::size_t i = 0; i < static_cast<std::size_t>(partyCount); ++i)
        roundedStatusQuo[i] = static_cast<float>(request.statusQuo[i]);
    // The common walk: every preferred cabinet, its supporters, nothing else.
    // A candidate reaches the contender test exactly when it is preferred.
    if (countedDown && !request.contenders && request.stop == SearchStop::None)
        return PlainEveryHit(request, roundedStatusQuo.data());
    return PlainStepwise(request, roundedStatusQuo.data());
}

SearchOutcome SearchKernel::PlainEveryHit(const SearchRequest& request, const float* roundedStatusQuo) const
{
    SearchOutcome outcome;
    outcome.firstReached = size;
    const std::size_t parties = static_cast<std::size_t>(partyCount);
    const double* statusQuo = request.statusQuo.data();
    const std::int64_t threshold = inputs.threshold;
    auto skipped = std::lower_bound(request.skip.begin(), request.skip.end(), request.start);
    const std::uint64_t end = std::min(request.end, size);
    constexpr std::size_t kBuffered = 256;
    SearchHit buffered[kBuffered];
    std::size_t count = 0;
    for (std::uint64_t index = request.start; index < end; ++index) {
        if (skipped != request.skip.end() && *skipped == index) {
            ++skipped;
            continue;
        }
        if (Excluded(index))
            continue;
        const std::uint64_t supporters =
            Prefers(roundedStatusQuo, &screen[index * screenWidth], screenWidth, statusQuo, &distance[index * parties]);
        std::int64_t support = 0;
        for (std::size_t group = 0; group * 8 < parties; ++group)
            support += supportOf[group * 256 + ((supporters >> (8 * group)) & 255)];
        // Kept or not without a branch: whether a cabinet is preferred is what no predictor can guess.
        buffered[count] = {index, supporters};
        count += support >= threshold ? 1 : 0;
        if (count == kBuffered) {
            outcome.hits.append(buffered, count);
            count = 0;
        }
    }
    outcome.hits.append(buffered, count);
    if (!outcome.hits.empty())
        outcome.firstReached = outcome.hits.front().index;
    return outcome;
}

SearchOutcome SearchKernel::PlainStepwise(const SearchRequest& request, const float* roundedStatusQuo) const
{
    SearchOutcome outcome;
    outcome.firstReached = size;
    const double* statusQuo = request.statusQuo.data();
    const std::int64_t threshold = inputs.threshold;
    const std::uint64_t referenceParties = request.reference < size ? PartiesAt(request.reference) : 0;
    std::uint64_t withholding = ~std::uint64_t(0);
    auto skipped = std::lower_bound(request.skip.begin(), request.skip.end(), request.start);
    const std::uint64_t end = std::min(request.end, size);
    std::vector<int> digits;
    Digits(request.start < size ? request.start : 0, digits);
    std::uint64_t prefix = Prefix(digits);
    for (std::uint64_t index = request.start; index < end; ++index, Advance(digits, partyCount, prefix)) {
        if (skipped != request.skip.end() && *skipped == index) {
            ++skipped;
            continue;
        }
        if (Excluded(index))
            continue;
        std::int64_t support = 0;
        std::uint64_t supporters = 0;
        if (!PlainMajority(index, statusQuo, roundedStatusQuo, support, supporters))
            continue;
        if (outcome.firstReached == size)
            outcome.firstReached = index;
        const std::uint64_t held = prefix | Bit(digits.back());
        if (request.contenders && (held & ~supporters) != 0)
            continue;
        if (support < threshold)
            continue;
        outcome.hits.push_back({index, supporters});
        if (SettlesSearch(request.stop, held, supporters, referenceParties, withholding)) {
            outcome.truncated = true;
            return outcome;
        }
    }
    return outcome;
}

bool SearchKernel::PlainMajority(std::uint64_t index, const double* statusQuo, const float* roundedStatusQuo,
                                 std::int64_t& support, std::uint64_t& supporters) const
{
    const std::size_t parties = static_cast<std::size_t>(partyCount);
    const double* row = &distance[index * parties];
    if (countedDown) {
        // The early exit cannot change the answer here (see countedDown):
        // every party's comparison at once, and the seats of the supporters.
        supporters = Prefers(roundedStatusQuo, &screen[index * screenWidth], screenWidth, statusQuo, row);
        for (std::size_t group = 0; group * 8 < parties; ++group)
            support += supportOf[group * 256 + ((supporters >> (8 * group)) & 255)];
        return support >= inputs.threshold;
    }
    // MajorityPrefers, step by step: heaviest first, strictly nearer, and
    // giving up once even every party not yet examined could not reach the threshold.
    const std::int32_t* seats = inputs.seats.data();
    const std::int64_t* left = remaining.data();
    for (std::size_t i = 0; i < parties; ++i) {
        // Without a branch on the comparison, which no predictor can guess.
        const std::uint64_t prefers = statusQuo[i] > row[i] ? 1 : 0;
        support += seats[i] & -static_cast<std::int64_t>(prefers);
        supporters |= prefers << i;
        if (inputs.threshold > left[i] + support)
            return false;
    }
    return true;
}
