// The fast walk: candidates taken 64 at a time past the exclusions, each compared with every party at once.
#include "investigation/search/SearchWalk.h"

#include <algorithm>
#include <bit>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Finds the candidates on the lattice whose supporters reach the threshold. FastWalk picks a
// comparison, by ranks when the tables carry an order and by rounded distances otherwise, and runs
// Walk with it. Walk has ForEachCompared produce the indices in ascending order, turns each into a
// bit mask of nearer parties and sums their support from tables indexed by mask bytes. Everything
// it reads comes from the tables and the request, and the findings go into the outcome it returns.
#define DORVAK_X86 1
#endif

namespace {

// Hits gathered on the stack before they are appended to the outcome in one go.
constexpr std::size_t kBuffered = 256;
// A mask of parties is one 64-bit word, so no row may be wider than this; it also sizes the
// reference arrays.
constexpr std::size_t kMostLanes = 64;

// The rows' lanes four at a time: SSE2, which every x86-64 processor has, or
// one at a time elsewhere. Width 0: the width of the tables.
template <std::size_t Width> struct NarrowLanes {
    static constexpr std::size_t kWidth = Width;
    static inline std::uint64_t Nearer(const float* reference, const float* row, std::size_t width, std::uint64_t& tied)
    {
        // A non-zero Width makes the loop bound a compile-time constant, so the compiler can
        // unroll the loop.
        const std::size_t lanes = Width ? Width : width;
        std::uint64_t nearer = 0;
        tied = 0;
#if defined(__SSE2__)
        // Reads whole groups of four, so lanes must be a multiple of 4: five parties need rows of
        // 8 floats.
        for (std::size_t i = 0; i < lanes; i += 4) {
            const __m128 a = _mm_loadu_ps(reference + i);
            const __m128 b = _mm_loadu_ps(row + i);
            // The four result bits move to their lanes' places: at i = 4 a result of 0101 sets
            // bits 4 and 6. Widening comes before the shift, which can go past bit 31.
            nearer |= static_cast<std::uint64_t>(_mm_movemask_ps(_mm_cmpgt_ps(a, b))) << i;
            tied |= static_cast<std::uint64_t>(_mm_movemask_ps(_mm_cmpeq_ps(a, b))) << i;
        }
#else
        for (std::size_t i = 0; i < lanes; ++i) {
            nearer |= static_cast<std::uint64_t>(reference[i] > row[i] ? 1 : 0) << i;
            tied |= static_cast<std::uint64_t>(reference[i] == row[i] ? 1 : 0) << i;
        }
#endif
        return nearer;
    }
};

#if defined(DORVAK_X86)
// Eight lanes at a time (AVX), the rest four at a time; only on a processor
// that has them.
template <std::size_t Width> struct WideLanes {
    static constexpr std::size_t kWidth = Width;
    __attribute__((target("avx2"))) static inline std::uint64_t Nearer(const float* reference, const float* row,
                                                                       std::size_t width, std::uint64_t& tied)
    {
        const std::size_t lanes = Width ? Width : width;
        std::uint64_t nearer = 0;
        tied = 0;
        std::size_t i = 0;
        for (; i + 8 <= lanes; i += 8) {
            const __m256 a = _mm256_loadu_ps(reference + i);
            const __m256 b = _mm256_loadu_ps(row + i);
            // These predicates are false for a NaN, as the four-lane ones are, so both kinds of
            // step agree on every lane.
            nearer |= static_cast<std::uint64_t>(_mm256_movemask_ps(_mm256_cmp_ps(a, b, _CMP_GT_OQ))) << i;
            tied |= static_cast<std::uint64_t>(_mm256_movemask_ps(_mm256_cmp_ps(a, b, _CMP_EQ_OQ))) << i;
        }
        // At width 12 one step of eight is followed by one of four from lane 8.
        for (; i < lanes; i += 4) {
            const __m128 a = _mm_loadu_ps(reference + i);
            const __m128 b = _mm_loadu_ps(row + i);
            nearer |= static_cast<std::uint64_t>(_mm_movemask_ps(_mm_cmpgt_ps(a, b))) << i;
            tied |= static_cast<std::uint64_t>(_mm_movemask_ps(_mm_cmpeq_ps(a, b))) << i;
        }
        return nearer;
    }
};
#endif

// Calls visit with every index from start to end that is neither excluded nor
// skipped, in order, until it returns false: a word of exclusion bits at a
// time, with no test per candidate where a word excludes nothing.
template <class Visit>
inline void ForEachCompared(const WalkTables& tables, const SearchRequest& request, std::uint64_t end, Visit visit)
{
    const std::uint64_t start = request.start;
    const std::uint64_t* skip = request.skip.data();
    const std::uint64_t* skipEnd = skip + request.skip.size();
    // Needs request.skip in ascending order; from here the pointer only moves forward, once
    // through the list for the whole walk.
    skip = std::lower_bound(skip, skipEnd, start);
    // Blocks line up with the words of excluded. A start of 70 begins at block 64, and the mask
    // below then drops its first 6 bits.
    for (std::uint64_t block = start & ~std::uint64_t(63); block < end; block += 64) {
        std::uint64_t compared = ~tables.excluded[block >> 6];
        if (block < start)
            compared &= ~std::uint64_t(0) << (start - block);
        // Only a partial last block is masked, since a shift by 64 would be undefined. With end
        // 100 and block 64 the low 36 bits stay.
        if (end - block < 64)
            compared &= (std::uint64_t(1) << (end - block)) - 1;
        for (; skip != skipEnd && *skip < block + 64; ++skip)
            if (*skip >= block)
                compared &= ~(std::uint64_t(1) << (*skip - block));
        if (compared == ~std::uint64_t(0)) {
            for (std::uint64_t index = block; index < block + 64; ++index)
                if (!visit(index))
                    return;
        } else {
            // Takes the lowest set bit and clears it, which keeps the order ascending: 10100
            // visits block + 2, then block + 4.
            for (; compared; compared &= compared - 1)
                if (!visit(block + static_cast<std::uint64_t>(std::countr_zero(compared))))
                    return;
        }
    }
}

// The parties strictly nearer each candidate than the reference, as bits:
// the rounded distances compared first, the distances themselves where
// rounding made them equal. Rounding never turns a comparison round.
template <class Lanes> class RoundedComparison {
  public:
    // The padding lanes of screen must be neither below nor equal to the 0 put in reference here.
    // A tie there would make Nearer read statusQuo and the distances past the last party.
    RoundedComparison(const WalkTables& tables, const SearchRequest& request)
        : width(Lanes::kWidth ? Lanes::kWidth : tables.width), parties(tables.parties),
          statusQuo(request.statusQuo.data()), screen(tables.screen), distance(tables.distance)
    {
        // Lanes past the parties compare with nothing.
        for (std::size_t i = 0; i < width; ++i)
            reference[i] = i < parties ? static_cast<float>(statusQuo[i]) : 0.0f;
    }

    std::uint64_t Nearer(std::uint64_t index) const
    {
        std::uint64_t tied = 0;
        std::uint64_t nearer = Lanes::Nearer(reference, screen + index * width, width, tied);
        // Two different distances may round to one float: 1.00000001 and 1.00000002 both become 1.
        // Unequal floats are already in the order of their distances, so only the tied lanes need
        // the doubles.
        if (tied) {
            // Rows of distance are parties wide, without the padding that screen has, hence the
            // other stride.
            const double* row = distance + index * parties;
            do {
                const int i = std::countr_zero(tied);
                tied &= tied - 1;
                // Strictly greater: a party equally far from both does not support the candidate.
                if (statusQuo[i] > row[i])
                    nearer |= std::uint64_t(1) << i;
            } while (tied);
        }
        return nearer;
    }

  private:
    const std::size_t width;
    const std::size_t parties;
    const double* statusQuo;
    const float* screen;
    const double* distance;
    float reference[kMostLanes];
};

// The same bits from the ranks of the distances, eight lanes at a time
// (SSE2; one at a time elsewhere): exact, so nothing is left to settle.
template <std::size_t Width> class RankedComparison {
  public:
    // Comparing counts of smaller distances gives the same answer as comparing distances. Among
    // the distinct distances 1, 2 and 5, a reference of 3 has two below it: more than 2 has, and
    // as many as 5 has. So 1 and 2 count as nearer and 5 does not.
    RankedComparison(const WalkTables& tables, const SearchRequest& request)
        : width(Width ? Width : tables.order->Width()), ranks(tables.order->Ranks())
    {
        // A lattice point's own distances have their ranks in its row: as many
        // distinct distances lie below each.
        const bool onLattice = request.reference < tables.size;
        // Null off the lattice; the loop tests onLattice before it reads through either pointer. A
        // party whose given distance differs from the one in the row is looked up with Below
        // instead.
        const double* own = onLattice ? tables.distance + request.reference * tables.parties : nullptr;
        const std::uint16_t* ownRanks = onLattice ? ranks + request.reference * width : nullptr;
        for (std::size_t i = 0; i < width; ++i) {
            if (i >= tables.parties)
                reference[i] = SearchOrder::kPadReference;
            else if (onLattice && own[i] == request.statusQuo[i])
                reference[i] = ownRanks[i];
            else
                reference[i] = tables.order->Below(i, request.statusQuo[i]);
        }
    }

    std::uint64_t Nearer(std::uint64_t index) const
    {
        const std::uint16_t* row = ranks + index * width;
        std::uint64_t nearer = 0;
#if defined(__SSE2__)
        std::size_t i = 0;
        for (; i + 16 <= width; i += 16) {
            // Each 16-bit lane becomes all ones or all zeros, which the signed packing keeps as
            // one byte, so the mask has one bit per lane, low lanes first.
            const __m128i low = _mm_cmpgt_epi16(Load(reference + i), Load(row + i));
            const __m128i high = _mm_cmpgt_epi16(Load(reference + i + 8), Load(row + i + 8));
            nearer |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high))))
                      << i;
        }
        // The last eight lanes, as 16 to 23 at width 24. Packing them with themselves yields their
        // bits twice, and 0xFF keeps one copy.
        if (i < width) {
            const __m128i eight = _mm_cmpgt_epi16(Load(reference + i), Load(row + i));
            nearer |= static_cast<std::uint64_t>(
                          static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(eight, eight))) & 0xFF)
                      << i;
        }
#else
        // Compared as signed, because SSE2 has only a signed 16-bit greater-than and both branches
        // must order the ranks alike.
        for (std::size_t i = 0; i < width; ++i)
            nearer |= static_cast<std::uint64_t>(
                          static_cast<std::int16_t>(reference[i]) > static_cast<std::int16_t>(row[i]) ? 1 : 0)
                      << i;
#endif
        return nearer;
    }

  private:
#if defined(__SSE2__)
    static __m128i Load(const std::uint16_t* at)
    {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    }
#endif
    const std::size_t width;
    const std::uint16_t* ranks;
    std::uint16_t reference[kMostLanes];
};

template <class Comparison> inline SearchOutcome Walk(const WalkTables& tables, const SearchRequest& request)
{
    SearchOutcome outcome;
    // The size, which is no valid index, means that no candidate reached the threshold.
    outcome.firstReached = tables.size;
    const std::size_t parties = tables.parties;
    const std::size_t groups = (parties + 7) / 8;
    const std::int64_t threshold = tables.threshold;
    const Comparison comparison(tables, request);
    const std::int64_t* supportOf = tables.supportOf;
    const std::uint64_t end = std::min(request.end, tables.size);

    const auto supportersOf = [&](std::uint64_t index, std::int64_t& support) {
        const std::uint64_t nearer = comparison.Nearer(index);
        // Each byte of the mask selects a sum in its group's 256 entries. With bits 0, 2 and 9 set
        // the support is supportOf[5] + supportOf[256 + 2].
        support = supportOf[nearer & 255];
        for (std::size_t group = 1; group < groups; ++group)
            support += supportOf[group * 256 + ((nearer >> (8 * group)) & 255)];
        return nearer;
    };

    if (!request.contenders && request.stop == SearchStop::None) {
        // Every preferred cabinet with its supporters, nothing else.
        SearchHit buffered[kBuffered];
        std::size_t count = 0;
        ForEachCompared(tables, request, end, [&](std::uint64_t index) {
            std::int64_t support = 0;
            const std::uint64_t supporters = supportersOf(index, support);
            // Kept or not without a branch: whether a cabinet is preferred is what no predictor can guess.
            buffered[count] = {index, supporters};
            // A candidate that falls short leaves count alone, so the next one overwrites its
            // entry.
            count += support >= threshold ? 1 : 0;
            // Emptied as soon as it is full, so the unconditional write for the next candidate
            // stays in bounds.
            if (count == kBuffered) {
                outcome.hits.append(buffered, count);
                count = 0;
            }
            return true;
        });
        outcome.hits.append(buffered, count);
        // Indices were visited in ascending order, so the front hit is the earliest.
        if (!outcome.hits.empty())
            outcome.firstReached = outcome.hits.front().index;
        return outcome;
    }

    // Only this path reads the lattice; the one above works without it.
    const PointLattice& lattice = *tables.lattice;
    // A reference off the lattice has no holders to look up and counts as none.
    const std::uint64_t referenceParties = request.reference < tables.size ? lattice.HoldersAt(request.reference) : 0;
    // Lives outside the visitor so that one value serves every SettlesSearch call of this walk.
    std::uint64_t withholding = ~std::uint64_t(0);
    ForEachCompared(tables, request, end, [&](std::uint64_t index) {
        std::int64_t support = 0;
        const std::uint64_t supporters = supportersOf(index, support);
        if (support < threshold)
            return true;
        // Set before the contender rule, so it may name a candidate that is not among the hits.
        if (outcome.firstReached == tables.size)
            outcome.firstReached = index;
        const std::uint64_t held = lattice.HoldersAt(index);
        // Drops a candidate in which some holder is not a supporter: holders 0110 with supporters
        // 0010 leave 0100.
        if (request.contenders && (held & ~supporters) != 0)
            return true;
        outcome.hits.push_back({index, supporters});
        // The hit is stored first, so the one that settles the search is the last in the outcome.
        const bool settled = SettlesSearch(request.stop, held, supporters, referenceParties, withholding);
        if (settled)
            outcome.truncated = true;
        return !settled;
    });
    return outcome;
}

using WalkFunction = SearchOutcome (*)(const WalkTables&, const SearchRequest&);

// Each walk whole in one function, its comparisons inlined.
template <class Lanes> __attribute__((flatten)) SearchOutcome NarrowWalk(const WalkTables& t, const SearchRequest& r)
{
    return Walk<RoundedComparison<Lanes>>(t, r);
}

template <std::size_t Width>
__attribute__((flatten)) SearchOutcome RankedWalk(const WalkTables& t, const SearchRequest& r)
{
    return Walk<RankedComparison<Width>>(t, r);
}

#if defined(DORVAK_X86)
// The target must match that of WideLanes, or its comparison could not be inlined here. Call it
// only after HasWideLanes has answered true: elsewhere the instructions are illegal.
template <class Lanes>
__attribute__((target("avx2"), flatten)) SearchOutcome WideWalk(const WalkTables& t, const SearchRequest& r)
{
    return Walk<RoundedComparison<Lanes>>(t, r);
}

bool HasWideLanes()
{
    // The processor is asked once; initialisation of a local static is thread-safe.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// Specialised for rows of up to 16 lanes (16 parties), the common sizes.
WalkFunction WalkFor(std::size_t width)
{
#if defined(DORVAK_X86)
    if (HasWideLanes()) {
        switch (width) {
        case 4:
            // A row of four has nothing for an eight-lane step to take.
            return NarrowWalk<NarrowLanes<4>>;
        case 8:
            return WideWalk<WideLanes<8>>;
        case 12:
            return WideWalk<WideLanes<12>>;
        case 16:
            return WideWalk<WideLanes<16>>;
        default:
            return WideWalk<WideLanes<0>>;
        }
    }
#endif
    switch (width) {
    case 4:
        return NarrowWalk<NarrowLanes<4>>;
    case 8:
        return NarrowWalk<NarrowLanes<8>>;
    case 12:
        return NarrowWalk<NarrowLanes<12>>;
    case 16:
        return NarrowWalk<NarrowLanes<16>>;
    default:
        return NarrowWalk<NarrowLanes<0>>;
    }
}

} // namespace

SearchOutcome FastWalk(const WalkTables& tables, const SearchRequest& request)
{
    // The order has its own row width, so tables.width plays no part in this choice.
    if (tables.order) {
        switch (tables.order->Width()) {
        case 8:
            return RankedWalk<8>(tables, request);
        case 16:
            return RankedWalk<16>(tables, request);
        default:
            return RankedWalk<0>(tables, request);
        }
    }
    return WalkFor(tables.width)(tables, request);
}

const char* FastWalkLanes(std::size_t width)
{
#if defined(DORVAK_X86)
    // Must follow the choice in WalkFor, where width 4 stays with the narrow lanes even on a
    // processor with AVX2. It does not tell of the ranked walk.
    if (HasWideLanes() && width >= 8)
        return "avx2";
#endif
    (void)width;
#if defined(__SSE2__)
    return "sse2";
#else
    return "scalar";
#endif
}
