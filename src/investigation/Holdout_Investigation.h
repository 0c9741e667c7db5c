// The holdout investigation: lattice cabinets that some party holds out against.
#pragma once

#include <set>

#include "investigation/DDM_Investigation.h"

// True when the map has an entry for the portfolio of entry and its party is
// that portfolio's left or right pivotal party.
struct SeatOnMedian {
    bool operator()(const Cabinet::value_type& entry, const DDM_Investigation::DDMMap& ddm) const;
};

// A holdout point is a lattice cabinet in which some portfolio goes to one of
// its DDM pivotal parties, whose Dorvak no party of the cabinet supports at any
// point, and in every cabinet of which some active party would hold a
// portfolio without supporting it: that party holds out. Its verdicts keep
// every point, and judge the Dorvak alone.
class Holdout_Investigation : public Investigation {
  public:
    struct HoldoutCounts {
        std::int32_t holdoutCount = 0;
        // Every party that held out at some point of the run, each once.
        std::set<Party*, BySerial> holdoutParties;
    };
    using Holdout_Results = ResultsWith<HoldoutCounts>;

    Holdout_Investigation(Legislature* legislature, bool showProgress, bool interactive);

    bool Run() override;
    bool Report() override;
    // 0 for a holdout point, whose holdout parties it leaves in holdoutParties; 1 otherwise.
    int FinishDorvak(Dorvak* dorvak) override;

    // The party withholds every point of the Dorvak (true for one without points).
    bool IsHoldoutParty(const Dorvak& dorvak, Party* party) const;
    // The party holds a portfolio in the point's cabinet and does not support it.
    bool Withholds(const DvkPoint& point, Party* party) const;
    // Counts a holdout point, announces it, gathers its parties and, when
    // interactive, writes one line per party; false when writing failed.
    bool RecordHoldout(const Cabinet& cabinet);

    Holdout_Results& HoldoutResults() const { return ResultsAs<Holdout_Results>(); }

    // The holdout parties of the Dorvak last finished, heaviest first.
    partySet holdoutParties;

  protected:
    Holdout_Investigation(Legislature* legislature, bool showProgress, bool interactive, VerdictKind verdicts);
};
