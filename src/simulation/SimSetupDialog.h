// The data and rules of the "Simulation Setup" dialog that opens every simulation run.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Services.h"

class Legislature;

// Shows the run's case count, random data file name and normalise flag, lets
// the user edit the working copy's equations, and writes the three values back
// only when "Start Simulation Run" is accepted. The widget fills the three
// fields from what the user typed and calls CanClose on that button; the dialog
// closes with AnswerOk only when CanClose answers true. Cancel writes nothing.
// Equations edited here stay in the working copy, also when the dialog is then
// cancelled; the document never sees them, the copy being detached.
class SimSetupDialog : public DialogRequest {
  public:
    static constexpr const char* kCaption = "Simulation Setup";
    static constexpr const char* kStartLabel = "Start Simulation Run";
    static constexpr const char* kCancelLabel = "Cancel";
    static constexpr const char* kCaseCountLabel = "Number of cases:";
    static constexpr const char* kFileNameLabel = "Store random data in:";
    static constexpr const char* kNormaliseLabel = "Normalize Party Weights";
    static constexpr const char* kEquationsLabel = "Edit Simulation Equations";
    // The edits take at most this many characters.
    static constexpr std::size_t kTextLimit = 249;

    SimSetupDialog(Legislature* workingCopy, std::uint32_t* caseCount, std::string* dataFileName, bool* normalise);

    const char* Kind() const override { return "SimulationSetup"; }
    // cases="1000" file="random.out" normalise=true
    std::string Describe() const override;

    // "Edit Simulation Equations": the equation dialog on the working copy.
    void CmEditEquations();
    // "Start Simulation Run", in this order, stopping at the first refusal (an
    // error box; nothing written back): a case count with other characters than
    // the digits 0 to 9 or beyond 4294967295, a case count below 1 (an empty one
    // too), an empty file name, a file name whose writing would replace an open
    // data file or whose batch results would. Then the three values are written
    // back.
    bool CanClose();

    Legislature* workingCopy;
    std::uint32_t* caseCount;
    std::string* dataFileName;
    bool* normalise;

    // What the controls show; filled from the run's values when made.
    std::string caseCountText;
    std::string fileNameText;
    bool normaliseChecked;
};
