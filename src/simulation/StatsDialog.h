// The modal dialog "Summary Statistics" that lists a run's statistics.
#pragma once

#include <string>
#include <vector>

#include "platform/Services.h"
#include "simulation/SummaryStatistics.h"

// The plain data of the dialog: the listing, one line per item of its list box,
// in a fixed-pitch font with TABs at the default stops, and an OK button. It
// reads the maps once, when it is made, and changes nothing.
class StatsDialog : public DialogRequest {
  public:
    static constexpr const char* kCaption = "Summary Statistics";

    StatsDialog(std::uint64_t caseCount, const SummaryStatistics& statistics);

    const char* Kind() const override { return "SummaryStatistics"; }
    // The number of lines.
    std::string Describe() const override;

    // Runs the dialog modally; the answer does not matter.
    void Execute();

    std::vector<std::string> lines;
};
