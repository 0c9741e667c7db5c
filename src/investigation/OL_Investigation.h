// The investigation of one point of the policy space, on the lattice or off it.
#pragma once

#include "investigation/Investigation.h"

// Computes the Dorvak of a point that need not be a cabinet's. Its report
// header shows the point's coordinates; each majority-preferred cabinet is
// announced to the views as the search finds it.
class OL_Investigation : public Investigation {
  public:
    class OL_Results : public Investigation::Results {
      public:
        explicit OL_Results(Legislature* legislature) : Results(legislature, true) {}
        ~OL_Results() override;
    };

    // point is not owned; it needs a locus on every dimension taking part.
    OL_Investigation(nPoint* point, Legislature* legislature, bool showProgress, bool interactive);
    ~OL_Investigation() override;

    bool Run() override;
    bool Report() override;
    int FinishDorvak(Dorvak* dorvak) override;
    // Announces the cabinet's point with vnDvkPoint and keeps it.
    int ClassifyPoint(DvkPoint* point) override;

    nPoint* point;
};
