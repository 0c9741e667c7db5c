// The data and OK rules of the legislature dialog "Edit Legislature Data".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Services.h"

class Legislature;

// Built on one legislature as the dialog's set-up does. The widget shows the
// texts, calls LeaveSeats, LeaveFraction and LeaveConstant when those fields lose
// the focus and CanClose on OK: it closes with AnswerOk only when CanClose answered
// true. "Edit Default Simulation Equations" is the widget's own (the simulation's
// equation dialog on the same legislature).
class EditLegRequest : public DialogRequest {
  public:
    explicit EditLegRequest(Legislature* legislature);

    const char* Kind() const override { return "EditLegislature"; }
    // seats=.. fraction=.. constant=.. threshold=.. min=.. max=.. metric=.. master=0|1
    std::string Describe() const override;

    // Shows the working values and the stored name, mark and range again.
    void Refresh();
    // The lost-focus rules: a number that differs is taken as the working value,
    // refused on a master legislature; a text that is not a number is refused and
    // answers false, the text left for the user to mend.
    bool LeaveSeats();
    bool LeaveFraction();
    bool LeaveConstant();
    // The OK rules: refusals keep the dialog open (false); otherwise writes what
    // changed and answers true.
    bool CanClose();

    Legislature* legislature;

    // What the controls show.
    std::string nameText;
    bool masterChecked = false;
    std::string seatsText;
    std::string thresholdText;
    std::string formulaSeatsText;
    std::string fractionText;
    std::string constantText;
    std::string rangeMinText;
    std::string rangeMaxText;
    // "2" to "10"; the selection is the stored metric exactly, -1 when it is none of them.
    std::vector<std::string> metricItems;
    int metricIndex = -1;

    // Values accepted so far.
    std::int32_t workingSeats = 0;
    double workingFraction = 0.5;
    std::int32_t workingConstant = 1;
    std::int64_t threshold = 0;
};

// The refusal texts of the dialog.
inline const char* const kMasterLegislatureRefusal = "Cannot modify master legislature.";
inline const char* const kSeatTotalRefusal = "Seat total out of range.";
inline const char* const kRangeRefusal = "Max must be greater than Min.";
// Positions are fractions of the range, so its width must be a number too.
inline const char* const kRangeWidthRefusal = "The policy range is too wide.";
