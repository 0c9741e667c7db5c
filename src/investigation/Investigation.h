// The base of every investigation: set-up, the whole run, the Dorvak search and the results file.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/SafeFile.h"
#include "investigation/Dorvak.h"
#include "investigation/DorvakReport.h"
#include "investigation/InvProgressDialog.h"
#include "investigation/search/DorvakSearch.h"
#include "investigation/search/SearchKernel.h"
#include "model/Cabinet.h"
#include "model/Legislature.h"
#include "model/nPoint.h"

// One investigation is built on one legislature, run once with Investigate and
// destroyed as the class its caller built. The subclass chooses the reference
// points (Run) and judges the search's findings (ClassifyPoint, FinishDorvak),
// and tells the base what kind of verdicts those are; the base computes the
// Dorvak of each reference point.
class Investigation {
  public:
    // What the verdicts of a class do with a search's points, which says how
    // the search may hand the points over and what it may leave out. A
    // subclass that overrides a verdict passes the kind its own verdicts are.
    enum class VerdictKind {
        // ClassifyPoint keeps every point and runs no other code, and
        // FinishDorvak judges the Dorvak alone: the points go to the Dorvak as
        // the search found them, and a run's stop rule may end a walk early.
        KeepEveryPoint,
        // ClassifyPoint and FinishDorvak judge each point alone and run no
        // other code; CompactVerdict gives ClassifyPoint's verdict on a point's
        // compact form, and a run's stop rule may end a walk early.
        JudgeEachPointAlone,
        // The verdicts run other code (a view told of each point, a count a
        // test keeps): each point is judged in its DvkPoint form, and every
        // walk goes to its end.
        AskEveryPoint,
    };

    // Counts the recorded Dorvaks and, when writing, holds the results file.
    class Results {
      public:
        Results(Legislature* legislature, bool writeToFile);
        virtual ~Results();

        // Opens the results file, empty, in the folder DataFilePath; false,
        // after "Failed to open results file." with a second line naming the
        // file and the reason, when it cannot be opened.
        virtual bool Open();
        // Starts the editor of ResultsEditorString on the file, without a shell
        // and without waiting; a program that cannot be started gets a warning.
        virtual bool ShowInEditor();
        // Writes the report of dorvak (when writing) and counts it as empty or
        // non-empty; returns its number of points.
        int Record(Dorvak* dorvak);

        // Writes text to the open file and flushes it. The first failure shows
        // "Failed to write results file." with a second line naming the file and
        // the reason (a disk close to full among them); from then on nothing
        // more is written.
        bool Write(std::string_view text);
        bool WriteFailed() const { return writeFailed; }
        // The text pieces of lattice for point lines written ahead on other
        // threads; null when no report is written or its text does not fit them.
        std::shared_ptr<const ReportPieces> PiecesAhead(const PointLattice& lattice);

        // The file name of a legislature's results: its first 8 characters, with
        // "/", "\" and control characters made "_", or "noname", and ".dvk".
        static std::string FileName(const std::string& legislatureName);

        bool writeToFile;
        std::string path;
        Legislature* legislature;
        std::int32_t emptyCount = 0;
        std::int32_t nonEmptyCount = 0;
        std::unique_ptr<RegularFile> stream;

      private:
        // The second line of the file's boxes: the path and why it failed.
        std::string FileAndReason(const std::string& why) const;

        bool writeFailed = false;
        // Writes each report into one buffer, from the parties' text made once.
        DorvakReport report;
    };

    // The results of a class that counts more than its Dorvaks: the fields of
    // Counts beside theirs.
    template <class Counts> class ResultsWith : public Results, public Counts {
      public:
        using Results::Results;
    };

    Investigation(Legislature* legislature, bool showProgress, bool interactive, VerdictKind verdicts);
    Investigation(const Investigation&) = delete;
    Investigation& operator=(const Investigation&) = delete;
    virtual ~Investigation();

    // Set-up, progress dialog, run, summary and, on request, the editor. False
    // when the set-up failed or an interactive run failed.
    virtual bool Investigate();
    // Collects the portfolios with a jurisdiction, their dimensions, the active
    // parties heaviest first with their ideal points and their total weight;
    // refuses a lattice the search cannot hold.
    virtual bool Setup();
    virtual bool Run() = 0;
    // The summary; true when the user asked for the report.
    virtual bool Report() = 0;
    // The Dorvak of reference: appends to result every lattice cabinet, less
    // alsoSkip and the exclusions, that a winning set strictly prefers and that
    // ClassifyPoint keeps. 2 when stopped, else FinishDorvak's verdict. The
    // search reads the seats, the threshold, the loci, the exclusions and the
    // contender rule once, at its start, and finishes on them; it gives what
    // MajorityPrefers and NextCabinet give over the lattice, without calling them.
    virtual int FindDorvak(nPoint* reference, cabinetSet* alsoSkip, Dorvak* result);
    // 0 accepts the Dorvak (this class's verdict), anything else is the
    // caller's to read.
    virtual int FinishDorvak(Dorvak* dorvak);
    // 0 keeps the point (this class's verdict), 2 stops the search, anything else drops it.
    virtual int ClassifyPoint(DvkPoint* point);
    // ClassifyPoint's verdict on a preferred cabinet in its compact form,
    // asked only of verdicts that stand alone; kAskClassifyPoint asks
    // ClassifyPoint with the point's DvkPoint form, which the Dorvak then keeps.
    // This class keeps the point where the verdicts keep every point, and asks otherwise.
    static constexpr int kAskClassifyPoint = -1;
    virtual int CompactVerdict(const PointLattice& lattice, const SearchHit& hit);
    // A search's points go to its Dorvak as they are.
    bool KeepsEveryPoint() const { return verdicts == VerdictKind::KeepEveryPoint; }
    // A search may end where its stop rule says nothing more can be seen.
    bool VerdictsStandAlone() const { return verdicts != VerdictKind::AskEveryPoint; }
    // The plain rule of one candidate: fills point's supporters; true when they
    // reach the threshold (and, with ContenderSetsOnly, hold every party of the
    // candidate).
    bool MajorityPrefers(Cabinet* candidate, DvkPoint* point);
    virtual bool SetStatusQuo(nPoint* reference);
    // The plain order of the lattice: steps the entries from position on like
    // an odometer, the last fastest; false when they went back to the first party.
    bool NextCabinet(Cabinet* cabinet, Cabinet::iterator position, partySet* parties);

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
    // Sends a notification to the views of the legislature's document (inside
    // a DeferredNotifications::Recording scope: keeps it there).
    void Notify(int code, const NotifyArg& arg = {}) const;
    // The legislature's document has a view to send notifications to.
    bool HasViews() const;
    // What the search reads of the set-up.
    SearchKernel::Source SearchSource() const;
    // The box that refuses a lattice the search cannot hold.
    static std::string LatticeRefusal(std::uint64_t partyCount, std::uint64_t portfolioCount);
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
    // Ends the planned searches when the run that planned them leaves, whichever way.
    class SearchPlan {
      public:
        explicit SearchPlan(DorvakSearch* search_) : search(search_) {}
        SearchPlan(const SearchPlan&) = delete;
        SearchPlan& operator=(const SearchPlan&) = delete;
        ~SearchPlan() { search->EndPlanned(); }

      private:
        DorvakSearch* search;
    };

    // Before a run's searches: the lattice indices of the cabinets it is about to
    // search, in its order (references picks them from the kernel), and what its
    // verdicts let each search leave out. FindDorvak then takes their outcomes,
    // computed ahead on several threads where that pays. A search that is not
    // the next planned one is simply made when it is asked for.
    template <class References> SearchPlan PlanSearches(References references, SearchStop stop)
    {
        if (const SearchKernel* prepared = Kernel())
            PlanSearchesOf(*prepared, references(*prepared), stop);
        return SearchPlan(&search);
    }

    // The kernel of the investigation as it stands now.
    const SearchKernel* Kernel() { return search.Kernel(SearchSource()); }

    // The run of an investigation that records the Dorvak of each cabinet next
    // gives, in its order, passing over those the legislature excludes: next
    // fills the first into an empty cabinet and then each after the one it
    // holds, false when there is none. references gives their lattice indices.
    bool RecordEachCabinet(const std::function<std::vector<std::uint64_t>(const SearchKernel&)>& references,
                           const std::function<bool(Cabinet&)>& next);
    // The summary of a run that recorded every cabinet of a kind: how many of
    // points ("lattice points") it investigated and how many were empty.
    bool ReportEvery(const std::string& points) const;
    // The results object as the class that made it.
    template <class Kind> Kind& ResultsAs() const { return static_cast<Kind&>(*results); }

  private:
    // Empties idealPoints, keeping its nodes and theirs for the next set-up on this thread.
    void KeepIdealPointNodes();
    // FindDorvak without the tick.
    int FindPointDorvak(nPoint* reference, cabinetSet* alsoSkip, Dorvak* result);
    // statusQuoDistance from a row of the kernel's distances.
    void SetStatusQuoDistances(const SearchKernel& prepared, const double* distances);
    // PlanSearches' plan, with the report's lines written ahead where every point is kept and written.
    void PlanSearchesOf(const SearchKernel& prepared, std::vector<std::uint64_t> references, SearchStop stop);
    // The outcome dealt with as the plain walk deals with each candidate: the
    // progress display, the verdicts, Cancel. FindDorvak's code.
    int Replay(const SearchKernel& prepared, const SearchRequest& request, SearchOutcome& outcome, Dorvak* result);

    const VerdictKind verdicts;
    DorvakSearch search;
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
