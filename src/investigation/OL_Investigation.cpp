// The off-lattice-point investigation: the one Dorvak of a point, its announcements and the summary.
#include "investigation/OL_Investigation.h"

OL_Investigation::OL_Investigation(nPoint* point_, Legislature* legislature_, bool showProgress_, bool interactive_)
    : Investigation(legislature_, showProgress_, interactive_, VerdictKind::AskEveryPoint), point(point_)
{
    results = std::make_unique<OL_Results>(legislature_, true);
}

bool OL_Investigation::Run()
{
    if (!point)
        return false;
    // The point is no cabinet: nothing is skipped for it, and a cabinet at its
    // very place stays out only because no party strictly prefers it.
    cabinetSet none;
    DimDorvak dorvak(Cabinet(), legislature, point);
    Notify(vnDvkStart);
    if (FindDorvak(point, &none, &dorvak) != 0)
        return false;
    if (interactive && !RecordDorvak(dorvak))
        return false;
    return true;
}

bool OL_Investigation::Report()
{
    return ReportSinglePoint();
}

int OL_Investigation::ClassifyPoint(DvkPoint* candidate)
{
    const nPoint position(dimensions, *candidate);
    Notify(vnDvkPoint, NotifyArg(&position));
    return 0;
}
