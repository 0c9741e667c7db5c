// The investigation of one point of the policy space, on the lattice or off it.
#pragma once

#include "investigation/Investigation.h"

// Computes the Dorvak of a point that need not be a cabinet's. Its report
// header shows the point's coordinates; each majority-preferred cabinet is
// announced to the views as the search finds it: its verdicts ask every point.
class OL_Investigation : public Investigation {
  public:
    using OL_Results = Results;

    // point is not owned; it needs a locus on every dimension taking part.
    OL_Investigation(nPoint* point, Legislature* legislature, bool showProgress, bool interactive);

    bool Run() override;
    bool Report() override;
    // Announces the cabinet's point with vnDvkPoint and keeps it.
    int ClassifyPoint(DvkPoint* point) override;

    nPoint* point;
};
