// The lattice of a search's points: lattice indices as the parties holding each portfolio, and supporters as bits.
#include "investigation/search/PointLattice.h"

#include <algorithm>
#include <utility>

#include "model/Party.h"

PointLattice::PointLattice(std::vector<Party*> parties_, std::vector<Portfolio*> portfolios_,
                           std::vector<std::int32_t> seats_)
    : parties(std::move(parties_)), portfolios(std::move(portfolios_)), seats(std::move(seats_))
{
    const std::size_t count = parties.size();
    seats.resize(count, 0);
    // A multiset of parties puts an equal one after those present: filled in bit
    // order it lists them stably sorted by seats, heaviest first.
    std::vector<int> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return seats[static_cast<std::size_t>(a)] > seats[static_cast<std::size_t>(b)];
    });
    for (std::size_t i = 0; i < count; ++i)
        if (order[i] != static_cast<int>(i)) {
            supporterOrder = order;
            break;
        }
    // ceil(2^64 / count): exact quotients for indices below 2^32 (lattices are far smaller).
    if (count > 1)
        reciprocal = static_cast<std::uint64_t>(~std::uint64_t(0) / count) + 1;
}

void PointLattice::Digits(std::uint64_t index, int* digits) const
{
    const std::uint64_t count = parties.size();
    for (int k = PortfolioCount() - 1; k >= 0; --k) {
        const std::uint64_t quotient =
            count > 1 ? static_cast<std::uint64_t>((static_cast<unsigned __int128>(index) * reciprocal) >> 64) : index;
        digits[k] = static_cast<int>(index - quotient * count);
        index = quotient;
    }
}

std::uint64_t PointLattice::HoldersAt(std::uint64_t index) const
{
    int digits[64];
    Digits(index, digits);
    std::uint64_t held = 0;
    for (int k = 0; k < PortfolioCount(); ++k)
        held |= std::uint64_t(1) << digits[k];
    return held;
}

int PointLattice::BitOf(const Party* party) const
{
    for (std::size_t i = 0; i < parties.size(); ++i)
        if (parties[i] == party)
            return static_cast<int>(i);
    return -1;
}

void PointLattice::FillCabinet(std::uint64_t index, Cabinet& cabinet) const
{
    cabinet.clear();
    int digits[64];
    Digits(index, digits);
    // In cabinet order: each entry goes in after the one before it.
    for (int k = 0; k < PortfolioCount(); ++k)
        cabinet.emplace_hint(cabinet.end(), portfolios[static_cast<std::size_t>(k)],
                             parties[static_cast<std::size_t>(digits[k])]);
}

void PointLattice::FillPoint(const SearchHit& hit, DvkPoint& point) const
{
    FillCabinet(hit.index, point);
    point.supporters.clear();
    // The set orders by the seats the parties have now; while it is filled they
    // have the seats the search read, so that it lists them as the search did.
    bool current = true;
    for (std::size_t i = 0; i < parties.size() && current; ++i)
        current = parties[i]->seats == seats[i];
    std::vector<std::int32_t> now;
    if (!current)
        for (std::size_t i = 0; i < parties.size(); ++i) {
            now.push_back(parties[i]->seats);
            parties[i]->seats = seats[i];
        }
    for (std::size_t i = 0; i < parties.size(); ++i)
        if ((hit.supporters >> i) & 1)
            point.supporters.insert(point.supporters.end(), parties[i]);
    for (std::size_t i = 0; i < now.size(); ++i)
        parties[i]->seats = now[i];
}
