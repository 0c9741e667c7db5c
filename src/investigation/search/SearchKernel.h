// The Dorvak search on plain arrays prepared once per investigation: lattice indices, distances, exclusions.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "investigation/search/HitList.h"
#include "investigation/search/PointLattice.h"
#include "investigation/search/ReportLines.h"
#include "model/EditObject.h"

class Dimension;
class Legislature;
class Party;
class Portfolio;
class SearchOrder;
class cabinetSet;
class nPoint;

// What a run's verdicts let a search leave out, once nothing that can be
// observed depends on the rest of the walk.
enum class SearchStop {
    None,
    // Only whether the Dorvak is empty counts (a silent DDM run).
    FirstHit,
    // A strong-party test: ends after the first preferred cabinet that gives the
    // reference's party no portfolio, since the party has then failed.
    TestedPartyFails,
    // A holdout test: ends once the point cannot be a holdout point, that is after
    // a preferred cabinet that a party of the reference supports, or when no party
    // withholds every preferred cabinet so far.
    HoldoutSettled,
};

// Whether a hit ends the walk under stop: held are the hit's holders, supporters
// its supporters, referenceParties the reference's holders; withholding (all
// parties at the walk's start) keeps the parties that withheld every hit so far.
inline bool SettlesSearch(SearchStop stop, std::uint64_t held, std::uint64_t supporters, std::uint64_t referenceParties,
                          std::uint64_t& withholding)
{
    switch (stop) {
    case SearchStop::None:
        return false;
    case SearchStop::FirstHit:
        return true;
    case SearchStop::TestedPartyFails:
        return (held & referenceParties) == 0;
    case SearchStop::HoldoutSettled:
        withholding &= held & ~supporters;
        return (supporters & referenceParties) != 0 || withholding == 0;
    }
    return false;
}

struct SearchRequest {
    // Each party's distance to the reference point, in party order.
    std::vector<double> statusQuo;
    // Lattice indices skipped besides the exclusions, ascending.
    std::vector<std::uint64_t> skip;
    bool contenders = false;
    SearchStop stop = SearchStop::None;
    // The lattice index of the reference cabinet, whose parties the stop rules read.
    std::uint64_t reference = 0;
    // The walk begins at this lattice index and ends before end (or the lattice's end).
    std::uint64_t start = 0;
    std::uint64_t end = UINT64_MAX;
    // The ranks of this kernel's distances, when the run made them; the walk
    // then compares those (the plain walk never does).
    const SearchOrder* order = nullptr;
};

struct SearchOutcome {
    HitList hits;
    // The first candidate whose majority test examined every party, Size() when none.
    std::uint64_t firstReached = 0;
    // A stop rule ended the walk at the last hit.
    bool truncated = false;
    // The report's lines of the hits, when the run asked for them ahead.
    ReportLines lines;
};

// The lattice of one investigation, walked as mixed-radix indices: digit k (the
// k-th portfolio in cabinet order, the last fastest) is the index of its party
// among the investigation's parties. Each party's distance to every lattice
// point is computed once, with the operations of Distance in its order, so that
// every comparison of the search gives the plain search's answer. Read only
// once built, so that several threads can search it at once.
class SearchKernel {
  public:
    static constexpr int kMaxParties = 64;
    // Lattice points times parties: the size of the distance table.
    static constexpr std::uint64_t kMaxEntries = std::uint64_t(1) << 24;

    // Everything the search reads from the investigation and its legislature,
    // gathered again before each search: a kernel serves only while its inputs
    // stay the same. Numbers are kept as their bits.
    struct Inputs {
        std::vector<Party*> parties;
        std::vector<std::int32_t> seats;
        std::int64_t totalWeight = 0;
        std::int64_t threshold = 0;
        std::int32_t metric = 2;
        std::vector<Portfolio*> portfolios;
        // The dimensions a cabinet's point has, each with the index of the
        // portfolio that holds it, and every party's position there.
        std::vector<Dimension*> dimensions;
        std::vector<int> holder;
        std::vector<std::uint64_t> positions; // [party][dimension]
        // Per party, the terms of its distance in the order Distance sums them:
        // the dimension, its ideal position and salience.
        std::vector<std::size_t> termStart; // parties + 1
        std::vector<int> termDimension;
        std::vector<std::uint64_t> termIdeal; // position, salience
        // Excluded cabinets: per portfolio, the parties that match it.
        std::vector<std::vector<std::uint64_t>> excludedCabinets;
        // Excluded party sets: per member, the parties that count as it.
        std::vector<std::vector<std::uint64_t>> excludedPartySets;
        std::uint64_t wildcards = 0; // parties that are the wildcard party

        bool operator==(const Inputs&) const = default;
    };

    // What a run set up, from which Gather reads the rest.
    struct Source {
        const Legislature* legislature = nullptr;
        const partySet* parties = nullptr;
        std::int64_t totalWeight = 0;
        std::int32_t metric = 2;
        const std::map<std::string, Portfolio*>* portfolios = nullptr;
        const std::map<std::string, Dimension*>* dimensions = nullptr;
        const std::map<Party*, nPoint, BySerial>* idealPoints = nullptr;
    };

    // Where Gather found in the model what it read, so that Unchanged can read
    // it again without looking anything up.
    struct Layout {
        std::vector<Dimension*> sourceDimensions;
        std::vector<std::string> dimensionNames;
        // Per portfolio of the inputs, the names its jurisdiction holds.
        std::vector<std::size_t> jurisdictionStart;
        std::vector<std::string> jurisdictionNames;
        // Per party, its loci by dimension.
        std::vector<std::size_t> lociStart;
        std::vector<std::pair<Dimension*, Locus*>> loci;
        // [party][dimension] and per term: the locus read, null for the default.
        std::vector<Locus*> positionLoci;
        std::vector<const Locus*> termLoci;
        cabinetSet excludedCabinets;
        bool excludedPartySets = false;
    };

    // False when the lattice is beyond the kernel: no party or portfolio, more
    // than kMaxParties parties, or too large a lattice. With a layout, notes
    // where the values were found.
    static bool Gather(const Source& source, Inputs& inputs, Layout* layout = nullptr);
    // True when Gather would give inputs again, inputs and layout being what an
    // earlier Gather gave on the same set-up (the investigation's parties,
    // portfolios, dimensions and ideal points, unchanged since): every value
    // of the model read again where it was found, its structure checked
    // without looking anything up.
    static bool Unchanged(const Source& source, const Inputs& inputs, const Layout& layout);

    // Whether a lattice of these many parties and portfolios fits the kernel;
    // cabinets is set to its number of cabinets (saturating).
    static bool Holds(std::uint64_t parties, std::uint64_t portfolios, std::uint64_t& cabinets);

    // Builds the tables, on several threads for a large lattice.
    explicit SearchKernel(const Inputs& inputs);

    // A kernel of these inputs: the last one built on this thread when its
    // inputs are the same and it is small (the investigations of one case of a
    // batch share one), else a new one.
    static std::shared_ptr<const SearchKernel> For(const Inputs& inputs);
    // Drops the kernel kept by For on this thread.
    static void ForgetKept();
    // Some lattice party is the wildcard party.
    bool HasWildcardParty() const { return inputs.wildcards != 0; }

    const Inputs& GetInputs() const { return inputs; }
    std::uint64_t Size() const { return size; }
    int PartyCount() const { return partyCount; }
    Party* PartyAt(int i) const { return inputs.parties[static_cast<std::size_t>(i)]; }
    int PortfolioCount() const { return portfolioCount; }
    // In cabinet order.
    Portfolio* PortfolioAt(int k) const { return inputs.portfolios[static_cast<std::size_t>(k)]; }

    // The lattice index of a cabinet of the lattice, Size() for any other.
    std::uint64_t IndexOf(const Cabinet& cabinet) const;
    // Gives each portfolio of the lattice its party at index.
    void FillCabinet(std::uint64_t index, Cabinet& cabinet) const;
    // The lattice as the points of its searches refer to it.
    const std::shared_ptr<const PointLattice>& Lattice() const { return lattice; }
    // The parties holding portfolios at index, as bits.
    std::uint64_t PartiesAt(std::uint64_t index) const;
    // Excluded cabinet or excluded party set.
    bool Excluded(std::uint64_t index) const { return (excluded[index >> 6] >> (index & 63)) & 1; }
    // The lattice indices that some cabinet of alsoSkip equals, ascending.
    std::vector<std::uint64_t> SkipIndices(const cabinetSet* alsoSkip) const;
    // The first candidate at or after from that the search compares, Size() when none.
    std::uint64_t NextCompared(std::uint64_t from, const std::vector<std::uint64_t>& skip) const;
    // The last candidate the search compares, Size() when none.
    std::uint64_t LastCompared(const std::vector<std::uint64_t>& skip) const;
    // Every party's distance to the point of the cabinet at index.
    const double* Distances(std::uint64_t index) const
    {
        return &distance[index * static_cast<std::uint64_t>(partyCount)];
    }

    // The indices that are not excluded, in lattice order.
    std::vector<std::uint64_t> Unexcluded() const;
    // The own cabinets (every portfolio to one party) that are not excluded, in party order.
    std::vector<std::uint64_t> UnexcludedOwnCabinets() const;
    // The indices that are not excluded and give some portfolio k one of the
    // parties of allowed[k], in lattice order.
    std::vector<std::uint64_t> UnexcludedHoldingAny(const std::vector<std::uint64_t>& allowed) const;

    // The walk from request.start to request.end, or to where its stop rule ends it: each candidate neither excluded
    // nor skipped that a winning set strictly prefers (and, with contenders, whose every party prefers it).
    SearchOutcome Search(const SearchRequest& request) const;
    // The first candidate at or after from whose majority test examines every
    // party (there the plain test reads ContenderSetsOnly), Size() when none.
    std::uint64_t NextReached(const SearchRequest& request, std::uint64_t from) const;

  private:
    // The tables of inputs.
    void Build();
    // The majority test's counts: remaining, countedDown, supportOf.
    void BuildSupport();
    void BuildSummands();
    // The distances, on several threads for a large lattice.
    void BuildDistanceTable();
    void BuildDistances(std::uint64_t first, std::uint64_t last);
    void BuildExclusions();
    // Search one candidate at a time, as it was first written.
    SearchOutcome PlainSearch(const SearchRequest& request) const;
    // Every preferred cabinet with its supporters and nothing else, the
    // majority test counting every party (countedDown).
    SearchOutcome PlainEveryHit(const SearchRequest& request, const float* roundedStatusQuo) const;
    // The walk with the contender rule, a stop rule, or the majority test step by step.
    SearchOutcome PlainStepwise(const SearchRequest& request, const float* roundedStatusQuo) const;
    // The majority test of the candidate at index: its supporters and their
    // seats; false when they cannot reach the threshold.
    bool PlainMajority(std::uint64_t index, const double* statusQuo, const float* roundedStatusQuo,
                       std::int64_t& support, std::uint64_t& supporters) const;
    void Digits(std::uint64_t index, std::vector<int>& digits) const;

    Inputs inputs;
    std::shared_ptr<const PointLattice> lattice;
    int partyCount = 0;
    int portfolioCount = 0;
    std::uint64_t size = 0;
    // remaining[i]: the seats of the parties after the i-th, as the majority test counts them down.
    std::vector<std::int64_t> remaining;
    // The early exit of the majority test decides nothing that the total support would not.
    bool countedDown = false;
    // The seats of each set of supporters among 8 parties: [group of 8][their bits].
    std::vector<std::int64_t> supportOf;
    // [lattice index][party]
    std::vector<double> distance;
    // The distances rounded to float, each row padded to a multiple of 4.
    std::vector<float> screen;
    std::size_t screenWidth = 0;
    // One bit per lattice index.
    std::vector<std::uint64_t> excluded;
    // [term][party]: the summand of a term when that party holds its dimension.
    std::vector<double> summands;
};
