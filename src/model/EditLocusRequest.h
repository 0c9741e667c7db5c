// The data and OK rules of the locus dialog "Edit Position Data".
#pragma once

#include <string>

#include "platform/Services.h"

class Legislature;
class Locus;

// Shows the party, the dimension and both values converted to the legislature's
// range with two decimals. The widget calls CanClose on OK and closes with
// AnswerOk only when it answered true.
class EditLocusRequest : public DialogRequest {
  public:
    EditLocusRequest(Locus* locus, Legislature* legislature);

    const char* Kind() const override { return "EditLocus"; }
    // party=.. dimension=.. position=.. salience=..
    std::string Describe() const override;

    // Refuses values outside the range (the dialog stays open); stores each value
    // whose text was changed, as a fraction of the range, and marks the locus modified.
    bool CanClose();

    Locus* locus;
    Legislature* legislature;
    std::string partyText;
    std::string dimensionText;
    std::string positionText;
    std::string salienceText;

  private:
    std::string shownPosition;
    std::string shownSalience;
};

// Runs the dialog; a null legislature is a program error and answers AnswerCancel.
int RunEditLocusDialog(Locus* locus, Legislature* legislature);

inline const char* const kPositionRangeRefusal = "Position out of range.";
inline const char* const kSalienceRangeRefusal = "Salience out of range.";
