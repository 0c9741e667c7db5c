// The rules of the legislature dialog.
#include "model/EditLegRequest.h"

#include <cmath>
#include <limits>

#include "common/Messages.h"
#include "common/Numbers.h"
#include "model/Legislature.h"

namespace {

std::int32_t TruncateToLong(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::int64_t TruncateToWide(double value)
{
    if (std::isnan(value))
        return 0;
    // The bounds lie slightly inside 2^63, about 9.223e18, so whatever reaches the cast fits.
    if (value >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// A field must parse to its end: "0,6" is refused, never read as 0; a number
// beyond 32 bits is refused too, never held at the largest.
bool ReadWhole(const std::string& text, std::int32_t& value)
{
    std::int64_t whole = 0;
    if (ParseWholeIn(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), whole)) {
        value = static_cast<std::int32_t>(whole);
        return true;
    }
    ShowError(QuotedForBox(text) + " is not a whole number.");
    return false;
}

bool ReadReal(const std::string& text, double& value)
{
    if (ParseDouble(text, value))
        return true;
    ShowError(QuotedForBox(text) + " is not a number.");
    return false;
}

// The texts as Refresh last showed them, to tell typed fields from untouched ones.
struct Shown {
    std::string seats, fraction, constant, rangeMin, rangeMax;
};

Shown ShownTexts(const EditLegRequest& request)
{
    Shown shown;
    // These must be formatted just as Refresh does it, or an untouched field would seem typed
    // over.
    shown.seats = std::to_string(request.workingSeats);
    shown.fraction = FormatG(request.workingFraction);
    shown.constant = std::to_string(request.workingConstant);
    if (request.legislature) {
        shown.rangeMin = FormatG(request.legislature->rangeMin);
        shown.rangeMax = FormatG(request.legislature->rangeMax);
    }
    return shown;
}

// The common lost-focus rule; false when the text is not a number (the typed
// text stays for the user to mend).
template <class T, class Reader>
bool Leave(EditLegRequest& request, const std::string& text, const std::string& shown, T& working, Reader read)
{
    // An untouched text is not parsed, so a stored fraction with more digits than its text shows
    // is not shortened merely by leaving the field.
    if (!request.legislature || text == shown)
        return true;
    T value{};
    if (!read(text, value))
        return false;
    if (value != working) {
        if (request.legislature->IsMaster())
            ShowError(kMasterLegislatureRefusal);
        else
            working = value;
    }
    // Runs after a refusal too, putting the working value back in the field. text refers to that
    // same field, so it must not be read after this call.
    request.Refresh();
    return true;
}

} // namespace

EditLegRequest::EditLegRequest(Legislature* legislature_) : legislature(legislature_)
{
    for (int metric = 2; metric <= 10; ++metric)
        metricItems.push_back(std::to_string(metric));
    if (!legislature)
        return;
    workingSeats = legislature->totalSeats;
    workingFraction = legislature->thresholdFactor;
    // The dialog works with a whole constant: a stored 2.7 becomes 2 here, and CanClose truncates
    // the same way before it decides whether the constant changed.
    workingConstant = TruncateToLong(legislature->thresholdConstant);
    // The stored metric exactly; one the list does not hold selects nothing.
    metricIndex = legislature->metric >= 2 && legislature->metric <= 10 ? legislature->metric - 2 : -1;
    // Must follow the working values above, since the texts and the threshold are made from them.
    Refresh();
}

std::string EditLegRequest::Describe() const
{
    // An index outside the list, such as -1 for no selection, prints "-" and is never used to
    // index the items.
    return "seats=" + seatsText + " fraction=" + fractionText + " constant=" + constantText +
           " threshold=" + thresholdText + " min=" + rangeMinText + " max=" + rangeMaxText + " metric=" +
           (metricIndex >= 0 && metricIndex < static_cast<int>(metricItems.size())
                ? metricItems[static_cast<std::size_t>(metricIndex)]
                : std::string("-")) +
           " master=" + (masterChecked ? "1" : "0");
}

void EditLegRequest::Refresh()
{
    if (!legislature)
        return;
    nameText = legislature->Name();
    masterChecked = legislature->IsMaster();
    // The sum is made in double, so large seat totals cannot overflow an integer on the way. With
    // 101 seats, fraction 0.5 and constant 1 it is 51.5, shown as 51.
    threshold = TruncateToWide(workingSeats * workingFraction + workingConstant);
    seatsText = std::to_string(workingSeats);
    formulaSeatsText = seatsText;
    thresholdText = std::to_string(threshold);
    constantText = std::to_string(workingConstant);
    fractionText = FormatG(workingFraction);
    rangeMinText = FormatG(legislature->rangeMin);
    rangeMaxText = FormatG(legislature->rangeMax);
}

bool EditLegRequest::LeaveSeats()
{
    // The shown text is a temporary that lives until Leave returns, which is as long as Leave
    // refers to it.
    return Leave(*this, seatsText, ShownTexts(*this).seats, workingSeats, ReadWhole);
}

bool EditLegRequest::LeaveFraction()
{
    return Leave(*this, fractionText, ShownTexts(*this).fraction, workingFraction, ReadReal);
}

bool EditLegRequest::LeaveConstant()
{
    return Leave(*this, constantText, ShownTexts(*this).constant, workingConstant, ReadWhole);
}

namespace {

// Fields still being typed in (OK by the Enter key) are taken over first, all
// three read before any is applied, since applying one shows the others again;
// false when one is no number.
bool TakeTypedNumbers(EditLegRequest& request)
{
    const Shown typed = ShownTexts(request);
    std::int32_t seats = request.workingSeats;
    double fraction = request.workingFraction;
    std::int32_t constant = request.workingConstant;
    if ((request.seatsText != typed.seats && !ReadWhole(request.seatsText, seats)) ||
        (request.fractionText != typed.fraction && !ReadReal(request.fractionText, fraction)) ||
        (request.constantText != typed.constant && !ReadWhole(request.constantText, constant)))
        return false;
    if (seats != request.workingSeats || fraction != request.workingFraction || constant != request.workingConstant) {
        if (request.legislature->IsMaster()) {
            ShowError(kMasterLegislatureRefusal);
        } else {
            request.workingSeats = seats;
            request.workingFraction = fraction;
            request.workingConstant = constant;
        }
    }
    return true;
}

// The range as shown or typed over; false after its refusal.
bool ReadRange(const EditLegRequest& request, double& low, double& high)
{
    const Shown shown = ShownTexts(request);
    low = request.legislature->rangeMin;
    high = request.legislature->rangeMax;
    if (request.rangeMinText != shown.rangeMin && !ReadReal(request.rangeMinText, low))
        return false;
    if (request.rangeMaxText != shown.rangeMax && !ReadReal(request.rangeMaxText, high))
        return false;
    if (!(high > low)) {
        ShowError(kRangeRefusal);
        return false;
    }
    if (!std::isfinite(high - low)) {
        ShowError(kRangeWidthRefusal);
        return false;
    }
    return true;
}

} // namespace

bool EditLegRequest::CanClose()
{
    if (!legislature)
        return true;
    Legislature& leg = *legislature;
    const bool wantMaster = masterChecked;
    if (!TakeTypedNumbers(*this))
        return false;
    if (workingSeats < 0) {
        ShowError(kSeatTotalRefusal);
        return false;
    }
    double low = 0.0;
    double high = 0.0;
    if (!ReadRange(*this, low, high))
        return false;
    const std::int32_t metric =
        metricIndex >= 0 && metricIndex < static_cast<int>(metricItems.size()) ? 2 + metricIndex : leg.metric;
    // A shown constant that was never typed over keeps the stored value.
    const bool constantChanged = workingConstant != TruncateToLong(leg.thresholdConstant);
    const bool changed = workingSeats != leg.totalSeats || low != leg.rangeMin || high != leg.rangeMax ||
                         metric != leg.metric || workingFraction != leg.thresholdFactor || constantChanged;

    if (wantMaster == leg.IsMaster() && !changed)
        return true;
    if (leg.IsMaster() && wantMaster && changed) {
        ShowError(kMasterLegislatureRefusal);
        return true;
    }
    // Written while the legislature is not master: a mark being cleared goes
    // first, a mark being set goes last.
    if (!wantMaster && leg.IsMaster()) {
        leg.SetMaster(false);
        leg.SetModified(true);
    }
    if (leg.totalSeats != workingSeats) {
        leg.totalSeats = workingSeats;
        leg.SetModified(true);
    }
    leg.SetRangeMin(low);
    leg.SetRangeMax(high);
    leg.metric = metric;
    leg.thresholdFactor = workingFraction;
    leg.SetModified(true);
    if (constantChanged)
        leg.thresholdConstant = static_cast<double>(workingConstant);
    leg.SetModified(true);
    if (wantMaster && !leg.IsMaster()) {
        leg.SetMaster(true);
        leg.SetModified(true);
    }
    return true;
}
