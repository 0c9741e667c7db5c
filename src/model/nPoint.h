// Points of the policy space and the salience-weighted distance between them.
#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/SpareNodes.h"
#include "model/Cabinet.h"
#include "model/Dimension.h"
#include "model/EditObject.h"
#include "model/Party.h"

// For each dimension the locus the point takes there, in dimension creation
// order. Holds plain pointers to the parties' loci; loci made for the point
// itself (defaults, SetOwnLocus) are shared by its copies and go with the last.
class nPoint : public std::map<Dimension*, Locus*, BySerial> {
  public:
    nPoint() = default;
    nPoint(const nPoint&) = default;
    nPoint(nPoint&&) = default;
    nPoint& operator=(const nPoint&) = default;
    nPoint& operator=(nPoint&&) = default;
    // Its nodes are kept for the next point made on this thread: many points
    // are made and dropped for each search.
    ~nPoint() { Release(); }
    // The party's ideal point over dims (visited in name order, null entries
    // skipped). A missing locus gives a warning and the default locus values.
    nPoint(const std::map<std::string, Dimension*>& dims, Party* party);
    // The cabinet's point over dims: each dimension takes the locus of the party
    // holding the portfolio with jurisdiction over it; no entry where no portfolio
    // holds it; the default locus values where the holder has no locus (silently).
    nPoint(const std::map<std::string, Dimension*>& dims, const Cabinet& cabinet);

    // Becomes the party's ideal point as the constructor makes it (warnings
    // included), on the nodes of its old entries and those this thread kept.
    void AssignIdeal(const std::map<std::string, Dimension*>& dims, Party* party);
    // Empties the point, keeping its entries' nodes for the next point made on this thread.
    void Release();
    // The locus of dimension, as (*this)[dimension] gives it, on a kept node when it is new.
    Locus*& Entry(Dimension* dimension) { return SlotOnSpare(static_cast<Entries&>(*this), dimension); }

    // Gives the point, on dimension, a locus of its own with these fractions and
    // returns it (an off-lattice point, a point kept by coordinates).
    Locus* SetOwnLocus(Dimension* dimension, double position, double salience);

  private:
    using Entries = std::map<Dimension*, Locus*, BySerial>;

    // Sets the entry of each of dims to the party's locus, or to a default locus of its own after a warning.
    void FillIdeal(const std::map<std::string, Dimension*>& dims, Party* party);

    std::vector<std::shared_ptr<Locus>> ownLoci;
};

// (sum over from's dimensions of |(a.position - b.position) x a.salience|^metric)^(1/metric),
// a from from, b from to; metric 2 as the square root of the sum of squares. Only
// from's saliences count. A dimension that to lacks (or a null locus) adds nothing;
// a metric below 1 counts as 1.
double Distance(const nPoint& from, const nPoint& to, int metric);

// name(position, salience) per entry, each followed by one blank, %g numbers.
std::string PointText(const nPoint& point);
std::ostream& operator<<(std::ostream& out, const nPoint& point);
