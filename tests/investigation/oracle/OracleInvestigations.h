// The plain Dorvak search and its investigations, with the Dorvak and its report writer as they stood: the test oracle.
#pragma once

#include <cstdint>
#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "investigation/InvProgressDialog.h"
#include "investigation/Investigation.h"
#include "model/Cabinet.h"
#include "model/Legislature.h"
#include "model/nPoint.h"

// The plain search (FindDorvak, MajorityPrefers, NextCabinet, the walk) and the
// seven investigations, copied unchanged from before the search kernel came
// (only a call of UnionCabinetSets is qualified, and the results class is the
// production one), kept apart from production so that the differential tests
// and the benchmarks run the same legislature through both. The Dorvak, its
// points and its report writer are frozen here too, as they stood before the
// Dorvak held its points compactly: recording writes this report through the
// production results object, whose file handling and dialogs are shared. Change
// it only with a deliberate change of what an investigation gives.
namespace oracle {

// ---- Dorvak.h: The result of one search: the Dorvak of a reference point, its points, and its text report.

// A cabinet that a winning set of parties strictly prefers to the reference
// point, with those parties, heaviest first.
class DvkPoint : public Cabinet {
  public:
    DvkPoint() = default;
    explicit DvkPoint(const Cabinet& cabinet) : Cabinet(cabinet) {}

    partySet supporters;
};

// The majority-preferred cabinets of one reference point, in the order the
// lattice walk met them, with the reference cabinet that heads the report.
class Dorvak : public std::vector<DvkPoint> {
  public:
    explicit Dorvak(const Cabinet& reference);
    virtual ~Dorvak();

    virtual void SetReference(const Cabinet& cabinet);
    // The report is laid out to the character; every line end is "\r\n", and
    // every part but the footer ends without one, so that the next part begins
    // with it.
    virtual void PrintHeader(std::ostream& out) const;
    virtual void PrintPoint(std::ostream& out, const DvkPoint& point, int number) const;
    virtual void PrintFooter(std::ostream& out) const;
    virtual void PrintRule(std::ostream& out, int columns, char mark) const;

    Cabinet reference;

  protected:
    // The footer over a given number of columns.
    void PrintFooterOver(std::ostream& out, int columns) const;
};

// The Dorvak of a point that is no cabinet: its header shows the portfolios of
// the legislature with the point's coordinates. Neither pointer is owned.
class DimDorvak : public Dorvak {
  public:
    DimDorvak(const Cabinet& reference, Legislature* legislature, nPoint* point);
    ~DimDorvak() override;

    void PrintHeader(std::ostream& out) const override;
    void PrintFooter(std::ostream& out) const override;

    Legislature* legislature;
    nPoint* point;
};

// One whole report: header, every point numbered from 1, footer.
std::ostream& operator<<(std::ostream& out, const Dorvak& dorvak);

// ---- Investigation.h: The base of every investigation: set-up, the whole run, the Dorvak search and the results file.

// One investigation is built on one legislature, run once with Investigate and
// destroyed as the class its caller built. The subclass chooses the reference
// points (Run) and judges the search's findings (ClassifyPoint, FinishDorvak);
// the base computes the Dorvak of each reference point.
class Investigation {
  public:
    // The results object is the production one: it is no part of the search.
    using Results = ::Investigation::Results;

    Investigation(Legislature* legislature, bool showProgress, bool interactive);
    Investigation(const Investigation&) = delete;
    Investigation& operator=(const Investigation&) = delete;
    virtual ~Investigation();

    // Set-up, progress dialog, run, summary and, on request, the editor. False
    // when the set-up failed or an interactive run failed.
    virtual bool Investigate();
    // Collects the portfolios with a jurisdiction, their dimensions, the active
    // parties heaviest first with their ideal points and their total weight.
    virtual bool Setup();
    virtual bool Run() = 0;
    // The summary; true when the user asked for the report.
    virtual bool Report() = 0;
    // The Dorvak of reference: appends to result every lattice cabinet, less
    // alsoSkip and the exclusions, that a winning set strictly prefers and that
    // ClassifyPoint keeps. 2 when stopped, else FinishDorvak's verdict.
    virtual int FindDorvak(nPoint* reference, cabinetSet* alsoSkip, Dorvak* result);
    virtual int FinishDorvak(Dorvak* dorvak) = 0;
    // 0 keeps the point, 2 stops the search, anything else drops it.
    virtual int ClassifyPoint(DvkPoint* point) = 0;
    // Fills point's supporters; true when they reach the threshold (and, with
    // ContenderSetsOnly, hold every party of the candidate).
    virtual bool MajorityPrefers(Cabinet* candidate, DvkPoint* point);
    virtual bool SetStatusQuo(nPoint* reference);
    // Steps the entries from position on like an odometer, the last fastest;
    // false when they went back to the first party.
    virtual bool NextCabinet(Cabinet* cabinet, Cabinet::iterator position, partySet* parties);

    // The first lattice point: every portfolio to the heaviest party.
    Cabinet FirstLatticeCabinet() const;
    // Excluded by the legislature: an excluded cabinet equals it, or it holds
    // every party of an excluded party set.
    bool IsExcluded(const Cabinet& cabinet) const;
    // The Dorvak of a lattice cabinet, the cabinet itself skipped: its point on
    // the dimensions taking part is the reference. FindDorvak's code.
    int FindCabinetDorvak(const Cabinet& reference, Dorvak* result);
    // Records dorvak; false when its report could not be written.
    bool RecordDorvak(Dorvak& dorvak);
    // Sends a notification to the views of the legislature's document.
    void Notify(int code, const NotifyArg& arg = {}) const;
    // "contender sets." or "dorvaks." (plural), by ContenderSetsOnly now.
    static std::string DorvakNoun(bool plural);
    // Shows the summary dialog; true when it ended with "Report...".
    static bool ShowSummary(const std::string& title, const std::string& text);
    // The summary of an investigation of one point (a status quo or a point off
    // the lattice), which records one Dorvak: was it empty.
    bool ReportSinglePoint() const;

    std::unique_ptr<Results> results;
    std::int64_t totalWeight = 0;
    Legislature* legislature;
    std::int32_t metric = 2;
    bool interrupted = false;
    std::unique_ptr<InvProgressDialog> progress;
    bool interactive;
    bool showProgress;
    partySet parties;
    std::map<Party*, double, BySerial> statusQuoDistance;
    std::map<std::string, Portfolio*> portfolios;
    std::map<std::string, Dimension*> dimensions;
    std::map<Party*, nPoint, BySerial> idealPoints;

  protected:
    // The search proper, over the lattice from its first point: every input is
    // a field set by Setup and SetStatusQuo, or skip; the output is result and
    // the code. FindDorvak prepares its inputs and calls it; a faster search
    // must give what this one gives.
    int WalkLattice(const cabinetSet& skip, Dorvak* result);

  private:
    // What a search reads, taken at its start and used to its end, however the
    // model changes meanwhile: the seats and loci are put in place for each
    // majority test and the model's own values back after it.
    struct SearchValues {
        bool taken = false;
        std::vector<std::pair<Party*, std::int32_t>> seats;
        std::vector<std::pair<Locus*, std::pair<double, double>>> loci;
        std::int64_t threshold = 0;
        bool contenders = false;
        partySetSet excludedPartySets;
        void Take(const partySet& parties, const Legislature& legislature);
        void Swap();
    };
    SearchValues searchValues;
};

// Inserts every cabinet of the first range, then every cabinet of the second.
template <class First, class Second, class Inserter>
Inserter UnionCabinetSets(First first1, First last1, Second first2, Second last2, Inserter out)
{
    for (; first1 != last1; ++first1)
        *out++ = *first1;
    for (; first2 != last2; ++first2)
        *out++ = *first2;
    return out;
}

// ---- All_Investigation.h: The investigation of every lattice point.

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
};

// ---- Ideal_Investigation.h: The investigation of every active party's ideal point.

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
};

// ---- SQ_Investigation.h: The investigation of one status-quo cabinet.

// Computes the Dorvak of the cabinet the user names, refusing one that the
// legislature excludes, and announces each majority-preferred cabinet to the
// views as the search finds it.
class SQ_Investigation : public Investigation {
  public:
    class SQ_Results : public Investigation::Results {
      public:
        explicit SQ_Results(Legislature* legislature) : Results(legislature, true) {}
        ~SQ_Results() override;
    };

    // statusQuo is not owned: the caller keeps it alive until the investigation goes.
    SQ_Investigation(Cabinet* statusQuo, Legislature* legislature, bool showProgress, bool interactive);
    ~SQ_Investigation() override;

    bool Run() override;
    bool Report() override;
    int FinishDorvak(Dorvak* dorvak) override;
    // Announces the cabinet's point with vnDvkPoint and keeps it.
    int ClassifyPoint(DvkPoint* point) override;

    Cabinet* statusQuo;
};

// ---- OL_Investigation.h: The investigation of one point of the policy space, on the lattice or off it.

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

// ---- DDM_Investigation.h: The dimension-by-dimension median investigation: pivotal parties, DDM cabinets and their
// Dorvaks.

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
// count as interactive ones do, without boxes or file.
class DDM_Investigation : public Investigation {
  public:
    // Per portfolio, in the cabinet order of portfolios.
    using DDMMap = std::map<Portfolio*, PartyPair, BySerial>;

    class DDM_Results : public Investigation::Results {
      public:
        DDM_Results(Legislature* legislature, bool writeToFile) : Results(legislature, writeToFile) {}
        ~DDM_Results() override;

        // DDM cabinets whose Dorvak was computed.
        std::int32_t ddmCount = 0;
    };

    DDM_Investigation(Legislature* legislature, bool showProgress, bool interactive);
    ~DDM_Investigation() override;

    bool Run() override;
    bool Report() override;
    int FinishDorvak(Dorvak* dorvak) override;
    int ClassifyPoint(DvkPoint* point) override;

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

    DDM_Results& DDMResults() const { return static_cast<DDM_Results&>(*results); }
};

// ---- Strong_Investigation.h: The strong-party investigation.

// A party is strong when every cabinet that a winning set strictly prefers to
// its own cabinet (every portfolio to it) still gives it a portfolio, and very
// strong when no cabinet is preferred at all.
class Strong_Investigation : public Investigation {
  public:
    class Strong_Results : public Investigation::Results {
      public:
        explicit Strong_Results(Legislature* legislature) : Results(legislature, true) {}
        ~Strong_Results() override;

        std::int32_t strongCount = 0;
        // In the order found, heaviest first; filled in silent runs too.
        std::list<Party*> strongParties;
        std::list<Party*> veryStrongParties;
    };

    Strong_Investigation(Legislature* legislature, bool showProgress, bool interactive);
    ~Strong_Investigation() override;

    bool Run() override;
    bool Report() override;
    int FinishDorvak(Dorvak* dorvak) override;
    // Keeps a cabinet that gives the tested party a portfolio; the first one
    // that does not clears testedParty, and from then on every one is dropped.
    int ClassifyPoint(DvkPoint* point) override;
    // Counts and lists a strong party, announces its ideal point and, when
    // interactive, says so in a box.
    void RecordStrong(Party* party, bool emptyDorvak);

    Strong_Results& StrongResults() const { return static_cast<Strong_Results&>(*results); }

    Party* testedParty = nullptr;
};

// ---- Holdout_Investigation.h: The holdout investigation: lattice cabinets that some party holds out against.

// True when the map has an entry for the portfolio of entry and its party is
// that portfolio's left or right pivotal party.
struct SeatOnMedian {
    bool operator()(const Cabinet::value_type& entry, const DDM_Investigation::DDMMap& ddm) const;
};

// A holdout point is a lattice cabinet in which some portfolio goes to one of
// its DDM pivotal parties, whose Dorvak no party of the cabinet supports at any
// point, and in every cabinet of which some active party would hold a
// portfolio without supporting it: that party holds out.
class Holdout_Investigation : public Investigation {
  public:
    class Holdout_Results : public Investigation::Results {
      public:
        explicit Holdout_Results(Legislature* legislature) : Results(legislature, true) {}
        ~Holdout_Results() override;

        std::int32_t holdoutCount = 0;
        // Every party that held out at some point of the run, each once.
        std::set<Party*, BySerial> holdoutParties;
    };

    Holdout_Investigation(Legislature* legislature, bool showProgress, bool interactive);
    ~Holdout_Investigation() override;

    bool Run() override;
    bool Report() override;
    // 0 for a holdout point, whose holdout parties it leaves in holdoutParties; 1 otherwise.
    int FinishDorvak(Dorvak* dorvak) override;
    int ClassifyPoint(DvkPoint* point) override;

    // The party withholds every point of the Dorvak (true for one without points).
    bool IsHoldoutParty(const Dorvak& dorvak, Party* party) const;
    // The party holds a portfolio in the point's cabinet and does not support it.
    bool Withholds(const DvkPoint& point, Party* party) const;
    // Counts a holdout point, announces it, gathers its parties and, when
    // interactive, writes one line per party; false when writing failed.
    bool RecordHoldout(const Cabinet& cabinet);

    Holdout_Results& HoldoutResults() const { return static_cast<Holdout_Results&>(*results); }

    // The holdout parties of the Dorvak last finished, heaviest first.
    partySet holdoutParties;
};

} // namespace oracle
