// The status-quo investigation: the refusals, the one Dorvak with its announcements, and the summary.
#include "investigation/SQ_Investigation.h"

#include "common/Messages.h"

// Run turns away a null or excluded cabinet before it searches, then looks for the cabinets
// preferred to the given one, with that cabinet's own point as the reference. ClassifyPoint
// announces finds while the search is under way, and Report shows the result afterwards. A false
// from Run means the investigation was refused or cut short.
SQ_Investigation::SQ_Investigation(Cabinet* statusQuo_, Legislature* legislature_, bool showProgress_,
                                   bool interactive_)
    : Investigation(legislature_, showProgress_, interactive_, VerdictKind::AskEveryPoint), statusQuo(statusQuo_)
{
    results = std::make_unique<SQ_Results>(legislature_, true);
}

bool SQ_Investigation::Run()
{
    if (!statusQuo)
        return false;
    // Refused in every run, tracking included: the box comes at each recalculation.
    if (CabinetInSet(*statusQuo, legislature->excludedCabinets)) {
        ShowMessage("Cabinet " + CabinetText(*statusQuo) + " is in the exclusion list for this legislature.",
                    "Investigation aborted");
        return false;
    }
    if (statusQuo->ContainsPartySet(legislature->excludedPartySets)) {
        ShowMessage("Cabinet " + CabinetText(*statusQuo) +
                        " contains a Party combination which is excluded for this legislature.",
                    "Investigation aborted");
        return false;
    }
    if (progress)
        progress->ShowStatusQuo(*statusQuo);
    // The status quo must not turn up among the cabinets compared with it, so it is the one entry
    // to skip.
    cabinetSet skip;
    skip.insert(*statusQuo);
    Dorvak dorvak(*statusQuo);
    Notify(vnDvkStart);
    int code = 0;
    {
        // The reference point is needed only during the search; the block ends its life before the
        // code is looked at.
        nPoint reference(dimensions, *statusQuo);
        code = FindDorvak(&reference, &skip, &dorvak);
    }
    if (code != 0)
        return false;
    if (interactive && !RecordDorvak(dorvak))
        return false;
    return true;
}

bool SQ_Investigation::Report()
{
    return ReportSinglePoint();
}

int SQ_Investigation::ClassifyPoint(DvkPoint* point)
{
    // A local point: its address holds good only until Notify returns.
    const nPoint position(dimensions, *point);
    Notify(vnDvkPoint, NotifyArg(&position));
    return 0;
}
