// The searches of an investigation: the kernel made again when its inputs change, and planned searches.
#include "investigation/search/DorvakSearch.h"

#include <algorithm>
#include <bit>

#include "investigation/search/SearchPipeline.h"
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

DorvakSearch::DorvakSearch()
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

const SearchKernel* DorvakSearch::Kernel(const SearchKernel::Source& source)
{
    // Inside a run only the investigation's own code runs between two searches,
    // and it changes none of the inputs, unless control went out of the core:
    // then they are read again.
    if (running && gatherCurrent && kernel) {
        if (OutsideCalls() == gatheredAt)
            return kernel.get();
        // Control left the core: everything is read again, where it was found
        // when nothing was moved.
        if (SearchKernel::Unchanged(source, gathered, layout)) {
            gatheredAt = OutsideCalls();
            return kernel.get();
        }
    }
    gatherCurrent = false;
    if (!SearchKernel::Gather(source, gathered, &layout)) {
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

const SearchKernel* DorvakSearch::Begin(const SearchKernel::Source& source)
{
    // A preference, which only code outside the core changes: inside a run it
    // is read again once control has been out.
    if (!running || !contendersCurrent || OutsideCalls() != contendersAt) {
        contenders = ContenderSetsOnly();
        contendersCurrent = true;
        contendersAt = OutsideCalls();
    }
    return Kernel(source);
}

void DorvakSearch::Plan(const SearchKernel& prepared, std::vector<std::uint64_t> references, SearchStop stop,
                        ReportLineWriter lines)
{
    EndPlanned();
    if (references.empty())
        return;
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

SearchRequest DorvakSearch::RequestFor(const SearchKernel& prepared,
                                       const std::map<Party*, double, BySerial>& statusQuo,
                                       const cabinetSet* alsoSkip) const
{
    SearchRequest request;
    request.statusQuo.resize(static_cast<std::size_t>(prepared.PartyCount()));
    for (int i = 0; i < prepared.PartyCount(); ++i) {
        const auto distance = statusQuo.find(prepared.PartyAt(i));
        request.statusQuo[static_cast<std::size_t>(i)] = distance == statusQuo.end() ? 0.0 : distance->second;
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
