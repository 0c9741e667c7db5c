// The search kernel: its tables built from its inputs, the lattice they index, and the search over them.
#include "investigation/search/SearchKernel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "common/WorkAhead.h"
#include "investigation/search/LatticeIndex.h"
#include "investigation/search/SearchTuning.h"
#include "investigation/search/SearchWalk.h"

using namespace kernel;

namespace {

double Value(std::uint64_t bits)
{
    return std::bit_cast<double>(bits);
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

SearchKernel::SearchKernel(const Inputs& inputs_) : inputs(inputs_)
{
    Build();
}

void SearchKernel::Build()
{
    // Every table is sized or emptied before it is filled: a kernel may be built again in its own storage.
    lattice = std::make_shared<const PointLattice>(inputs.parties, inputs.portfolios, inputs.seats);
    partyCount = static_cast<int>(inputs.parties.size());
    portfolioCount = static_cast<int>(inputs.portfolios.size());
    size = 1;
    for (int k = 0; k < portfolioCount; ++k)
        size *= static_cast<std::uint64_t>(partyCount);
    BuildSupport();
    BuildSummands();
    BuildDistanceTable();
    BuildExclusions();
}

void SearchKernel::BuildSupport()
{
    const std::size_t parties = static_cast<std::size_t>(partyCount);
    remaining.clear();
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
}

void SearchKernel::BuildSummands()
{
    // Distance's own steps: a metric below 1 counts as 1, 2 squares, any other
    // raises the absolute difference to the metric.
    const std::size_t parties = static_cast<std::size_t>(partyCount);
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
}

void SearchKernel::BuildDistanceTable()
{
    const std::size_t parties = static_cast<std::size_t>(partyCount);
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
}

void SearchKernel::BuildExclusions()
{
    excluded.assign((size + 63) / 64, 0);
    const auto exclude = [this](std::uint64_t index) { excluded[index >> 6] |= std::uint64_t(1) << (index & 63); };
    for (const std::vector<std::uint64_t>& allowed : inputs.excludedCabinets)
        EachIndex(allowed, partyCount, exclude);
    if (inputs.excludedPartySets.empty())
        return;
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
