// The modeless percentage gauge with Cancel that the simulation and the batch show while they run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/FramePace.h"
#include "platform/Services.h"

// The plain data of the "Progress" window: the label "Percent Complete", a gauge
// from 0 to 100 titled "<value>%" and a Cancel button. The loop that shows it
// sets the percentage at the moments of its own schedule; a setting is shown,
// and waiting events let through, when a display is due (at most once a frame,
// FramePace) and at the end of the loop, and only then can a Cancel click take
// effect. Cancel sets the loop's flag and closes the window; the loop tests the
// flag and ends.
class ProgressDialog : public DialogRequest {
  public:
    static constexpr const char* kCaption = "Progress";
    static constexpr const char* kLabel = "Percent Complete";
    static constexpr const char* kCancelLabel = "Cancel";

    // The flag is the caller's: set false before, owned for the dialog's life.
    explicit ProgressDialog(bool* cancelFlag);
    ~ProgressDialog() override;

    const char* Kind() const override { return "Progress"; }
    // The gauge's title, such as "37%".
    std::string Describe() const override { return GaugeText(); }
    std::string GaugeText() const;

    // Shows the window, modeless, with the gauge at 0; false when no window
    // could be made.
    bool Create();
    // Sets the gauge (held to 0..100); shows it and lets waiting events through
    // when a display is due.
    void SetPercent(int value);
    // The end of the loop: the last setting is shown if it has not been.
    void ShowLatest();
    // The Cancel button: sets the flag and closes the window; the object stays.
    void CmCancel();

    bool IsOpen() const { return window != nullptr; }

    bool* cancelFlag;
    int percent = 0;

  private:
    void Display();

    std::unique_ptr<ModelessDialog> window;
    FramePace pace;
    int shown = 0;
};

// Whether the simulation sets the gauge after its case i (counted from 0) of
// caseCount: after each of the first 100 cases, then after every
// (caseCount / 100)-th.
bool SimulationUpdatesGauge(std::uint64_t i, std::uint64_t caseCount);
// The percentage it then shows: the share of cases before case i, truncated.
int SimulationPercent(std::uint64_t i, std::uint64_t caseCount);

// Whether the batch sets the gauge once casesDone cases are done: after every
// case when caseCount is below 100, else after every (caseCount / 100)-th.
bool BatchUpdatesGauge(std::int64_t casesDone, std::int64_t caseCount);
// The percentage it then shows: the share of cases done, truncated, 0..100.
int BatchPercent(std::int64_t casesDone, std::int64_t caseCount);
