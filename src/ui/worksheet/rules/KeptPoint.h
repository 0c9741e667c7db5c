// A point of the policy space kept by its coordinates, and the test for points of a working copy.
#pragma once

#include <map>

#include "model/EditObject.h"

class Dimension;
class Legislature;
class nPoint;

namespace ui {

struct KeptLocus {
    double position = 0.5;
    double salience = 1.0;
};

// A notified point by its coordinates on each dimension, in dimension creation
// order. It keeps no locus: the loci of a working copy go when its run ends,
// and the views draw these long after.
class KeptPoint : public std::map<Dimension*, KeptLocus, BySerial> {
  public:
    KeptPoint() = default;
    // The point's coordinates; entries without a locus are left out.
    explicit KeptPoint(const nPoint& point);

    // The point with a locus of its own on each dimension, for an investigation.
    nPoint Point() const;
    // Takes out the dimension's coordinate; true when there was one.
    bool Forget(const Dimension* dimension);
    // Some coordinate lies on a dimension of legislature.
    bool LiesIn(const Legislature* legislature) const;
};

// True when the point lies on the dimensions of a detached working copy (a
// simulation's), whose notifications the views ignore.
bool FromWorkingCopy(const nPoint& point);

} // namespace ui
