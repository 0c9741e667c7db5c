// The result of one search: the Dorvak of a reference point, its points in their compact form, and its text report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "investigation/HitList.h"
#include "model/Cabinet.h"

class Legislature;
class nPoint;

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

// The text pieces of a lattice's point lines (DorvakReport); read only once made.
struct ReportPieces;

// The point lines of a search's hits, written ahead on a worker thread from
// the pieces of their lattice: the text from the first point's columns to the
// end of the last point, with room before it for the header and after it for
// the footer, so that the report is one run of characters.
struct ReportLines {
    // Characters from a pool of the process that they go back to, so that a
    // run neither allocates nor faults in pages for each report.
    class Storage {
      public:
        Storage() = default;
        Storage(const Storage& other);
        Storage(Storage&& other) noexcept : chars(std::move(other.chars)), size(other.size) { other.size = 0; }
        Storage& operator=(const Storage& other);
        Storage& operator=(Storage&& other) noexcept;
        ~Storage();

        // size characters whose values are left to the caller.
        void Take(std::size_t size);
        // The same, unless all storage would then hold more than limit
        // characters: false, and no storage.
        bool TakeWithin(std::size_t size, std::size_t limit);
        char* data() const { return chars.get(); }
        std::size_t Size() const { return size; }

        // Characters held by all storage now, in use and kept for reuse.
        static std::size_t Held();
        // Gives the pool's storage back to the system (a run that is over).
        static void Trim();

      private:
        void Release();

        std::unique_ptr<char[]> chars;
        std::size_t size = 0;
    };

    // What the lines were made from; null when there are none.
    std::shared_ptr<const ReportPieces> pieces;
    Storage text;
    // The lines stand at [start, end) of text.
    std::size_t start = 0;
    std::size_t end = 0;
    // The number of points they show.
    std::size_t points = 0;
};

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

// Writes the reports of Dorvaks into one buffer it keeps, from text pieces of
// the parties made once and used while their abbreviations stay the same.
class DorvakReport {
  public:
    DorvakReport();
    DorvakReport(const DorvakReport&) = delete;
    DorvakReport& operator=(const DorvakReport&) = delete;
    ~DorvakReport();

    // The whole report of dorvak: header, every point numbered from 1, footer.
    // The text stays valid until the next call, or until dorvak changes.
    std::string_view Write(const Dorvak& dorvak);

    // The pieces of lattice as they stand, for writing point lines ahead on
    // other threads; null when its text does not fit them.
    std::shared_ptr<const ReportPieces> Share(const PointLattice& lattice) { return PiecesFor(lattice); }
    // Writes the lines of the hits (WriteAhead's form) from pieces, on any thread.
    static void WriteAhead(const std::shared_ptr<const ReportPieces>& pieces, const HitList& hits, ReportLines& lines);

  private:
    using Pieces = ReportPieces;
    // The pieces for lattice, made again when its parties or their
    // abbreviations changed; null when the lattice's text does not fit them.
    const std::shared_ptr<const Pieces>& PiecesFor(const PointLattice& lattice);
    void AppendPoints(const Dorvak& dorvak, const Pieces& pieces);
    // Room for more characters after those used.
    char* Room(std::size_t more);
    void Append(const std::string& text);

    // The report is the first used characters; the rest is room.
    std::string buffer;
    std::size_t used = 0;
    // A part made by the Dorvak's own print operations.
    std::string part;
    std::shared_ptr<const Pieces> pieces;
};

// One whole report, as DorvakReport writes it.
std::ostream& operator<<(std::ostream& out, const Dorvak& dorvak);
