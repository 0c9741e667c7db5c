// The investigation of one status-quo cabinet.
#pragma once

#include "investigation/Investigation.h"

// Computes the Dorvak of the cabinet the user names, refusing one that the
// legislature excludes, and announces each majority-preferred cabinet to the
// views as the search finds it: its verdicts ask every point.
class SQ_Investigation : public Investigation {
  public:
    using SQ_Results = Results;

    // statusQuo is not owned: the caller keeps it alive until the investigation goes.
    SQ_Investigation(Cabinet* statusQuo, Legislature* legislature, bool showProgress, bool interactive);

    bool Run() override;
    bool Report() override;
    // Announces the cabinet's point with vnDvkPoint and keeps it.
    int ClassifyPoint(DvkPoint* point) override;

    Cabinet* statusQuo;
};
