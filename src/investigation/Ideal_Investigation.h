// The investigation of every active party's ideal point.
#pragma once

#include "investigation/Investigation.h"

// Computes the Dorvak of each active party's own cabinet (every portfolio to
// that party, whose point is its ideal point), heaviest party first, and
// reports how many were empty. Its verdicts keep every point.
class Ideal_Investigation : public Investigation {
  public:
    using Ideal_Results = Results;

    Ideal_Investigation(Legislature* legislature, bool showProgress, bool interactive);

    bool Run() override;
    bool Report() override;

  protected:
    Ideal_Investigation(Legislature* legislature, bool showProgress, bool interactive, VerdictKind verdicts);
};
