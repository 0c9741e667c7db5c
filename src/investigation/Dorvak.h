// The result of one search: the Dorvak of a reference point, its points, and its text report.
#pragma once

#include <iosfwd>
#include <vector>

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

// The majority-preferred cabinets of one reference point, in the order the
// lattice walk met them, with the reference cabinet that heads the report.
class Dorvak : public std::vector<DvkPoint> {
  public:
    explicit Dorvak(const Cabinet& reference);
    virtual ~Dorvak();

    virtual void SetReference(const Cabinet& cabinet);
    // The report is laid out to the character; every line end is "\r\n", and
    // every part but the footer ends without one, so that the next part begins
    // with it.
    virtual void PrintHeader(std::ostream& out) const;
    virtual void PrintPoint(std::ostream& out, const DvkPoint& point, int number) const;
    virtual void PrintFooter(std::ostream& out) const;
    virtual void PrintRule(std::ostream& out, int columns, char mark) const;

    Cabinet reference;

  protected:
    // The footer over a given number of columns.
    void PrintFooterOver(std::ostream& out, int columns) const;
};

// The Dorvak of a point that is no cabinet: its header shows the portfolios of
// the legislature with the point's coordinates. Neither pointer is owned.
class DimDorvak : public Dorvak {
  public:
    DimDorvak(const Cabinet& reference, Legislature* legislature, nPoint* point);
    ~DimDorvak() override;

    void PrintHeader(std::ostream& out) const override;
    void PrintFooter(std::ostream& out) const override;

    Legislature* legislature;
    nPoint* point;
};

// One whole report: header, every point numbered from 1, footer.
std::ostream& operator<<(std::ostream& out, const Dorvak& dorvak);
