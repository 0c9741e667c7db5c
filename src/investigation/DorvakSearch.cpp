// The search machinery: the kernel made again when its inputs change, planned searches, and the replay.
#include "investigation/DorvakSearch.h"

#include <algorithm>
#include <bit>

#include "common/Messages.h"
#include "investigation/Investigation.h"
#include "investigation/SearchPipeline.h"
#include "model/nPoint.h"
#include "platform/Services.h"
#include "settings/Preferences.h"

namespace {

// A flag of a section: the whole text "true".
bool Flag(const Preferences* section, const std::string& key)
{
    if (!section)
        return false;
    const auto value = section->find(key);
    return value != section->end() && value->second == "true";
}

bool ContenderSetsOnly()
{
    // Read before many searches: the keys are made once.
    static const std::string sectionKey = "Investigations";
    static const std::string flagKey = "ContenderSetsOnly";
    const prefMap& store = *prefMap::Instance();
    const auto section = store.find(sectionKey);
    return section != store.end() && Flag(&section->second, flagKey);
}

// The lists the last search object of this thread gathered into: the next
// one, most often an investigation of the same batch case, gathers into their
// storage instead of allocating every list again.
struct SpareGather {
    SearchKernel::Inputs inputs;
    SearchKernel::Layout layout;
    bool held = false;
};
thread_local SpareGather spareGather;

} // namespace

DorvakSearch::DorvakSearch(Investigation& owner_) : owner(owner_)
{
    // What a gather left is never read: the first search gathers again.
    if (spareGather.held) {
        gathered = std::move(spareGather.inputs);
        layout = std::move(spareGather.layout);
        spareGather.held = false;
    }
}

DorvakSearch::~DorvakSearch()
{
    spareGather.inputs = std::move(gathered);
    spareGather.layout = std::move(layout);
    spareGather.held = true;
}

SearchRequest DorvakSearch::TakeRequest()
{
    SearchRequest request;
    request.statusQuo = std::move(spareRequest.statusQuo);
    request.statusQuo.clear();
    request.skip = std::move(spareRequest.skip);
    request.skip.clear();
    return request;
}

void DorvakSearch::GiveBack(SearchRequest&& request)
{
    spareRequest.statusQuo = std::move(request.statusQuo);
    spareRequest.skip = std::move(request.skip);
}

void DorvakSearch::Forget()
{
    gatherCurrent = false;
    contendersCurrent = false;
}

const SearchKernel* DorvakSearch::Kernel()
{
    // Inside a run only the investigation's own code runs between two searches,
    // and it changes none of the inputs, unless control went out of the core:
    // then they are read again.
    if (running && gatherCurrent && kernel) {
        if (OutsideCalls() == gatheredAt)
            return kernel.get();
        // Control left the core: everything is read again, where it was found
        // when nothing was moved.
        if (SearchKernel::Unchanged(owner.SearchSource(), gathered, layout)) {
            gatheredAt = OutsideCalls();
            return kernel.get();
        }
    }
    gatherCurrent = false;
    if (!SearchKernel::Gather(owner.SearchSource(), gathered, &layout)) {
        EndPlanned();
        kernel.reset();
        return nullptr;
    }
    if (!kernel || !(kernel->GetInputs() == gathered)) {
        // The workers read the kernel: they stop before it goes.
        EndPlanned();
        kernel = SearchKernel::For(gathered);
    }
    gatherCurrent = true;
    gatheredAt = OutsideCalls();
    return kernel.get();
}

const SearchKernel* DorvakSearch::Begin()
{
    // A preference, which only code outside the core changes: inside a run it
    // is read again once control has been out.
    if (!running || !contendersCurrent || OutsideCalls() != contendersAt) {
        contenders = ContenderSetsOnly();
        contendersCurrent = true;
        contendersAt = OutsideCalls();
    }
    return Kernel();
}

void DorvakSearch::Plan(const SearchKernel& prepared, std::vector<std::uint64_t> references, SearchStop stop)
{
    EndPlanned();
    if (references.empty())
        return;
    // A walk may end early where its verdicts say nothing more can be seen: a
    // progress display is shown only the last cabinet of a search, which needs
    // no walk. Where every point is kept and written as it came, the workers
    // write the report's lines too; those the report cannot use are simply
    // made again.
    std::shared_ptr<const ReportPieces> lines;
    if (stop == SearchStop::None && owner.interactive && owner.results && owner.KeepsEveryPoint())
        lines = owner.results->PiecesAhead(*prepared.Lattice());
    pipeline =
        std::make_unique<SearchPipeline>(prepared, std::move(references), stop, ContenderSetsOnly(), std::move(lines));
    plannedNext = 0;
}

void DorvakSearch::EndPlanned()
{
    pipeline.reset();
    plannedNext = 0;
}

const nPoint& DorvakSearch::PointOf(const SearchKernel& prepared, std::uint64_t index)
{
    const SearchKernel::Inputs& inputs = prepared.GetInputs();
    int digits[64];
    prepared.Lattice()->Digits(index, digits);
    const std::size_t dimensions = inputs.dimensions.size();
    const auto locusAt = [&](std::size_t d) {
        // The holder of the dimension's portfolio, and its locus there.
        return layout.positionLoci[static_cast<std::size_t>(digits[inputs.holder[d]]) * dimensions + d];
    };
    bool defaults = false;
    for (std::size_t d = 0; d < dimensions && !defaults; ++d)
        defaults = !locusAt(d);
    // The entries stay those of the last point, for the same dimensions; only
    // their loci change. A point with a default locus is made whole.
    if (!shown || defaults || shownDimensions != inputs.dimensions) {
        if (shown)
            shown->Release();
        else
            shown = std::make_unique<nPoint>();
        for (std::size_t d = 0; d < dimensions; ++d) {
            if (Locus* locus = locusAt(d))
                shown->Entry(inputs.dimensions[d]) = locus;
            else
                shown->SetOwnLocus(inputs.dimensions[d], kDefaultPosition, kDefaultSalience);
        }
        if (defaults)
            shownDimensions.clear();
        else
            shownDimensions = inputs.dimensions;
        shownAt.clear();
        for (const auto& entry : *shown)
            shownAt.push_back(
                static_cast<std::size_t>(std::find(inputs.dimensions.begin(), inputs.dimensions.end(), entry.first) -
                                         inputs.dimensions.begin()));
        return *shown;
    }
    std::size_t k = 0;
    for (auto& entry : *shown)
        entry.second = locusAt(shownAt[k++]);
    return *shown;
}

SearchRequest DorvakSearch::RequestFor(const SearchKernel& prepared, const cabinetSet* alsoSkip) const
{
    SearchRequest request;
    request.statusQuo.resize(static_cast<std::size_t>(prepared.PartyCount()));
    for (int i = 0; i < prepared.PartyCount(); ++i) {
        const auto distance = owner.statusQuoDistance.find(prepared.PartyAt(i));
        request.statusQuo[static_cast<std::size_t>(i)] =
            distance == owner.statusQuoDistance.end() ? 0.0 : distance->second;
    }
    request.skip = prepared.SkipIndices(alsoSkip);
    return request;
}

SearchOutcome DorvakSearch::Compute(const SearchKernel& prepared, SearchRequest& request)
{
    request.contenders = contenders;
    SearchOutcome outcome;
    if (!TakePlanned(prepared, request, outcome))
        outcome = SplitSearch(prepared, request);
    return outcome;
}

bool DorvakSearch::TakePlanned(const SearchKernel& prepared, const SearchRequest& request, SearchOutcome& outcome)
{
    if (!pipeline || plannedNext >= pipeline->Size())
        return false;
    // The planned outcome serves only the very search it was made for.
    const std::uint64_t reference = pipeline->Reference(plannedNext);
    if (request.skip.size() != 1 || request.skip.front() != reference || request.contenders != pipeline->Contenders())
        return false;
    const double* distances = prepared.Distances(reference);
    for (std::size_t i = 0; i < request.statusQuo.size(); ++i)
        if (std::bit_cast<std::uint64_t>(request.statusQuo[i]) != std::bit_cast<std::uint64_t>(distances[i]))
            return false;
    outcome = pipeline->Take(plannedNext++);
    return true;
}

int DorvakSearch::Replay(const SearchKernel& prepared, const SearchRequest& request, SearchOutcome& outcome,
                         Dorvak* result)
{
    // What the plain walk does with each candidate, on this thread and in its
    // order: ask the verdict on a preferred one, test Cancel; and, once every
    // candidate is judged, hand the progress display the last one compared.
    // Between the preferred cabinets nothing runs that could set the interrupt
    // flag, so the walk goes from one to the next.
    const std::uint64_t size = prepared.Size();
    const std::shared_ptr<const PointLattice>& lattice = prepared.Lattice();
    HitList& hits = outcome.hits;
    const auto stopped = [] {
        ShowMessage("Investigation Interrupted", "Interrupt");
        return 2;
    };
    // False when Cancel came with it; a search that compares nothing shows nothing.
    const auto showLast = [&] {
        if (!owner.progress)
            return true;
        const std::uint64_t last = prepared.LastCompared(request.skip);
        if (last == size)
            return true;
        owner.progress->ShowPretender(lattice, last);
        return !owner.interrupted;
    };
    // The verdicts keep every point without running any code: the points are the hits.
    if (!owner.interrupted && owner.KeepsEveryPoint()) {
        const bool fresh = result->empty();
        result->Append(lattice, hits);
        if (fresh && outcome.lines.pieces)
            result->TakeLines(std::move(outcome.lines));
        return showLast() ? owner.FinishDorvak(result) : stopped();
    }

    // False when the verdict stops the search.
    const auto classify = [&](std::size_t k) {
        const SearchHit& hit = hits[k];
        int verdict = owner.CompactVerdict(*lattice, hit);
        if (verdict == Investigation::kAskClassifyPoint) {
            // The verdict of the point's own form, which the Dorvak then keeps.
            DvkPoint point;
            lattice->FillPoint(hit, point);
            verdict = owner.ClassifyPoint(&point);
            if (verdict == 0)
                result->push_back(std::move(point));
        } else if (verdict == 0) {
            result->Append(lattice, &hit, 1);
        }
        return verdict != 2;
    };
    if (owner.interrupted) {
        // Set before this search: it stops after the first compared cabinet.
        const std::uint64_t candidate = prepared.NextCompared(0, request.skip);
        if (candidate == size)
            return owner.FinishDorvak(result);
        if (!hits.empty() && hits.front().index == candidate && !classify(0))
            return 2;
        return stopped();
    }
    for (std::size_t k = 0; k < hits.size(); ++k) {
        if (!classify(k))
            return 2;
        // A verdict that calls out (a view told of the point) may have let anything happen.
        if (owner.interrupted)
            return stopped();
    }
    return showLast() ? owner.FinishDorvak(result) : stopped();
}
