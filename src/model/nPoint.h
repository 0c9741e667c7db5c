// Points of the policy space and the salience-weighted distance between them.
#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
    // The party's ideal point over dims (visited in name order, null entries
    // skipped). A missing locus gives a warning and the default locus values.
    nPoint(const std::map<std::string, Dimension*>& dims, Party* party);
    // The cabinet's point over dims: each dimension takes the locus of the party
    // holding the portfolio with jurisdiction over it; no entry where no portfolio
    // holds it; the default locus values where the holder has no locus (silently).
    nPoint(const std::map<std::string, Dimension*>& dims, const Cabinet& cabinet);

    // Gives the point, on dimension, a locus of its own with these fractions and
    // returns it (an off-lattice point, a point kept by coordinates).
    Locus* SetOwnLocus(Dimension* dimension, double position, double salience);

  private:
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
