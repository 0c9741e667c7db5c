// The investigation of every active party's ideal point.
#pragma once

#include "investigation/Investigation.h"

// Computes the Dorvak of each active party's own cabinet (every portfolio to
// that party, whose point is its ideal point), heaviest party first, and
// reports how many were empty.
class Ideal_Investigation : public Investigation {
  public:
    class Ideal_Results : public Investigation::Results {
      public:
        explicit Ideal_Results(Legislature* legislature) : Results(legislature, true) {}
        ~Ideal_Results() override;
    };

    Ideal_Investigation(Legislature* legislature, bool showProgress, bool interactive);
    ~Ideal_Investigation() override;

    bool Run() override;
    bool Report() override;
    int FinishDorvak(Dorvak* dorvak) override;
    int ClassifyPoint(DvkPoint* point) override;
    // This class keeps every point without looking at it.
    int CompactVerdict(const PointLattice& lattice, const SearchHit& hit) override;
    bool KeepsEveryPoint() const override;
};
