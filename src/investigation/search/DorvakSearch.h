// The searches of one investigation: its kernel kept current, the searches planned ahead, and computing each.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "investigation/search/ReportLines.h"
#include "investigation/search/SearchKernel.h"

class Dimension;
class nPoint;
class SearchPipeline;
class cabinetSet;

// Serves the searches of one investigation. Each search reads, at its start,
// what the kernel is made from (seats, threshold, loci, exclusions, the
// contender rule), and finishes on those values: the kernel is made again when
// they have changed, which can only be after control left the core (a box, a
// view, a progress update, a tick). The investigation then deals with the
// outcome on the calling thread.
class DorvakSearch {
  public:
    DorvakSearch();
    DorvakSearch(const DorvakSearch&) = delete;
    DorvakSearch& operator=(const DorvakSearch&) = delete;
    ~DorvakSearch();

    // Set-up has run again: what was gathered before no longer counts.
    void Forget();
    // Between the two, searches may take the kernel as last gathered while no control left the core.
    void RunStarts()
    {
        running = true;
        contendersCurrent = false;
    }
    void RunEnds() { running = false; }

    // The kernel of what the investigation set up, as it stands now; null when
    // its lattice is beyond the kernel.
    const SearchKernel* Kernel(const SearchKernel::Source& source);
    // A search's start: the kernel, and the contender rule, as they stand now;
    // the search finishes on them whatever changes meanwhile.
    const SearchKernel* Begin(const SearchKernel::Source& source);

    // The searches a run is about to make, by their reference cabinets' lattice
    // indices; stop says what its verdicts let each leave out. With lines, the
    // workers that compute them ahead also write their report lines.
    void Plan(const SearchKernel& kernel, std::vector<std::uint64_t> references, SearchStop stop,
              ReportLineWriter lines);
    void EndPlanned();

    // The point of the lattice cabinet at index, as nPoint builds it for the
    // investigation's dimensions, from where the search found its loci: only between
    // a search's start and the first call out of the core. Valid until the next call.
    const nPoint& PointOf(const SearchKernel& kernel, std::uint64_t index);

    // The search of a status quo, each party's distance to it given, alsoSkip left out.
    SearchRequest RequestFor(const SearchKernel& kernel, const std::map<Party*, double, BySerial>& statusQuo,
                             const cabinetSet* alsoSkip) const;
    // The outcome of the search, before anything else can run: its points, in
    // their compact form, are the search's whatever changes later (their
    // supporters are ordered by the seats the search read).
    SearchOutcome Compute(const SearchKernel& kernel, SearchRequest& request);

    // A request as a new one stands, on the lists of the last one given back:
    // the many searches of a run need not allocate theirs.
    SearchRequest TakeRequest();
    void GiveBack(SearchRequest&& request);

  private:
    bool TakePlanned(const SearchKernel& kernel, const SearchRequest& request, SearchOutcome& outcome);

    // Shared with the investigations after it on this thread while their inputs stay the same.
    std::shared_ptr<const SearchKernel> kernel;
    SearchKernel::Inputs gathered;
    SearchKernel::Layout layout;
    bool running = false;
    // gathered was read since the last Forget, when OutsideCalls() was gatheredAt.
    bool gatherCurrent = false;
    std::uint64_t gatheredAt = 0;
    // The contender rule as the search under way read it at its start, when OutsideCalls() was contendersAt.
    bool contenders = false;
    bool contendersCurrent = false;
    std::uint64_t contendersAt = 0;
    std::unique_ptr<SearchPipeline> pipeline;
    std::size_t plannedNext = 0;
    // The last point made by PointOf, for the dimensions shownDimensions;
    // shownAt[k] is the dimension of its k-th entry among them.
    std::unique_ptr<nPoint> shown;
    std::vector<Dimension*> shownDimensions;
    std::vector<std::size_t> shownAt;
    // The lists of the last request given back.
    SearchRequest spareRequest;
};
