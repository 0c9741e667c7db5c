// The ideal-points investigation: one Dorvak per active party's own cabinet, and its summary.
#include "investigation/Ideal_Investigation.h"

// Runs one search per party, each from a reference cabinet that gives every portfolio to that
// party. RecordEachCabinet drives the loop, and Run hands it two lambdas: one asks the kernel for
// the reference cabinets, the other fills in the next cabinet until the parties run out.
Ideal_Investigation::Ideal_Investigation(Legislature* legislature_, bool showProgress_, bool interactive_)
    : Ideal_Investigation(legislature_, showProgress_, interactive_, VerdictKind::KeepEveryPoint)
{
}

Ideal_Investigation::Ideal_Investigation(Legislature* legislature_, bool showProgress_, bool interactive_,
                                         VerdictKind verdicts_)
    : Investigation(legislature_, showProgress_, interactive_, verdicts_)
{
    results = std::make_unique<Ideal_Results>(legislature_, true);
}

bool Ideal_Investigation::Run()
{
    // Held outside the lambda and captured by reference, so each call resumes where the last
    // stopped. With parties A and B, the first call gives all to A, the second all to B, the third
    // returns false.
    auto party = parties.begin();
    return RecordEachCabinet([](const SearchKernel& kernel) { return kernel.UnexcludedOwnCabinets(); },
                             [this, &party](Cabinet& working) {
                                 if (party == parties.end())
                                     return false;
                                 working.clear();
                                 for (const auto& entry : portfolios)
                                     working[entry.second] = *party;
                                 ++party;
                                 return true;
                             });
}

bool Ideal_Investigation::Report()
{
    return ReportEvery("ideal points");
}
