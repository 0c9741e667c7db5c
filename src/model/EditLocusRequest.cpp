// The rules of the locus dialog.
#include "model/EditLocusRequest.h"

#include "common/Messages.h"
#include "common/Numbers.h"
#include "model/Legislature.h"

namespace {

// Turns a stored fraction into a value on the legislature's scale: from -10 to 10, a fraction of
// 0.25 shows as -5.00.
std::string Shown(const Legislature& legislature, double fraction)
{
    return FormatFixed(legislature.rangeMin + (legislature.rangeMax - legislature.rangeMin) * fraction, 2);
}

// An untouched field is left alone; a typed one must be a number within the range.
bool ReadField(const std::string& text, const std::string& shown, double low, double high, const char* refusal,
               bool& typed, double& value)
{
    // Comparing texts protects the stored precision: on 0 to 10, a third shows as 3.33, and
    // reading that back would store 0.333.
    typed = text != shown;
    if (!typed)
        return true;
    if (!ParseDouble(text, value)) {
        ShowError(QuotedForBox(text) + " is not a number.");
        return false;
    }
    // Both ends of the range are accepted.
    if (value < low || value > high) {
        ShowError(refusal);
        return false;
    }
    return true;
}

} // namespace

EditLocusRequest::EditLocusRequest(Locus* locus_, Legislature* legislature_) : locus(locus_), legislature(legislature_)
{
    if (!locus)
        return;
    partyText = locus->Owner() ? locus->Owner()->Name() : std::string();
    dimensionText = locus->Name();
    if (!legislature)
        return;
    // Each text is kept twice: one copy for the user to edit, one as the baseline for telling
    // whether it was typed over.
    shownPosition = positionText = Shown(*legislature, locus->position);
    shownSalience = salienceText = Shown(*legislature, locus->salience);
}

std::string EditLocusRequest::Describe() const
{
    return "party=" + partyText + " dimension=" + dimensionText + " position=" + positionText +
           " salience=" + salienceText;
}

bool EditLocusRequest::CanClose()
{
    if (!locus || !legislature)
        return true;
    const double low = legislature->rangeMin;
    const double high = legislature->rangeMax;
    bool positionTyped = false;
    bool salienceTyped = false;
    double position = 0.0;
    double salience = 0.0;
    // Both fields are read before either is stored, so a bad salience leaves the position
    // unchanged too.
    if (!ReadField(positionText, shownPosition, low, high, kPositionRangeRefusal, positionTyped, position) ||
        !ReadField(salienceText, shownSalience, low, high, kSalienceRangeRefusal, salienceTyped, salience))
        return false;
    // Without a range no value can be converted to a fraction of it.
    if (!(high > low))
        return true;
    // Takes the fraction by reference, so it writes straight into the locus. It relies on the
    // range check above, which rules out a division by zero.
    auto store = [&](bool typed, double value, double& fraction) {
        // A typed value that the stored fraction already gives, such as 5 for 0.5 on 0 to 10, is
        // no change and does not mark the locus modified.
        if (!typed || value == low + (high - low) * fraction)
            return;
        // The refusal leaves only this field unwritten; CanClose still answers true, and a second
        // changed field brings its own message.
        if (legislature->IsMaster()) {
            ShowError(kMasterRefusal);
            return;
        }
        // The inverse of the formula in Shown: -5 on -10 to 10 gives 5 / 20 = 0.25.
        fraction = (value - low) / (high - low);
        locus->SetModified(true);
    };
    store(positionTyped, position, locus->position);
    store(salienceTyped, salience, locus->salience);
    return true;
}

int RunEditLocusDialog(Locus* locus, Legislature* legislature)
{
    // Only the legislature is required; with a null locus the dialog still runs, with empty texts,
    // and CanClose writes nothing.
    if (!legislature) {
        ShowProgramError("null legislature pointer in NewPosDialog");
        return AnswerCancel;
    }
    EditLocusRequest request(locus, legislature);
    // The request lives on this stack frame, so it is valid only during the call. CanClose does
    // the writing; the returned value just passes on the answer.
    return CurrentServices().RunDialog(request);
}
