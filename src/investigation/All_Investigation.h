// The investigation of every lattice point.
#pragma once

#include "investigation/Investigation.h"

// Computes the Dorvak of every lattice cabinet that the legislature does not
// exclude, in lattice order, and reports how many were empty. Its verdicts
// keep every point.
class All_Investigation : public Investigation {
  public:
    using All_Results = Results;

    All_Investigation(Legislature* legislature, bool showProgress, bool interactive);

    bool Run() override;
    bool Report() override;

  protected:
    All_Investigation(Legislature* legislature, bool showProgress, bool interactive, VerdictKind verdicts);
};
