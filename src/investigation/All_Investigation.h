// The investigation of every lattice point.
#pragma once

#include "investigation/Investigation.h"

// Computes the Dorvak of every lattice cabinet that the legislature does not
// exclude, in lattice order, and reports how many were empty.
class All_Investigation : public Investigation {
  public:
    class All_Results : public Investigation::Results {
      public:
        explicit All_Results(Legislature* legislature) : Results(legislature, true) {}
        ~All_Results() override;
    };

    All_Investigation(Legislature* legislature, bool showProgress, bool interactive);
    ~All_Investigation() override;

    bool Run() override;
    bool Report() override;
    int FinishDorvak(Dorvak* dorvak) override;
    int ClassifyPoint(DvkPoint* point) override;
    // This class keeps every point without looking at it.
    int CompactVerdict(const PointLattice& lattice, const SearchHit& hit) override;
    bool KeepsEveryPoint() const override;
};
