// The planned searches: workers that compute them ahead in chunks, and the run that takes them in order.
#include "investigation/search/SearchPipeline.h"

#include <algorithm>

#include "common/WorkAhead.h"

SearchOutcome SplitSearch(const SearchKernel& kernel, const SearchRequest& request)
{
    const std::uint64_t size = kernel.Size();
    const std::uint64_t start = std::min(request.start, size);
    const std::uint64_t end = std::min(request.end, size);
    const std::uint64_t work = end > start ? end - start : 0;
    const unsigned threads = SearchTuning::Threads();
    if (threads < 2 || work < std::max<std::uint64_t>(2, SearchTuning::splitWork) || request.stop != SearchStop::None)
        return kernel.Search(request);
    const std::uint64_t parts =
        std::min<std::uint64_t>(threads, work / std::max<std::uint64_t>(1, SearchTuning::splitWork / 4));
    if (parts < 2)
        return kernel.Search(request);
    WorkAhead pool(static_cast<unsigned>(parts - 1));

    std::vector<SearchOutcome> outcomes(static_cast<std::size_t>(parts));
    std::vector<char> failed(static_cast<std::size_t>(parts), 0);
    const auto compute = [&](std::size_t p) {
        SearchRequest part = request;
        part.start = start + work * p / parts;
        part.end = start + work * (p + 1) / parts;
        outcomes[p] = kernel.Search(part);
    };
    // A part that fails (out of memory) is made again below, once no other runs.
    const auto attempt = [&](std::size_t p) {
        try {
            compute(p);
        } catch (...) {
            failed[p] = 1;
        }
    };
    for (std::size_t p = 1; p < parts; ++p)
        pool.Add([&attempt, p] { attempt(p); });
    attempt(0);
    for (std::size_t p = 1; p < parts; ++p)
        pool.TakeOldest();
    for (std::size_t p = 0; p < parts; ++p)
        if (failed[p])
            compute(p);

    SearchOutcome whole = std::move(outcomes[0]);
    for (std::size_t p = 1; p < parts; ++p) {
        SearchOutcome& outcome = outcomes[p];
        if (whole.firstReached == size)
            whole.firstReached = outcome.firstReached;
        whole.hits.append(outcome.hits.data(), outcome.hits.size());
    }
    return whole;
}

SearchPipeline::SearchPipeline(const SearchKernel& kernel_, std::vector<std::uint64_t> references_, SearchStop stop_,
                               bool contenders_, ReportLineWriter lines_)
    : kernel(kernel_), references(std::move(references_)), stop(stop_), contenders(contenders_)
{
    const std::uint64_t size = std::max<std::uint64_t>(1, kernel.Size());
    chunkSize = static_cast<std::size_t>(std::max<std::uint64_t>(1, SearchTuning::chunkWork / size));
    chunkCount = (references.size() + chunkSize - 1) / chunkSize;
    chunks.resize(chunkCount);
    if (!SearchTuning::plainWalk && kernel.Size() >= SearchTuning::orderedSize &&
        references.size() >= SearchTuning::orderedSearches)
        order = SearchOrder::For(kernel);

    const std::uint64_t searches = references.size();
    const std::uint64_t work = searches > UINT64_MAX / size ? UINT64_MAX : searches * size;
    if (work < SearchTuning::parallelWork || chunkCount < 2)
        return;
    // The run's own thread computes too, and takes the first chunk.
    const std::uint64_t wanted =
        std::max<std::uint64_t>(1, work / std::max<std::uint64_t>(1, SearchTuning::workPerWorker));
    const std::uint64_t count = std::min<std::uint64_t>({SearchTuning::Threads() - 1, wanted, chunkCount - 1});
    workers = std::make_unique<WorkAhead>(static_cast<unsigned>(count));
    if (workers->Workers() == 0) {
        workers.reset();
        return;
    }
    lines = std::move(lines_);
    // Enough chunks ahead to keep every worker busy, few enough to bound the
    // memory they hold; with lines written ahead, two to begin with, then as
    // many as their lines allow (AddAhead).
    window = 2 * workers->Workers() + 2;
    while (added < std::min(lines ? 2 : window, chunkCount))
        AddChunk();
}

// The workers go before the chunks they fill.
SearchPipeline::~SearchPipeline()
{
    workers.reset();
}

void SearchPipeline::AddChunk()
{
    const std::size_t chunk = added++;
    workers->Add([this, chunk] {
        try {
            Compute(chunk, chunks[chunk]);
        } catch (...) {
            // Out of memory, say: the run makes these searches itself.
            chunks[chunk] = std::vector<SearchOutcome>();
        }
    });
}

void SearchPipeline::AddAhead(std::size_t taken)
{
    // With lines written ahead, only as many chunks ahead as hold about
    // linesAhead bytes of them, by the chunks taken so far (two at least):
    // lines the run writes out soon after they were made are still near in
    // the caches, and the writing is the larger part of such a run.
    std::size_t ahead = window;
    if (lines) {
        std::size_t bytes = 0;
        for (const SearchOutcome& outcome : taking)
            bytes += outcome.lines.end - outcome.lines.start;
        linesPerChunk = linesPerChunk == 0 ? bytes : (3 * linesPerChunk + bytes) / 4;
        ahead = std::clamp<std::size_t>(SearchTuning::linesAhead / std::max<std::size_t>(1, linesPerChunk), 2,
                                        std::max<std::size_t>(2, window));
    }
    while (added < chunkCount && added <= taken + ahead)
        AddChunk();
}

void SearchPipeline::FillRequest(std::size_t k, SearchRequest& request) const
{
    const std::uint64_t reference = references[k];
    const double* distances = kernel.Distances(reference);
    request.statusQuo.assign(distances, distances + kernel.PartyCount());
    request.skip.assign(1, reference);
    request.contenders = contenders;
    request.stop = stop;
    request.reference = reference;
    request.start = 0;
    request.end = UINT64_MAX;
    request.order = order.get();
}

void SearchPipeline::Compute(std::size_t chunk, std::vector<SearchOutcome>& outcomes) const
{
    outcomes.clear();
    const std::size_t last = std::min(references.size(), (chunk + 1) * chunkSize);
    outcomes.reserve(last - std::min(last, chunk * chunkSize));
    // One request for every search of the thread, filled again for each: its
    // lists keep their storage. Nothing the search calls computes a chunk.
    thread_local SearchRequest request;
    for (std::size_t k = chunk * chunkSize; k < last; ++k) {
        FillRequest(k, request);
        outcomes.push_back(kernel.Search(request));
        // Lines for the report are written on the worker; the run only writes them out.
        if (lines)
            lines(outcomes.back().hits, outcomes.back().lines);
    }
}

SearchOutcome SearchPipeline::Take(std::size_t k)
{
    const std::size_t chunk = k / chunkSize;
    if (chunk != takingChunk) {
        takingChunk = chunk;
        if (workers) {
            // Chunks are taken in their order: the oldest job is this chunk's.
            workers->TakeOldest();
            taking = std::move(chunks[chunk]);
            chunks[chunk] = std::vector<SearchOutcome>();
            AddAhead(chunk);
        } else {
            Compute(chunk, taking);
        }
    }
    const std::size_t at = k - chunk * chunkSize;
    // A chunk that could not be finished (out of memory) is left to the run.
    if (at >= taking.size()) {
        SearchRequest request;
        FillRequest(k, request);
        return kernel.Search(request);
    }
    return std::move(taking[at]);
}
