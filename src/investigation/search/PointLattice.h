// The lattice of a search as its hits refer to it, and a hit's full form: a cabinet with its supporters.
#pragma once

#include <cstdint>
#include <vector>

#include "investigation/search/HitList.h"
#include "model/Cabinet.h"

// A cabinet that a winning set of parties strictly prefers to the reference
// point, with those parties, heaviest first.
class DvkPoint : public Cabinet {
  public:
    DvkPoint() = default;
    explicit DvkPoint(const Cabinet& cabinet) : Cabinet(cabinet) {}

    partySet supporters;
};

// The lattice of one search, as its points refer to it: lattice index digit k
// (the last portfolio fastest) is the index of the party holding portfolio k
// among parties, and supporter bit i is parties[i]. The supporters of a point
// are ordered by the seats the search read, heaviest first.
class PointLattice {
  public:
    PointLattice(std::vector<Party*> parties, std::vector<Portfolio*> portfolios, std::vector<std::int32_t> seats);

    const std::vector<Party*>& Parties() const { return parties; }
    const std::vector<Portfolio*>& Portfolios() const { return portfolios; }
    int PartyCount() const { return static_cast<int>(parties.size()); }
    int PortfolioCount() const { return static_cast<int>(portfolios.size()); }
    // The supporter bits in the order the supporters are listed; empty when
    // that is the order of the bits.
    const std::vector<int>& SupporterOrder() const { return supporterOrder; }

    // The party index of each portfolio at index, in cabinet order.
    void Digits(std::uint64_t index, int* digits) const;
    // The parties holding portfolios at index, as bits.
    std::uint64_t HoldersAt(std::uint64_t index) const;
    // The supporter bit of a party, -1 when it is none of the lattice's.
    int BitOf(const Party* party) const;

    // Gives each portfolio of the lattice its party at index.
    void FillCabinet(std::uint64_t index, Cabinet& cabinet) const;
    // The hit's cabinet with its supporters, listed as the search ordered them.
    void FillPoint(const SearchHit& hit, DvkPoint& point) const;

  private:
    std::vector<Party*> parties;
    std::vector<Portfolio*> portfolios;
    std::vector<std::int32_t> seats;
    std::vector<int> supporterOrder;
    // index / partyCount as a multiplication: (index * reciprocal) >> 64.
    std::uint64_t reciprocal = 0;
};
