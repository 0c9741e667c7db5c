// The strong-party investigation.
#pragma once

#include <list>

#include "investigation/Investigation.h"

// A party is strong when every cabinet that a winning set strictly prefers to
// its own cabinet (every portfolio to it) still gives it a portfolio, and very
// strong when no cabinet is preferred at all. Its verdicts judge each point alone.
class Strong_Investigation : public Investigation {
  public:
    struct StrongCounts {
        std::int32_t strongCount = 0;
        // In the order found, heaviest first; filled in silent runs too.
        std::list<Party*> strongParties;
        std::list<Party*> veryStrongParties;
    };
    using Strong_Results = ResultsWith<StrongCounts>;

    Strong_Investigation(Legislature* legislature, bool showProgress, bool interactive);

    bool Run() override;
    bool Report() override;
    // Keeps a cabinet that gives the tested party a portfolio; the first one
    // that does not clears testedParty, and from then on every one is dropped.
    int ClassifyPoint(DvkPoint* point) override;
    // ClassifyPoint's rule on the bits of the point's holders.
    int CompactVerdict(const PointLattice& lattice, const SearchHit& hit) override;
    // Counts and lists a strong party, announces its ideal point and, when
    // interactive, says so in a box.
    void RecordStrong(Party* party, bool emptyDorvak);

    Strong_Results& StrongResults() const { return ResultsAs<Strong_Results>(); }

    Party* testedParty = nullptr;

  protected:
    Strong_Investigation(Legislature* legislature, bool showProgress, bool interactive, VerdictKind verdicts);
};
