// Points kept by their coordinates, and the test for points of a working copy.
#include "ui/worksheet/rules/KeptPoint.h"

#include <algorithm>

#include "model/Dimension.h"
#include "model/Legislature.h"
#include "model/nPoint.h"

namespace ui {

KeptPoint::KeptPoint(const nPoint& point)
{
    for (const auto& [dimension, locus] : point)
        if (dimension && locus)
            (*this)[dimension] = {locus->position, locus->salience};
}

nPoint KeptPoint::Point() const
{
    nPoint point;
    for (const auto& [dimension, locus] : *this)
        point.SetOwnLocus(dimension, locus.position, locus.salience);
    return point;
}

bool KeptPoint::Forget(const Dimension* dimension)
{
    for (auto it = begin(); it != end(); ++it)
        if (it->first == dimension) {
            erase(it);
            return true;
        }
    return false;
}

bool KeptPoint::LiesIn(const Legislature* legislature) const
{
    return std::any_of(begin(), end(), [legislature](const auto& entry) {
        return entry.first->Owner() == static_cast<const EditObject*>(legislature);
    });
}

bool FromWorkingCopy(const nPoint& point)
{
    // Every point an investigation announces lies on the dimensions of the
    // legislature it runs on; a point's own loci have no owner, its dimensions do.
    for (const auto& [dimension, locus] : point)
        if (dimension) {
            const auto* legislature = dynamic_cast<const Legislature*>(dimension->Owner());
            return legislature && legislature->detached;
        }
    return false;
}

} // namespace ui
