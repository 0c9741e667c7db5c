// The search kernel: gathering its inputs, building its tables, and the walk over the lattice.
#include "investigation/search/SearchKernel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <system_error>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/WorkAhead.h"
#include "investigation/search/SearchTuning.h"
#include "investigation/search/SearchWalk.h"
#include "model/Legislature.h"
#include "model/nPoint.h"

namespace {

std::uint64_t Bit(int i)
{
    return std::uint64_t(1) << i;
}

std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

double Value(std::uint64_t bits)
{
    return std::bit_cast<double>(bits);
}

int IndexIn(const std::vector<Portfolio*>& portfolios, const Portfolio* portfolio)
{
    for (std::size_t k = 0; k < portfolios.size(); ++k)
        if (portfolios[k] == portfolio)
            return static_cast<int>(k);
    return -1;
}

// The parties the lattice party of an excluded cabinet's entry matches, as the
// wildcard equality of cabinets has it: the same party, or either the wildcard.
// Portfolios the entry does not name match every party. False when the cabinet
// can equal no lattice cabinet.
bool CompilePattern(const Cabinet& cabinet, const SearchKernel::Inputs& inputs, std::vector<std::uint64_t>& allowed)
{
    const int parties = static_cast<int>(inputs.parties.size());
    const std::uint64_t all = parties == 64 ? ~std::uint64_t(0) : Bit(parties) - 1;
    allowed.assign(inputs.portfolios.size(), all);
    for (const auto& [portfolio, party] : cabinet) {
        const int k = IndexIn(inputs.portfolios, portfolio);
        if (k < 0)
            return false;
        if (party && party == wildcardParty)
            continue;
        std::uint64_t matching = inputs.wildcards;
        for (int j = 0; j < parties; ++j)
            if (inputs.parties[static_cast<std::size_t>(j)] == party)
                matching |= Bit(j);
        if (!matching)
            return false;
        allowed[static_cast<std::size_t>(k)] = matching;
    }
    return true;
}

// Calls visit with every lattice index whose digit k is one of allowed[k].
template <class Visit> void EachIndex(const std::vector<std::uint64_t>& allowed, int parties, Visit visit)
{
    const std::size_t portfolios = allowed.size();
    std::vector<std::vector<int>> choices(portfolios);
    for (std::size_t k = 0; k < portfolios; ++k)
        for (int j = 0; j < parties; ++j)
            if (allowed[k] & Bit(j))
                choices[k].push_back(j);
    std::vector<std::size_t> at(portfolios, 0);
    for (;;) {
        std::uint64_t index = 0;
        for (std::size_t k = 0; k < portfolios; ++k)
            index = index * static_cast<std::uint64_t>(parties) + static_cast<std::uint64_t>(choices[k][at[k]]);
        visit(index);
        std::size_t k = portfolios;
        while (k > 0 && ++at[k - 1] == choices[k - 1].size()) {
            at[k - 1] = 0;
            --k;
        }
        if (k == 0)
            return;
    }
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

std::uint64_t Prefix(const std::vector<int>& digits)
{
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i + 1 < digits.size(); ++i)
        prefix |= Bit(digits[i]);
    return prefix;
}

} // namespace

bool SearchKernel::Holds(std::uint64_t parties, std::uint64_t portfolios, std::uint64_t& cabinets)
{
    cabinets = 1;
    bool fits = parties > 0 && portfolios > 0 && parties <= static_cast<std::uint64_t>(kMaxParties);
    for (std::uint64_t k = 0; k < portfolios; ++k) {
        if (parties != 0 && cabinets > UINT64_MAX / parties) {
            cabinets = UINT64_MAX;
            return false;
        }
        cabinets *= parties;
    }
    return fits && cabinets <= kMaxEntries / parties;
}

bool SearchKernel::Gather(const Source& source, Inputs& inputs, Layout* layout)
{
    const Legislature* legislature = source.legislature;
    if (!legislature || !source.parties || !source.portfolios || !source.dimensions || !source.idealPoints)
        return false;

    inputs.parties.assign(source.parties->begin(), source.parties->end());
    const std::size_t parties = inputs.parties.size();
    if (parties == 0 || parties > static_cast<std::size_t>(kMaxParties))
        return false;
    // Each list is sized before it is filled: a gather comes with every new
    // investigation, and growing a dozen lists step by step cost more than it.
    inputs.seats.clear();
    inputs.seats.reserve(parties);
    for (std::size_t i = 0; i < parties; ++i) {
        const Party* party = inputs.parties[i];
        // A party twice over would make the odometer of the plain walk loop: leave such a list to it.
        if (!party || std::find(inputs.parties.begin(), inputs.parties.begin() + static_cast<std::ptrdiff_t>(i),
                                party) != inputs.parties.begin() + static_cast<std::ptrdiff_t>(i))
            return false;
        inputs.seats.push_back(party->seats);
    }
    inputs.totalWeight = source.totalWeight;
    inputs.threshold = legislature->WinningThreshold();
    inputs.metric = source.metric;

    // The cabinet order: the order of the first lattice cabinet's entries.
    inputs.portfolios.clear();
    inputs.portfolios.reserve(source.portfolios->size());
    for (const auto& entry : *source.portfolios) {
        if (!entry.second)
            return false;
        if (IndexIn(inputs.portfolios, entry.second) < 0)
            inputs.portfolios.push_back(entry.second);
    }
    if (inputs.portfolios.empty())
        return false;
    std::sort(inputs.portfolios.begin(), inputs.portfolios.end(), BySerial{});
    std::uint64_t size = 0;
    if (!Holds(parties, inputs.portfolios.size(), size))
        return false;

    // A cabinet's point has a dimension when some portfolio of the cabinet holds
    // it: the first in cabinet order whose jurisdiction names it.
    std::vector<Dimension*>& dimensions = inputs.dimensions;
    const std::size_t sourceDimensions = source.dimensions->size();
    dimensions.clear();
    dimensions.reserve(sourceDimensions);
    inputs.holder.clear();
    inputs.holder.reserve(sourceDimensions);
    if (layout) {
        layout->sourceDimensions.clear();
        layout->sourceDimensions.reserve(sourceDimensions);
        layout->dimensionNames.clear();
        layout->dimensionNames.reserve(sourceDimensions);
        for (const auto& entry : *source.dimensions) {
            layout->sourceDimensions.push_back(entry.second);
            layout->dimensionNames.push_back(entry.second ? entry.second->Name() : std::string());
        }
        layout->jurisdictionStart.clear();
        layout->jurisdictionStart.reserve(inputs.portfolios.size() + 1);
        std::size_t entries = 0;
        for (const Portfolio* portfolio : inputs.portfolios)
            entries += portfolio->jurisdiction.size();
        layout->jurisdictionNames.clear();
        layout->jurisdictionNames.reserve(entries);
        for (const Portfolio* portfolio : inputs.portfolios) {
            layout->jurisdictionStart.push_back(layout->jurisdictionNames.size());
            for (const auto& held : portfolio->jurisdiction)
                layout->jurisdictionNames.push_back(held.first);
        }
        layout->jurisdictionStart.push_back(layout->jurisdictionNames.size());
    }
    for (const auto& entry : *source.dimensions) {
        Dimension* dimension = entry.second;
        if (!dimension || std::find(dimensions.begin(), dimensions.end(), dimension) != dimensions.end())
            continue;
        for (std::size_t k = 0; k < inputs.portfolios.size(); ++k) {
            if (inputs.portfolios[k]->jurisdiction.count(dimension->Name())) {
                dimensions.push_back(dimension);
                inputs.holder.push_back(static_cast<int>(k));
                break;
            }
        }
    }
    inputs.positions.clear();
    inputs.positions.reserve(parties * dimensions.size());
    if (layout) {
        layout->positionLoci.clear();
        layout->positionLoci.reserve(parties * dimensions.size());
        layout->lociStart.clear();
        layout->lociStart.reserve(parties + 1);
        std::size_t loci = 0;
        for (const Party* party : inputs.parties)
            loci += party->loci.size();
        layout->loci.clear();
        layout->loci.reserve(loci);
    }
    for (const Party* party : inputs.parties) {
        for (Dimension* dimension : dimensions) {
            Locus* locus = party->FindLocus(dimension);
            inputs.positions.push_back(Bits(locus ? locus->position : kDefaultPosition));
            if (layout)
                layout->positionLoci.push_back(locus);
        }
        if (layout) {
            layout->lociStart.push_back(layout->loci.size());
            for (const auto& entry : party->loci)
                layout->loci.push_back(entry);
        }
    }
    // At most one term per party and dimension of the point.
    const std::size_t terms = parties * dimensions.size();
    if (layout) {
        layout->lociStart.push_back(layout->loci.size());
        layout->termLoci.clear();
        layout->termLoci.reserve(terms);
    }

    // Distance sums over the ideal point's entries, in its order, those that the
    // cabinet's point also has.
    inputs.termStart.clear();
    inputs.termStart.reserve(parties + 1);
    inputs.termDimension.clear();
    inputs.termDimension.reserve(terms);
    inputs.termIdeal.clear();
    inputs.termIdeal.reserve(2 * terms);
    for (Party* party : inputs.parties) {
        inputs.termStart.push_back(inputs.termDimension.size());
        const auto ideal = source.idealPoints->find(party);
        if (ideal == source.idealPoints->end())
            continue;
        for (const auto& [dimension, locus] : ideal->second) {
            if (!locus)
                continue;
            const auto at = std::find(dimensions.begin(), dimensions.end(), dimension);
            if (at == dimensions.end())
                continue;
            inputs.termDimension.push_back(static_cast<int>(at - dimensions.begin()));
            inputs.termIdeal.push_back(Bits(locus->position));
            inputs.termIdeal.push_back(Bits(locus->salience));
            if (layout)
                layout->termLoci.push_back(locus);
        }
    }
    inputs.termStart.push_back(inputs.termDimension.size());

    inputs.wildcards = 0;
    for (std::size_t j = 0; j < parties; ++j)
        if (inputs.parties[j] == wildcardParty)
            inputs.wildcards |= Bit(static_cast<int>(j));

    inputs.excludedCabinets.clear();
    std::vector<std::uint64_t> allowed;
    for (const Cabinet& cabinet : legislature->excludedCabinets)
        if (CompilePattern(cabinet, inputs, allowed))
            inputs.excludedCabinets.push_back(allowed);

    // A party of a set is held when a lattice party of its type and name holds a portfolio.
    inputs.excludedPartySets.clear();
    for (const partySet& set : legislature->excludedPartySets) {
        std::vector<std::uint64_t> members;
        bool possible = true;
        for (const Party* member : set) {
            std::uint64_t matching = 0;
            if (member)
                for (std::size_t j = 0; j < parties; ++j)
                    if (inputs.parties[j]->TypeName() == member->TypeName() &&
                        inputs.parties[j]->Name() == member->Name())
                        matching |= Bit(static_cast<int>(j));
            if (!matching) {
                possible = false;
                break;
            }
            members.push_back(matching);
        }
        if (possible)
            inputs.excludedPartySets.push_back(std::move(members));
    }
    if (layout) {
        layout->excludedCabinets = legislature->excludedCabinets;
        layout->excludedPartySets = !legislature->excludedPartySets.empty();
    }
    return true;
}

namespace {

// Names are short: compared in place, without a call of memcmp.
bool SameText(const std::string& a, const std::string& b)
{
    const std::size_t size = a.size();
    if (size != b.size())
        return false;
    const char* x = a.data();
    const char* y = b.data();
    for (std::size_t k = 0; k < size; ++k)
        if (x[k] != y[k])
            return false;
    return true;
}

} // namespace

bool SearchKernel::Unchanged(const Source& source, const Inputs& inputs, const Layout& layout)
{
    const Legislature* legislature = source.legislature;
    if (!legislature || !source.parties || !source.portfolios || !source.dimensions || !source.idealPoints)
        return false;
    // Party sets are matched by the parties' names: those are read again whole.
    if (layout.excludedPartySets || !legislature->excludedPartySets.empty())
        return false;

    // The set-up's parties, portfolios and dimensions are those the earlier
    // Gather read (only a new set-up changes them); the model's values are read again.
    const std::size_t parties = inputs.parties.size();
    if (source.parties->size() != parties || layout.jurisdictionStart.size() != inputs.portfolios.size() + 1 ||
        layout.lociStart.size() != parties + 1)
        return false;
    for (std::size_t i = 0; i < parties; ++i)
        if (inputs.parties[i]->seats != inputs.seats[i])
            return false;
    if (source.totalWeight != inputs.totalWeight || source.metric != inputs.metric ||
        legislature->WinningThreshold() != inputs.threshold)
        return false;

    // The dimensions and their holders follow from the names.
    for (std::size_t d = 0; d < layout.sourceDimensions.size(); ++d)
        if (layout.sourceDimensions[d] && !SameText(layout.sourceDimensions[d]->Name(), layout.dimensionNames[d]))
            return false;
    for (std::size_t k = 0; k < inputs.portfolios.size(); ++k) {
        const auto& jurisdiction = inputs.portfolios[k]->jurisdiction;
        const std::size_t first = layout.jurisdictionStart[k];
        if (jurisdiction.size() != layout.jurisdictionStart[k + 1] - first)
            return false;
        std::size_t at = first;
        for (const auto& held : jurisdiction)
            if (!SameText(held.first, layout.jurisdictionNames[at++]))
                return false;
    }

    // Each party's loci where they were, and every value read.
    const std::size_t dimensions = inputs.dimensions.size();
    for (std::size_t p = 0; p < parties; ++p) {
        const auto& loci = inputs.parties[p]->loci;
        const std::size_t first = layout.lociStart[p];
        if (loci.size() != layout.lociStart[p + 1] - first)
            return false;
        std::size_t at = first;
        for (const auto& [dimension, locus] : loci) {
            if (dimension != layout.loci[at].first || locus != layout.loci[at].second)
                return false;
            ++at;
        }
        for (std::size_t k = 0; k < dimensions; ++k) {
            const Locus* locus = layout.positionLoci[p * dimensions + k];
            if (Bits(locus ? locus->position : kDefaultPosition) != inputs.positions[p * dimensions + k])
                return false;
        }
    }
    for (std::size_t t = 0; t < layout.termLoci.size(); ++t)
        if (Bits(layout.termLoci[t]->position) != inputs.termIdeal[2 * t] ||
            Bits(layout.termLoci[t]->salience) != inputs.termIdeal[2 * t + 1])
            return false;

    const cabinetSet& excluded = legislature->excludedCabinets;
    if (excluded.size() != layout.excludedCabinets.size())
        return false;
    auto kept = layout.excludedCabinets.begin();
    for (const Cabinet& cabinet : excluded) {
        if (!std::equal(cabinet.begin(), cabinet.end(), kept->begin(), kept->end()))
            return false;
        ++kept;
    }
    return true;
}

SearchKernel::SearchKernel(const Inputs& inputs_) : inputs(inputs_)
{
    Build();
}

void SearchKernel::Build()
{
    // Every table is sized or emptied before it is filled: a kernel may be built again in its own storage.
    lattice = std::make_shared<const PointLattice>(inputs.parties, inputs.portfolios, inputs.seats);
    remaining.clear();
    partyCount = static_cast<int>(inputs.parties.size());
    portfolioCount = static_cast<int>(inputs.portfolios.size());
    size = 1;
    for (int k = 0; k < portfolioCount; ++k)
        size *= static_cast<std::uint64_t>(partyCount);
    const std::size_t parties = static_cast<std::size_t>(partyCount);

    std::int64_t left = inputs.totalWeight;
    std::int64_t sum = 0;
    bool negative = false;
    for (const std::int32_t seats : inputs.seats) {
        left -= seats;
        remaining.push_back(left);
        sum += seats;
        negative = negative || seats < 0;
    }
    // The majority test gives up once the seats of the parties examined that do
    // not support exceed totalWeight - threshold. When no party has negative
    // seats and totalWeight is their sum, those seats only grow, so it gives up
    // exactly when the supporters' seats stay below the threshold: the answer is
    // that of the plain count of every party's support.
    countedDown = !negative && sum == inputs.totalWeight;
    // Each set's seats are those of the set less its lowest member, plus that member's.
    supportOf.assign(((parties + 7) / 8) * 256, 0);
    for (std::size_t group = 0; group * 8 < parties; ++group)
        for (std::size_t bits = 1; bits < 256; ++bits) {
            const std::size_t j = static_cast<std::size_t>(std::countr_zero(bits));
            supportOf[group * 256 + bits] = supportOf[group * 256 + (bits & (bits - 1))] +
                                            (group * 8 + j < parties ? inputs.seats[group * 8 + j] : 0);
        }

    // Distance's own steps: a metric below 1 counts as 1, 2 squares, any other
    // raises the absolute difference to the metric.
    const int metric = inputs.metric < 1 ? 1 : inputs.metric;
    const double exponent = static_cast<double>(metric);
    const std::size_t dimensions = inputs.holder.size();
    const std::size_t terms = inputs.termDimension.size();
    summands.resize(terms * parties);
    for (std::size_t t = 0; t < terms; ++t) {
        const double position = Value(inputs.termIdeal[2 * t]);
        const double salience = Value(inputs.termIdeal[2 * t + 1]);
        const std::size_t dimension = static_cast<std::size_t>(inputs.termDimension[t]);
        for (std::size_t j = 0; j < parties; ++j) {
            const double d = (position - Value(inputs.positions[j * dimensions + dimension])) * salience;
            summands[t * parties + j] = metric == 2 ? d * d : std::pow(std::fabs(d), exponent);
        }
    }

    distance.resize(size * parties);
    screenWidth = (parties + 3) / 4 * 4;
    screen.resize(size * screenWidth);
    // Large tables are built in slices on the pool's threads; a slice no thread
    // has begun is built here.
    const std::uint64_t perSlice = std::max<std::uint64_t>(1, SearchTuning::tableSlice);
    const std::uint64_t slices =
        std::min<std::uint64_t>(SearchTuning::Threads(), std::max<std::uint64_t>(1, size * parties / perSlice));
    const std::uint64_t share = (size + slices - 1) / slices;
    if (slices > 1) {
        WorkAhead builders(static_cast<unsigned>(slices - 1));
        std::size_t added = 0;
        for (std::uint64_t first = share; first < size; first += share, ++added) {
            const std::uint64_t last = std::min(size, first + share);
            builders.Add([this, first, last] { BuildDistances(first, last); });
        }
        BuildDistances(0, std::min(size, share));
        for (std::size_t k = 0; k < added; ++k)
            builders.TakeOldest();
    } else {
        BuildDistances(0, size);
    }

    excluded.assign((size + 63) / 64, 0);
    const auto exclude = [this](std::uint64_t index) { excluded[index >> 6] |= std::uint64_t(1) << (index & 63); };
    for (const std::vector<std::uint64_t>& allowed : inputs.excludedCabinets)
        EachIndex(allowed, partyCount, exclude);
    if (!inputs.excludedPartySets.empty()) {
        std::vector<int> digits;
        Digits(0, digits);
        std::uint64_t prefix = Prefix(digits);
        for (std::uint64_t index = 0; index < size; ++index, Advance(digits, partyCount, prefix)) {
            const std::uint64_t held = prefix | Bit(digits.back());
            for (const std::vector<std::uint64_t>& members : inputs.excludedPartySets) {
                if (std::all_of(members.begin(), members.end(),
                                [held](std::uint64_t member) { return (held & member) != 0; })) {
                    exclude(index);
                    break;
                }
            }
        }
    }
}

namespace {
thread_local std::shared_ptr<const SearchKernel> last;
} // namespace

void SearchKernel::ForgetKept()
{
    last.reset();
}

std::shared_ptr<const SearchKernel> SearchKernel::For(const Inputs& inputs)
{
    // Kept for the next investigation only while small: a large table goes with its last user.
    constexpr std::uint64_t kKeptEntries = std::uint64_t(1) << 16;
    if (last && last->inputs == inputs)
        return last;
    std::shared_ptr<SearchKernel> built;
    if (last && last.use_count() == 1) {
        // Nothing else holds the kept kernel, which was made changeable: the
        // new one is built in its storage (a batch makes one for every case).
        built = std::const_pointer_cast<SearchKernel>(std::move(last));
        built->inputs = inputs;
        built->Build();
    } else {
        built = std::make_shared<SearchKernel>(inputs);
    }
    if (built->size * static_cast<std::uint64_t>(built->partyCount) <= kKeptEntries)
        last = built;
    else
        last.reset();
    return built;
}

void SearchKernel::Digits(std::uint64_t index, std::vector<int>& digits) const
{
    digits.assign(static_cast<std::size_t>(portfolioCount), 0);
    for (int k = portfolioCount - 1; k >= 0; --k) {
        digits[static_cast<std::size_t>(k)] = static_cast<int>(index % static_cast<std::uint64_t>(partyCount));
        index /= static_cast<std::uint64_t>(partyCount);
    }
}

void SearchKernel::BuildDistances(std::uint64_t first, std::uint64_t last)
{
    const std::size_t parties = static_cast<std::size_t>(partyCount);
    const int metric = inputs.metric < 1 ? 1 : inputs.metric;
    const double inverse = 1.0 / static_cast<double>(metric);
    const std::size_t terms = inputs.termDimension.size();
    std::vector<int> portfolioOf(terms);
    for (std::size_t t = 0; t < terms; ++t)
        portfolioOf[t] = inputs.holder[static_cast<std::size_t>(inputs.termDimension[t])];
    std::vector<int> digits;
    Digits(first, digits);
    std::uint64_t unused = 0;
    for (std::uint64_t index = first; index < last; ++index, Advance(digits, partyCount, unused)) {
        double* row = &distance[index * parties];
        for (std::size_t i = 0; i < parties; ++i) {
            double sum = 0.0;
            for (std::size_t t = inputs.termStart[i]; t < inputs.termStart[i + 1]; ++t)
                sum +=
                    summands[t * parties + static_cast<std::size_t>(digits[static_cast<std::size_t>(portfolioOf[t])])];
            row[i] = metric == 2 ? std::sqrt(sum) : std::pow(sum, inverse);
        }
        // Rounding to float keeps the order of any two distances or makes them
        // equal; the lanes past the parties compare with nothing.
        float* rounded = &screen[index * screenWidth];
        for (std::size_t i = 0; i < screenWidth; ++i)
            rounded[i] = i < parties ? static_cast<float>(row[i]) : std::numeric_limits<float>::quiet_NaN();
    }
}

std::uint64_t SearchKernel::IndexOf(const Cabinet& cabinet) const
{
    if (cabinet.size() != inputs.portfolios.size())
        return size;
    // The entries follow the portfolios' order, which is the kernel's.
    std::uint64_t index = 0;
    auto entry = cabinet.begin();
    for (Portfolio* portfolio : inputs.portfolios) {
        if (entry->first != portfolio)
            return size;
        const auto party = std::find(inputs.parties.begin(), inputs.parties.end(), (entry++)->second);
        if (party == inputs.parties.end())
            return size;
        index =
            index * static_cast<std::uint64_t>(partyCount) + static_cast<std::uint64_t>(party - inputs.parties.begin());
    }
    return index;
}

void SearchKernel::FillCabinet(std::uint64_t index, Cabinet& cabinet) const
{
    cabinet.clear();
    // The last portfolio has the lowest digit: each entry goes in before the one after it.
    auto at = cabinet.end();
    for (int k = portfolioCount - 1; k >= 0; --k) {
        at = cabinet.emplace_hint(
            at, inputs.portfolios[static_cast<std::size_t>(k)],
            inputs.parties[static_cast<std::size_t>(index % static_cast<std::uint64_t>(partyCount))]);
        index /= static_cast<std::uint64_t>(partyCount);
    }
}

std::uint64_t SearchKernel::PartiesAt(std::uint64_t index) const
{
    std::uint64_t held = 0;
    for (int k = 0; k < portfolioCount; ++k) {
        held |= Bit(static_cast<int>(index % static_cast<std::uint64_t>(partyCount)));
        index /= static_cast<std::uint64_t>(partyCount);
    }
    return held;
}

std::vector<std::uint64_t> SearchKernel::SkipIndices(const cabinetSet* alsoSkip) const
{
    std::vector<std::uint64_t> indices;
    if (!alsoSkip)
        return indices;
    std::vector<std::uint64_t> allowed;
    for (const Cabinet& cabinet : *alsoSkip) {
        // A lattice cabinet without the wildcard equals itself alone.
        if (inputs.wildcards == 0 && cabinet.size() == inputs.portfolios.size()) {
            const std::uint64_t index = IndexOf(cabinet);
            if (index < size) {
                indices.push_back(index);
                continue;
            }
        }
        if (CompilePattern(cabinet, inputs, allowed))
            EachIndex(allowed, partyCount, [&indices](std::uint64_t index) { indices.push_back(index); });
    }
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

std::uint64_t SearchKernel::NextCompared(std::uint64_t from, const std::vector<std::uint64_t>& skip) const
{
    auto skipped = std::lower_bound(skip.begin(), skip.end(), from);
    for (std::uint64_t index = from; index < size; ++index) {
        if (skipped != skip.end() && *skipped == index) {
            ++skipped;
            continue;
        }
        if (!Excluded(index))
            return index;
    }
    return size;
}

std::uint64_t SearchKernel::LastCompared(const std::vector<std::uint64_t>& skip) const
{
    auto skipped = skip.end();
    for (std::uint64_t index = size; index-- > 0;) {
        while (skipped != skip.begin() && *std::prev(skipped) > index)
            --skipped;
        if (skipped != skip.begin() && *std::prev(skipped) == index)
            continue;
        if (!Excluded(index))
            return index;
    }
    return size;
}

std::vector<std::uint64_t> SearchKernel::Unexcluded() const
{
    std::vector<std::uint64_t> indices;
    for (std::uint64_t index = 0; index < size; ++index)
        if (!Excluded(index))
            indices.push_back(index);
    return indices;
}

std::vector<std::uint64_t> SearchKernel::UnexcludedOwnCabinets() const
{
    std::vector<std::uint64_t> indices;
    for (int j = 0; j < partyCount; ++j) {
        std::uint64_t index = 0;
        for (int k = 0; k < portfolioCount; ++k)
            index = index * static_cast<std::uint64_t>(partyCount) + static_cast<std::uint64_t>(j);
        if (!Excluded(index))
            indices.push_back(index);
    }
    return indices;
}

std::vector<std::uint64_t> SearchKernel::UnexcludedHoldingAny(const std::vector<std::uint64_t>& allowed) const
{
    std::vector<std::uint64_t> indices;
    if (allowed.size() != static_cast<std::size_t>(portfolioCount))
        return indices;
    std::vector<int> digits;
    Digits(0, digits);
    std::uint64_t unused = 0;
    for (std::uint64_t index = 0; index < size; ++index, Advance(digits, partyCount, unused)) {
        if (Excluded(index))
            continue;
        for (std::size_t k = 0; k < digits.size(); ++k) {
            if (allowed[k] & Bit(digits[k])) {
                indices.push_back(index);
                break;
            }
        }
    }
    return indices;
}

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

SearchOutcome SearchKernel::Search(const SearchRequest& request) const
{
    // The fast walk counts every party's support at once, which needs the plain count.
    if (SearchTuning::plainWalk || !countedDown)
        return PlainSearch(request);
    WalkTables tables;
    tables.size = size;
    tables.parties = static_cast<std::size_t>(partyCount);
    tables.width = screenWidth;
    tables.screen = screen.data();
    tables.distance = distance.data();
    tables.supportOf = supportOf.data();
    tables.excluded = excluded.data();
    tables.threshold = inputs.threshold;
    tables.lattice = lattice.get();
    tables.order = request.order;
    return FastWalk(tables, request);
}

SearchOutcome SearchKernel::PlainSearch(const SearchRequest& request) const
{
    SearchOutcome outcome;
    outcome.firstReached = size;
    const std::size_t parties = static_cast<std::size_t>(partyCount);
    const double* statusQuo = request.statusQuo.data();
    const std::int32_t* seats = inputs.seats.data();
    const std::int64_t* left = remaining.data();
    const std::int64_t threshold = inputs.threshold;
    const std::uint64_t referenceParties = request.reference < size ? PartiesAt(request.reference) : 0;
    std::uint64_t withholding = ~std::uint64_t(0);

    std::vector<float> roundedStatusQuo(screenWidth, 0.0f);
    for (std::size_t i = 0; i < parties; ++i)
        roundedStatusQuo[i] = static_cast<float>(statusQuo[i]);

    auto skipped = std::lower_bound(request.skip.begin(), request.skip.end(), request.start);
    const std::uint64_t end = std::min(request.end, size);
    if (countedDown && !request.contenders && request.stop == SearchStop::None) {
        // The common walk: every preferred cabinet, its supporters, nothing else.
        // A candidate reaches the contender test exactly when it is preferred.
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
            const std::uint64_t supporters = Prefers(roundedStatusQuo.data(), &screen[index * screenWidth], screenWidth,
                                                     statusQuo, &distance[index * parties]);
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
        const double* row = &distance[index * parties];
        std::int64_t support = 0;
        std::uint64_t supporters = 0;
        if (countedDown) {
            // The early exit cannot change the answer here (see countedDown):
            // every party's comparison at once, and the seats of the supporters.
            supporters = Prefers(roundedStatusQuo.data(), &screen[index * screenWidth], screenWidth, statusQuo, row);
            for (std::size_t group = 0; group * 8 < parties; ++group)
                support += supportOf[group * 256 + ((supporters >> (8 * group)) & 255)];
            if (support < threshold)
                continue;
        } else {
            // MajorityPrefers, step by step: heaviest first, strictly nearer, and
            // giving up once even every party not yet examined could not reach the threshold.
            bool lost = false;
            for (std::size_t i = 0; i < parties; ++i) {
                // Without a branch on the comparison, which no predictor can guess.
                const std::uint64_t prefers = statusQuo[i] > row[i] ? 1 : 0;
                support += seats[i] & -static_cast<std::int64_t>(prefers);
                supporters |= prefers << i;
                if (threshold > left[i] + support) {
                    lost = true;
                    break;
                }
            }
            if (lost)
                continue;
        }
        if (outcome.firstReached == size)
            outcome.firstReached = index;
        const std::uint64_t held = prefix | Bit(digits.back());
        if (request.contenders && (held & ~supporters) != 0)
            continue;
        if (support < threshold)
            continue;
        outcome.hits.push_back({index, supporters});

        const bool settled = SettlesSearch(request.stop, held, supporters, referenceParties, withholding);
        if (settled) {
            outcome.truncated = true;
            return outcome;
        }
    }
    return outcome;
}
