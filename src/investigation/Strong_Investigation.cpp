// The strong-party investigation: one search per party's own cabinet, the verdicts and the summary.
#include "investigation/Strong_Investigation.h"

#include "common/Messages.h"

// Tests the parties in turn, taking as status quo the cabinet in which the party holds every
// portfolio and searching for cabinets preferred to it. The field testedParty links Run and the
// verdicts: Run sets it before a search, a verdict clears it at the first cabinet that leaves the
// party out, and Run reads it afterwards, null meaning the party is not strong. Parties that pass
// go to RecordStrong, and Report sums up the counts.
Strong_Investigation::Strong_Investigation(Legislature* legislature_, bool showProgress_, bool interactive_)
    : Strong_Investigation(legislature_, showProgress_, interactive_, VerdictKind::JudgeEachPointAlone)
{
}

Strong_Investigation::Strong_Investigation(Legislature* legislature_, bool showProgress_, bool interactive_,
                                           VerdictKind verdicts_)
    : Investigation(legislature_, showProgress_, interactive_, verdicts_)
{
    results = std::make_unique<Strong_Results>(legislature_, true);
}

bool Strong_Investigation::Run()
{
    Notify(vnStrongStart);
    // Once a party has failed, verdicts that judge each point alone drop every
    // later cabinet of the search unseen.
    const SearchPlan plan = PlanSearches([](const SearchKernel& kernel) { return kernel.UnexcludedOwnCabinets(); },
                                         VerdictsStandAlone() ? SearchStop::TestedPartyFails : SearchStop::None);
    Cabinet working;
    // One Dorvak for every party's search: its storage is kept.
    Dorvak dorvak(working);
    for (Party* party : parties) {
        testedParty = party;
        // Overwrites every portfolio, so nothing of the previous party's cabinet is left in it.
        for (const auto& entry : portfolios)
            working[entry.second] = party;
        // A party whose own cabinet is excluded is passed over without a search and is not counted
        // as strong.
        if (IsExcluded(working))
            continue;
        if (progress)
            progress->ShowStatusQuo(working);
        dorvak.Reset(working);
        // The search walks the whole lattice even once the party has failed.
        if (FindCabinetDorvak(working, &dorvak) != 0)
            return false;
        if (!testedParty)
            continue;
        if (interactive && !RecordDorvak(dorvak))
            return false;
        // If no cabinet was preferred, nothing could clear testedParty, so a party with an empty
        // Dorvak gets here as well and is listed as very strong.
        RecordStrong(party, dorvak.empty());
    }
    return true;
}

bool Strong_Investigation::Report()
{
    if (!interactive || !results)
        return false;
    const Strong_Results& counts = StrongResults();
    const std::string title = "Found " + std::to_string(counts.strongCount) + " strong parties.";
    std::string text;
    if (counts.strongCount > 0)
        text = "Of these " + std::to_string(counts.emptyCount) + " empty, " + std::to_string(counts.nonEmptyCount) +
               " non-empty " + DorvakNoun(true);
    return ShowSummary(title, text);
}

int Strong_Investigation::ClassifyPoint(DvkPoint* point)
{
    // One portfolio is enough: with B tested, holders A, B, A keep the cabinet, while A, A, C
    // clear testedParty. The null test stops a failed party from matching a portfolio without a
    // holder.
    for (const auto& entry : *point)
        if (testedParty && entry.second == testedParty)
            return 0;
    testedParty = nullptr;
    return 1;
}

int Strong_Investigation::CompactVerdict(const PointLattice& lattice, const SearchHit& hit)
{
    // A bit of -1 stands for a party that has already failed. With bit 2, holders 0101 shift to 1
    // and the cabinet is kept; holders 0011 shift to 0 and it is dropped.
    const int bit = testedParty ? lattice.BitOf(testedParty) : -1;
    if (bit >= 0 && ((lattice.HoldersAt(hit.index) >> bit) & 1) != 0)
        return 0;
    testedParty = nullptr;
    return 1;
}

void Strong_Investigation::RecordStrong(Party* party, bool emptyDorvak)
{
    Strong_Results& counts = StrongResults();
    ++counts.strongCount;
    counts.strongParties.push_back(party);
    if (emptyDorvak)
        counts.veryStrongParties.push_back(party);
    {
        // The ideal point lives only for the notification and is gone before the box opens.
        const nPoint idealPoint(dimensions, party);
        Notify(emptyDorvak ? vnStrongPointEmptyDorvak : vnStrongPoint, NotifyArg(&idealPoint));
    }
    if (interactive)
        ShowMessage("Party " + QuotedForBox(party->Name()) + " is a strong party" +
                        (emptyDorvak ? " and has an empty " : " and has a non-empty ") + "dorvak.",
                    "Strong Search");
}
