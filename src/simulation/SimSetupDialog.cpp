// The rules of the "Simulation Setup" dialog.
#include "simulation/SimSetupDialog.h"

#include <limits>

#include "common/Messages.h"
#include "common/Numbers.h"
#include "model/Legislature.h"
#include "simulation/SimEqnEditRequest.h"
#include "simulation/SimulationFiles.h"

// The three value pointers are read here at once, so none may be null; workingCopy may be. Editing
// happens on the copied texts and flag, and the caller's values stay as they were until CanClose
// accepts everything.
SimSetupDialog::SimSetupDialog(Legislature* workingCopy_, std::uint32_t* caseCount_, std::string* dataFileName_,
                               bool* normalise_)
    : workingCopy(workingCopy_), caseCount(caseCount_), dataFileName(dataFileName_), normalise(normalise_),
      caseCountText(std::to_string(*caseCount_)), fileNameText(*dataFileName_), normaliseChecked(*normalise_)
{
}

std::string SimSetupDialog::Describe() const
{
    return "cases=\"" + caseCountText + "\" file=\"" + fileNameText +
           "\" normalise=" + (normaliseChecked ? "true" : "false");
}

void SimSetupDialog::CmEditEquations()
{
    // Equations confirmed there go straight into workingCopy, without waiting for CanClose.
    if (workingCopy)
        RunSimEqnEditDialog(workingCopy);
}

// The first failed test shows its message and returns false with nothing stored; the three results
// are written together once all tests pass.
bool SimSetupDialog::CanClose()
{
    const std::string countText = caseCountText.substr(0, kTextLimit);
    // Digits only; a count beyond what the run holds is refused, never cut down to it.
    std::int64_t count = 0;
    // The digit test refuses signs and blanks, so "-5" stops here, as does 4294967296, one past
    // the 32-bit range. Empty text skips parsing, leaves count at 0 and gets the "at least one"
    // message below.
    if (countText.find_first_not_of("0123456789") != std::string::npos ||
        (!countText.empty() && !ParseWholeIn(countText, 0, std::numeric_limits<std::uint32_t>::max(), count))) {
        ShowError(QuotedForBox(countText) + " is not a whole number.");
        return false;
    }
    if (count < 1) {
        ShowError("Case count must be at least one.");
        return false;
    }
    const std::string name = fileNameText.substr(0, kTextLimit);
    if (name.empty()) {
        ShowError("Invalid name for random output file.");
        return false;
    }
    if (workingCopy) {
        // An empty refusal means the name is accepted; otherwise its text is the message shown.
        const std::string refusal = RandomDataFileRefusal(name, *workingCopy);
        if (!refusal.empty()) {
            ShowError(refusal);
            return false;
        }
    }
    *caseCount = static_cast<std::uint32_t>(count);
    *dataFileName = name;
    *normalise = normaliseChecked;
    return true;
}
