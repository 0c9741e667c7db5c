// The all-lattice-points investigation: one Dorvak per lattice cabinet, and its summary.
#include "investigation/All_Investigation.h"

All_Investigation::All_Investigation(Legislature* legislature_, bool showProgress_, bool interactive_)
    : All_Investigation(legislature_, showProgress_, interactive_, VerdictKind::KeepEveryPoint)
{
}

// Lets a derived class choose its verdicts; the public constructor comes through here with
// KeepEveryPoint.
All_Investigation::All_Investigation(Legislature* legislature_, bool showProgress_, bool interactive_,
                                     VerdictKind verdicts_)
    : Investigation(legislature_, showProgress_, interactive_, verdicts_)
{
    // True even for a silent run, where the DDM investigation passes its interactive flag instead.
    results = std::make_unique<All_Results>(legislature_, true);
}

bool All_Investigation::Run()
{
    // Every lattice point that is not passed over, in lattice order.
    bool first = true;
    // The first function names the points to search, the second steps working from one to the
    // next.
    return RecordEachCabinet([](const SearchKernel& kernel) { return kernel.Unexcluded(); },
                             [this, &first](Cabinet& working) {
                                 // The first call must set the starting cabinet without advancing,
                                 // or the first lattice point would be skipped. The flag lives in
                                 // Run, so it keeps its value between calls.
                                 if (!first)
                                     return NextCabinet(&working, working.begin(), &parties);
                                 first = false;
                                 working = FirstLatticeCabinet();
                                 return true;
                             });
}

bool All_Investigation::Report()
{
    return ReportEvery("lattice points");
}
