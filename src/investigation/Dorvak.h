// The result of one search: the Dorvak of a reference point, its points in their compact form, and its text report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "investigation/search/HitList.h"
#include "investigation/search/PointLattice.h"
#include "investigation/search/ReportLines.h"
#include "model/Cabinet.h"

class Legislature;
class nPoint;

// The majority-preferred cabinets of one reference point, in the order the
// lattice walk met them, with the reference cabinet that heads the report.
// The points are kept as they come from the search, each a lattice index and
// its supporters' bits, in one buffer whose storage goes on to the next
// Dorvak once this one has gone; the DvkPoint form of a point is made only
// for a caller that asks for it. A point given as a DvkPoint is kept as one.
class Dorvak {
  public:
    explicit Dorvak(const Cabinet& reference);
    Dorvak(const Dorvak&) = default;
    Dorvak& operator=(const Dorvak&) = default;
    virtual ~Dorvak();

    virtual void SetReference(const Cabinet& cabinet);
    // As a new Dorvak of reference, keeping the storage it can: a run that
    // searches many points may use one.
    void Reset(const Cabinet& reference);
    // The report is laid out to the character; every line end is "\r\n", and
    // every part but the footer ends without one, so that the next part begins
    // with it. Each appends to out.
    virtual void PrintHeader(std::string& out) const;
    virtual void PrintPoint(std::string& out, std::size_t point, int number) const;
    virtual void PrintFooter(std::string& out) const;
    virtual void PrintRule(std::string& out, int columns, char mark) const;

    std::size_t size() const { return points.size(); }
    bool empty() const { return points.empty(); }

    // The DvkPoint form of point k.
    DvkPoint Point(std::size_t k) const;
    void FillPoint(std::size_t k, DvkPoint& point) const;

    // Appends the point.
    void push_back(const DvkPoint& point);
    void push_back(DvkPoint&& point);
    // Appends the hits of a search on lattice.
    void Append(const std::shared_ptr<const PointLattice>& lattice, const SearchHit* hits, std::size_t count);
    // Appends every hit of a search on lattice, taking over their storage where it can.
    void Append(const std::shared_ptr<const PointLattice>& lattice, HitList& hits);
    // Keeps the lines written ahead for the points, which the report uses
    // while they show every point and were made from its current pieces.
    void TakeLines(ReportLines&& lines) { ahead = std::move(lines); }
    // The lines written ahead when they show every point, else null. The report
    // fills their room.
    ReportLines* LinesAhead() const
    {
        return ahead.pieces && ahead.points == points.size() && own.empty() ? &ahead : nullptr;
    }

    // The compact form: the lattice of every point, null when some point was
    // given as a DvkPoint or came from another lattice.
    const PointLattice* Lattice() const { return own.empty() ? lattice.get() : nullptr; }
    // Point k in the compact form, when Lattice() is set.
    const SearchHit& Hit(std::size_t k) const { return points[k]; }

    // The points in their DvkPoint form, made as they are visited.
    class const_iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = DvkPoint;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = DvkPoint;

        const_iterator(const Dorvak* dorvak_, std::size_t k_) : dorvak(dorvak_), k(k_) {}
        DvkPoint operator*() const { return dorvak->Point(k); }
        const_iterator& operator++()
        {
            ++k;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++k;
            return was;
        }
        bool operator==(const const_iterator& other) const { return k == other.k; }

      private:
        const Dorvak* dorvak;
        std::size_t k;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, points.size()}; }

    Cabinet reference;

  protected:
    // The footer over a given number of columns.
    void PrintFooterOver(std::string& out, int columns) const;

  private:
    // A point given as a DvkPoint: its index is kOwn plus its place in own.
    static constexpr std::uint64_t kOwn = std::uint64_t(1) << 63;

    HitList points;
    std::shared_ptr<const PointLattice> lattice;
    std::vector<DvkPoint> own;
    // Room in front and behind is the report's to fill.
    mutable ReportLines ahead;
};

// The Dorvak of a point that is no cabinet: its header shows the portfolios of
// the legislature with the point's coordinates. Neither pointer is owned.
class DimDorvak : public Dorvak {
  public:
    DimDorvak(const Cabinet& reference, Legislature* legislature, nPoint* point);
    ~DimDorvak() override;

    void PrintHeader(std::string& out) const override;
    void PrintFooter(std::string& out) const override;

    Legislature* legislature;
    nPoint* point;
};
