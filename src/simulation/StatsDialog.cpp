// The "Summary Statistics" dialog's data.
#include "simulation/StatsDialog.h"

StatsDialog::StatsDialog(std::uint64_t caseCount, const SummaryStatistics& statistics)
    : lines(StatisticsListing(caseCount, statistics))
{
}

std::string StatsDialog::Describe() const
{
    return std::to_string(lines.size()) + " lines";
}

void StatsDialog::Execute()
{
    // The dialog hands itself over as the request, so the services current at the time of this
    // call show it.
    CurrentServices().RunDialog(*this);
}
