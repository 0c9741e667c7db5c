// The ideal-points investigation: one Dorvak per active party's own cabinet, and its summary.
#include "investigation/Ideal_Investigation.h"

#include <typeinfo>

Ideal_Investigation::Ideal_Results::~Ideal_Results() = default;

Ideal_Investigation::Ideal_Investigation(Legislature* legislature_, bool showProgress_, bool interactive_)
    : Investigation(legislature_, showProgress_, interactive_)
{
    results = std::make_unique<Ideal_Results>(legislature_);
}

Ideal_Investigation::~Ideal_Investigation()
{
    results.reset();
}

bool Ideal_Investigation::Run()
{
    // Plans the searches ahead of the loop that makes them, leaving out excluded cabinets as the
    // loop does. No verdict here ends a search early, hence None.
    const SearchPlan plan =
        PlanSearches([](const SearchKernel& kernel) { return kernel.UnexcludedOwnCabinets(); }, SearchStop::None);
    for (Party* party : parties) {
        Cabinet working;
        for (const auto& entry : portfolios)
            working[entry.second] = party;
        // A skipped cabinet gets no search and does not end the run.
        if (IsExcluded(working))
            continue;
        if (progress)
            progress->ShowStatusQuo(working);
        Dorvak dorvak(working);
        // FinishDorvak accepts every Dorvak, empty or not, so any code but 0 ends the run as
        // failed.
        if (FindCabinetDorvak(working, &dorvak) != 0)
            return false;
        if (interactive && !RecordDorvak(dorvak))
            return false;
    }
    return true;
}

bool Ideal_Investigation::Report()
{
    if (!interactive || !results)
        return false;
    // With 2 empty and 3 non-empty Dorvaks, the title says 5.
    const std::string title =
        "Investigated  all " + std::to_string(results->emptyCount + results->nonEmptyCount) + " ideal points.";
    const std::string text = "Found " + std::to_string(results->emptyCount) + " empty, " +
                             std::to_string(results->nonEmptyCount) + " non-empty " + DorvakNoun(true);
    return ShowSummary(title, text);
}

int Ideal_Investigation::FinishDorvak(Dorvak*)
{
    return 0;
}

int Ideal_Investigation::ClassifyPoint(DvkPoint*)
{
    return 0;
}

int Ideal_Investigation::CompactVerdict(const PointLattice&, const SearchHit&)
{
    // The exact class answers 0, as its ClassifyPoint would; a subclass may override that method,
    // so its points are still put to it.
    return IsExactly<Ideal_Investigation>() ? 0 : kAskClassifyPoint;
}

bool Ideal_Investigation::KeepsEveryPoint() const
{
    // Must stay in step with CompactVerdict: true for a subclass would bypass its own
    // ClassifyPoint.
    return IsExactly<Ideal_Investigation>();
}
