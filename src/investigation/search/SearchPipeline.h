// The planned searches of a run, computed ahead of it on worker threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/WorkAhead.h"
#include "investigation/search/ReportLines.h"
#include "investigation/search/SearchKernel.h"
#include "investigation/search/SearchOrder.h"
#include "investigation/search/SearchTuning.h"

// One search cut into consecutive parts that the pool's threads walk at once;
// the outcome is the search's own. Searches too small to pay or with a stop rule run here, and so does
// every part no thread has begun when it is needed.
SearchOutcome SplitSearch(const SearchKernel& kernel, const SearchRequest& request);

// The searches of the lattice cabinets a run is about to take as reference
// points, in its order. Workers compute them ahead, in chunks and a bounded
// number of chunks at a time; the run takes each outcome in turn on its own
// thread, which alone does what can be seen, and computes a chunk itself when
// no worker has begun it. Without workers each chunk is computed when its
// first search is taken.
class SearchPipeline {
  public:
    // The kernel must outlive the pipeline and stay unchanged. With lines, each
    // outcome comes with the report's lines of its hits, written by them.
    SearchPipeline(const SearchKernel& kernel, std::vector<std::uint64_t> references, SearchStop stop, bool contenders,
                   ReportLineWriter lines = {});
    SearchPipeline(const SearchPipeline&) = delete;
    SearchPipeline& operator=(const SearchPipeline&) = delete;
    // Stops the workers and waits for them.
    ~SearchPipeline();

    std::size_t Size() const { return references.size(); }
    std::uint64_t Reference(std::size_t k) const { return references[k]; }
    bool Contenders() const { return contenders; }
    SearchStop Stop() const { return stop; }
    std::size_t Workers() const { return workers ? workers->Workers() : 0; }
    // The outcome of search k; searches are taken in order, each once.
    SearchOutcome Take(std::size_t k);

  private:
    // Search k's request, every field set, on request's lists.
    void FillRequest(std::size_t k, SearchRequest& request) const;
    void Compute(std::size_t chunk, std::vector<SearchOutcome>& outcomes) const;
    // Hands the next chunk to the workers.
    void AddChunk();
    // Hands them the chunks to compute ahead of the one just taken.
    void AddAhead(std::size_t taken);

    const SearchKernel& kernel;
    const std::vector<std::uint64_t> references;
    const SearchStop stop;
    const bool contenders;
    // The ranks of the kernel's distances, for a run long enough to pay for them.
    std::shared_ptr<const SearchOrder> order;
    // Set only when there are workers to write the lines.
    ReportLineWriter lines;
    std::size_t chunkSize = 1;
    std::size_t chunkCount = 0;
    // Chunks computed ahead of the one the run takes from, at most.
    std::size_t window = 1;
    // The bytes of report lines a chunk had, on the average of the last ones taken.
    std::size_t linesPerChunk = 0;

    // The outcomes of each chunk a worker computed, until the run takes them.
    std::vector<std::vector<SearchOutcome>> chunks;
    // Chunks handed to the workers so far, in order.
    std::size_t added = 0;
    // The chunk the run takes from, and its outcomes.
    std::size_t takingChunk = SIZE_MAX;
    std::vector<SearchOutcome> taking;
    std::unique_ptr<WorkAhead> workers;
};
