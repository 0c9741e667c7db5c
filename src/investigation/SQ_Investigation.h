// The investigation of one status-quo cabinet.
#pragma once

#include "investigation/Investigation.h"

// Computes the Dorvak of the cabinet the user names, refusing one that the
// legislature excludes, and announces each majority-preferred cabinet to the
// views as the search finds it.
class SQ_Investigation : public Investigation {
  public:
    class SQ_Results : public Investigation::Results {
      public:
        explicit SQ_Results(Legislature* legislature) : Results(legislature, true) {}
        ~SQ_Results() override;
    };

    // statusQuo is not owned: the caller keeps it alive until the investigation goes.
    SQ_Investigation(Cabinet* statusQuo, Legislature* legislature, bool showProgress, bool interactive);
    ~SQ_Investigation() override;

    bool Run() override;
    bool Report() override;
    int FinishDorvak(Dorvak* dorvak) override;
    // Announces the cabinet's point with vnDvkPoint and keeps it.
    int ClassifyPoint(DvkPoint* point) override;

    Cabinet* statusQuo;
};
