// The all-lattice-points investigation: one Dorvak per lattice cabinet, and its summary.
#include "investigation/All_Investigation.h"

#include <typeinfo>

// Visits the cabinets of the lattice one by one, searches for the Dorvak of each that is not
// excluded and, in an interactive run, records it. Report puts the counts held in results into a
// summary, so it belongs after Run.
All_Investigation::All_Results::~All_Results() = default;

All_Investigation::All_Investigation(Legislature* legislature_, bool showProgress_, bool interactive_)
    : Investigation(legislature_, showProgress_, interactive_)
{
    results = std::make_unique<All_Results>(legislature_);
}

All_Investigation::~All_Investigation()
{
    results.reset();
}

bool All_Investigation::Run()
{
    // Every lattice point that is not passed over below, in lattice order.
    const SearchPlan plan =
        PlanSearches([](const SearchKernel& kernel) { return kernel.Unexcluded(); }, SearchStop::None);
    Cabinet working = FirstLatticeCabinet();
    do {
        // In a do-while loop, continue goes to the condition, so NextCabinet still moves on from
        // an excluded cabinet.
        if (IsExcluded(working))
            continue;
        if (progress)
            progress->ShowStatusQuo(working);
        // The reference, skipped, is its own point: FindDorvak's search of it.
        Dorvak dorvak(working);
        // Any answer but zero ends the whole walk, and Run reports false.
        if (FindCabinetDorvak(working, &dorvak) != 0)
            return false;
        if (interactive && !RecordDorvak(dorvak))
            return false;
    } while (NextCabinet(&working, working.begin(), &parties));
    return true;
}

bool All_Investigation::Report()
{
    // Without interaction Run records nothing, so there is nothing to sum up.
    if (!interactive || !results)
        return false;
    const std::string title =
        "Investigated  all " + std::to_string(results->emptyCount + results->nonEmptyCount) + " lattice points.";
    const std::string text = "Found " + std::to_string(results->emptyCount) + " empty, " +
                             std::to_string(results->nonEmptyCount) + " non-empty " + DorvakNoun(true);
    return ShowSummary(title, text);
}

int All_Investigation::FinishDorvak(Dorvak*)
{
    return 0;
}

int All_Investigation::ClassifyPoint(DvkPoint*)
{
    return 0;
}

int All_Investigation::CompactVerdict(const PointLattice&, const SearchHit&)
{
    // A derived class may classify points in its own way, so the ready answer of zero, the same as
    // ClassifyPoint gives, holds for exactly this class; others are sent to their ClassifyPoint.
    return IsExactly<All_Investigation>() ? 0 : kAskClassifyPoint;
}

bool All_Investigation::KeepsEveryPoint() const
{
    return IsExactly<All_Investigation>();
}
