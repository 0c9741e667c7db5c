// The Dorvak of a reference point: its points as the search found them, or as DvkPoints where they were given so.
#include "investigation/Dorvak.h"

#include <utility>

// A point's place in the order is its entry in points, whichever way it came. The top bit of the
// entry's index tells FillPoint where to expand it: from own when set, from the shared lattice
// otherwise.
Dorvak::Dorvak(const Cabinet& reference_) : reference(reference_) {}

Dorvak::~Dorvak() = default;

void Dorvak::SetReference(const Cabinet& cabinet)
{
    reference = cabinet;
}

void Dorvak::Reset(const Cabinet& cabinet)
{
    reference = cabinet;
    points.clear();
    lattice.reset();
    own.clear();
    // LinesAhead compares point counts, not contents, so lines kept from the last search could
    // pass for those of a new one of equal size.
    ahead = ReportLines();
}

DvkPoint Dorvak::Point(std::size_t k) const
{
    DvkPoint point;
    FillPoint(k, point);
    return point;
}

void Dorvak::FillPoint(std::size_t k, DvkPoint& point) const
{
    const SearchHit& hit = points[k];
    if (hit.index & kOwn) {
        point = own[static_cast<std::size_t>(hit.index & ~kOwn)];
        return;
    }
    lattice->FillPoint(hit, point);
}

void Dorvak::push_back(const DvkPoint& point)
{
    // Must precede the growth of own: with two points there, kOwn | 2 names the slot filled next.
    points.push_back({kOwn | own.size(), 0});
    own.push_back(point);
}

void Dorvak::push_back(DvkPoint&& point)
{
    points.push_back({kOwn | own.size(), 0});
    own.push_back(std::move(point));
}

void Dorvak::Append(const std::shared_ptr<const PointLattice>& from, const SearchHit* hits, std::size_t count)
{
    if (count == 0)
        return;
    if (!lattice || lattice == from) {
        lattice = from;
        points.append(hits, count);
        return;
    }
    // Points of another lattice than the first search's keep their own form.
    for (std::size_t k = 0; k < count; ++k) {
        DvkPoint point;
        from->FillPoint(hits[k], point);
        push_back(point);
    }
}

void Dorvak::Append(const std::shared_ptr<const PointLattice>& from, HitList& hits)
{
    // With no points held, nothing depends on the old lattice, so it can be replaced. Here hits
    // comes back empty; the copying path leaves it as it was.
    if (points.empty() && own.empty()) {
        lattice = from;
        points.swap(hits);
        hits.clear();
        return;
    }
    Append(from, hits.data(), hits.size());
}
