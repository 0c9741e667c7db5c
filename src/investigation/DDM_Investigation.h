// The dimension-by-dimension median investigation: pivotal parties, DDM cabinets and their Dorvaks.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "investigation/Investigation.h"

// One party's position on one dimension.
struct PtyPosPair {
    Party* party = nullptr;
    double position = 0.0;
};

// The left (first) and right (second) pivotal parties of a dimension or a
// portfolio: the same party when the pivot is unique, both null without one.
using PartyPair = std::pair<Party*, Party*>;

// Ascending by position; entries of equal position keep their order.
void SortPartyPositions(std::vector<PtyPosPair>::iterator first, std::vector<PtyPosPair>::iterator last);

// On every dimension under a jurisdiction the pivotal parties are those at
// which the seats counted from either end first reach the threshold. Each
// portfolio goes to a pivotal party of its dimensions, and the Dorvak of every
// cabinet so formed (a DDM cabinet) is computed. Silent runs (tracking, batch)
// count as interactive ones do, without boxes or file. Its verdicts keep every point.
class DDM_Investigation : public Investigation {
  public:
    // Per portfolio, in the cabinet order of portfolios.
    using DDMMap = std::map<Portfolio*, PartyPair, BySerial>;

    struct DDMCounts {
        // DDM cabinets whose Dorvak was computed.
        std::int32_t ddmCount = 0;
    };
    using DDM_Results = ResultsWith<DDMCounts>;

    DDM_Investigation(Legislature* legislature, bool showProgress, bool interactive);

    bool Run() override;
    bool Report() override;

    // The parties' positions on dimension, sorted; 0.5 where a party has no locus.
    std::vector<PtyPosPair> PositionsOn(const partySet& among, Dimension* dimension) const;
    // The left and right pivotal parties of dimension; interactive runs show
    // "DDM Contention" when they differ.
    PartyPair PivotalParties(Dimension* dimension);
    // The pairs of every portfolio taking part; empty, after "DDM Not Found" in
    // an interactive run, when a portfolio has no unique pivotal party. Needs Setup.
    DDMMap FindDDM();
    // Inserts into out every DDM cabinet from position on: each portfolio's left
    // party, then its right one where it differs.
    void EnumerateDDMCabinets(Cabinet& working, cabinetSet& out, DDMMap::const_iterator position,
                              const DDMMap& ddm) const;
    // Counts one DDM cabinet and announces its point.
    void ShowDDMPoint(const Cabinet& cabinet, bool dorvakEmpty);

    DDM_Results& DDMResults() const { return ResultsAs<DDM_Results>(); }

  protected:
    DDM_Investigation(Legislature* legislature, bool showProgress, bool interactive, VerdictKind verdicts);
};
