// The percentage gauge of the simulation and the batch, and their update schedules.
#include "simulation/ProgressDialog.h"

namespace {

int Percent(double share)
{
    const double value = share * 100.0;
    // The negated test also sends NaN to 0, so the cast below only sees values above 0 and under
    // 100.
    if (!(value > 0.0))
        return 0;
    if (value >= 100.0)
        return 100;
    return static_cast<int>(value);
}

} // namespace

ProgressDialog::ProgressDialog(bool* cancelFlag_) : cancelFlag(cancelFlag_) {}

ProgressDialog::~ProgressDialog() = default;

std::string ProgressDialog::GaugeText() const
{
    return std::to_string(percent) + "%";
}

bool ProgressDialog::Create()
{
    percent = 0;
    shown = 0;
    window = CurrentServices().OpenModeless(*this);
    // Opening shows the window with the gauge at 0 before the loop starts.
    return window != nullptr;
}

void ProgressDialog::SetPercent(int value)
{
    // The value is kept even when no display is due, so ShowLatest can still show it after the
    // loop.
    percent = value < 0 ? 0 : (value > 100 ? 100 : value);
    if (pace.Due())
        Display();
}

void ProgressDialog::ShowLatest()
{
    if (percent != shown)
        Display();
}

void ProgressDialog::Display()
{
    shown = percent;
    // A false answer from the update counts as Cancel: the flag is set and the window released,
    // after which later displays skip this call.
    if (window && !UpdateModeless(*window))
        CmCancel();
}

void ProgressDialog::CmCancel()
{
    if (cancelFlag)
        *cancelFlag = true;
    window.reset();
}

bool SimulationUpdatesGauge(std::uint64_t i, std::uint64_t caseCount)
{
    if (i < 100)
        return true;
    // Whole division: 250 cases give step 2, so cases 100, 102, 104 and so on update. Below 100
    // cases the step is 0, which must not reach the modulo.
    const std::uint64_t step = caseCount / 100;
    return step != 0 && i % step == 0;
}

int SimulationPercent(std::uint64_t i, std::uint64_t caseCount)
{
    // With i counted from 0, the last of 200 cases gives 199/200, shown as 99.
    return caseCount == 0 ? 0 : Percent(static_cast<double>(i) / static_cast<double>(caseCount));
}

bool BatchUpdatesGauge(std::int64_t casesDone, std::int64_t caseCount)
{
    if (caseCount < 100)
        return true;
    return casesDone % (caseCount / 100) == 0;
}

int BatchPercent(std::int64_t casesDone, std::int64_t caseCount)
{
    // An empty batch counts as complete, which also avoids dividing by zero.
    return caseCount <= 0 ? 100 : Percent(static_cast<double>(casesDone) / static_cast<double>(caseCount));
}
