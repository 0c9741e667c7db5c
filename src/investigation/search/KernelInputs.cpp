// The kernel's inputs: gathered from what an investigation set up, and read again where they were found.
#include <algorithm>
#include <bit>
#include <string>

#include "investigation/search/LatticeIndex.h"
#include "investigation/search/SearchKernel.h"
#include "model/Legislature.h"
#include "model/nPoint.h"

using namespace kernel;

namespace {

std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

int IndexIn(const std::vector<Portfolio*>& portfolios, const Portfolio* portfolio)
{
    for (std::size_t k = 0; k < portfolios.size(); ++k)
        if (portfolios[k] == portfolio)
            return static_cast<int>(k);
    return -1;
}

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

bool kernel::CompilePattern(const Cabinet& cabinet, const SearchKernel::Inputs& inputs,
                            std::vector<std::uint64_t>& allowed)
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

namespace {

using Inputs = SearchKernel::Inputs;
using Layout = SearchKernel::Layout;
using Source = SearchKernel::Source;

// The set-up's parties with their seats, and the totals the majority test
// counts; false for a list the kernel cannot hold. Each list of a gather is
// sized before it is filled: a gather comes with every new investigation, and
// growing a dozen lists step by step cost more than it.
bool GatherParties(const Source& source, Inputs& inputs)
{
    inputs.parties.assign(source.parties->begin(), source.parties->end());
    const std::size_t parties = inputs.parties.size();
    if (parties == 0 || parties > static_cast<std::size_t>(SearchKernel::kMaxParties))
        return false;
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
    inputs.threshold = source.legislature->WinningThreshold();
    inputs.metric = source.metric;
    return true;
}

// The portfolios in cabinet order, the order of the first lattice cabinet's
// entries; false for a lattice beyond the kernel.
bool GatherPortfolios(const Source& source, Inputs& inputs)
{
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
    return SearchKernel::Holds(inputs.parties.size(), inputs.portfolios.size(), size);
}

// Where the dimensions and the portfolios' jurisdictions were read.
void NoteDimensions(const Source& source, const Inputs& inputs, Layout& layout)
{
    const std::size_t sourceDimensions = source.dimensions->size();
    layout.sourceDimensions.clear();
    layout.sourceDimensions.reserve(sourceDimensions);
    layout.dimensionNames.clear();
    layout.dimensionNames.reserve(sourceDimensions);
    for (const auto& entry : *source.dimensions) {
        layout.sourceDimensions.push_back(entry.second);
        layout.dimensionNames.push_back(entry.second ? entry.second->Name() : std::string());
    }
    layout.jurisdictionStart.clear();
    layout.jurisdictionStart.reserve(inputs.portfolios.size() + 1);
    std::size_t entries = 0;
    for (const Portfolio* portfolio : inputs.portfolios)
        entries += portfolio->jurisdiction.size();
    layout.jurisdictionNames.clear();
    layout.jurisdictionNames.reserve(entries);
    for (const Portfolio* portfolio : inputs.portfolios) {
        layout.jurisdictionStart.push_back(layout.jurisdictionNames.size());
        for (const auto& held : portfolio->jurisdiction)
            layout.jurisdictionNames.push_back(held.first);
    }
    layout.jurisdictionStart.push_back(layout.jurisdictionNames.size());
}

// A cabinet's point has a dimension when some portfolio of the cabinet holds
// it: the first in cabinet order whose jurisdiction names it.
void GatherDimensions(const Source& source, Inputs& inputs)
{
    std::vector<Dimension*>& dimensions = inputs.dimensions;
    dimensions.clear();
    dimensions.reserve(source.dimensions->size());
    inputs.holder.clear();
    inputs.holder.reserve(source.dimensions->size());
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
}

// Every party's position on every dimension of the point, and where each was read.
void GatherPositions(Inputs& inputs, Layout* layout)
{
    const std::size_t parties = inputs.parties.size();
    const std::vector<Dimension*>& dimensions = inputs.dimensions;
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
    if (layout)
        layout->lociStart.push_back(layout->loci.size());
}

// Distance sums over the ideal point's entries, in its order, those that the
// cabinet's point also has: at most one term per party and dimension of the point.
void GatherTerms(const Source& source, Inputs& inputs, Layout* layout)
{
    const std::size_t parties = inputs.parties.size();
    const std::vector<Dimension*>& dimensions = inputs.dimensions;
    const std::size_t terms = parties * dimensions.size();
    if (layout) {
        layout->termLoci.clear();
        layout->termLoci.reserve(terms);
    }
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
}

// The wildcard party among the parties, and the exclusions as patterns of them.
void GatherExclusions(const Legislature& legislature, Inputs& inputs, Layout* layout)
{
    const std::size_t parties = inputs.parties.size();
    inputs.wildcards = 0;
    for (std::size_t j = 0; j < parties; ++j)
        if (inputs.parties[j] == wildcardParty)
            inputs.wildcards |= Bit(static_cast<int>(j));

    inputs.excludedCabinets.clear();
    std::vector<std::uint64_t> allowed;
    for (const Cabinet& cabinet : legislature.excludedCabinets)
        if (CompilePattern(cabinet, inputs, allowed))
            inputs.excludedCabinets.push_back(allowed);

    // A party of a set is held when a lattice party of its type and name holds a portfolio.
    inputs.excludedPartySets.clear();
    for (const partySet& set : legislature.excludedPartySets) {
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
        layout->excludedCabinets = legislature.excludedCabinets;
        layout->excludedPartySets = !legislature.excludedPartySets.empty();
    }
}

} // namespace

bool SearchKernel::Gather(const Source& source, Inputs& inputs, Layout* layout)
{
    if (!source.legislature || !source.parties || !source.portfolios || !source.dimensions || !source.idealPoints)
        return false;
    if (!GatherParties(source, inputs) || !GatherPortfolios(source, inputs))
        return false;
    if (layout)
        NoteDimensions(source, inputs, *layout);
    GatherDimensions(source, inputs);
    GatherPositions(inputs, layout);
    GatherTerms(source, inputs, layout);
    GatherExclusions(*source.legislature, inputs, layout);
    return true;
}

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
