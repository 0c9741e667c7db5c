// The rules of the "Simulation Setup" dialog.
#include "simulation/SimSetupDialog.h"

#include <limits>

#include "common/Messages.h"
#include "model/Legislature.h"
#include "simulation/SimEqnEditRequest.h"
#include "simulation/SimulationFiles.h"

namespace {

// The digits as a count; a count beyond 32 bits is held at the largest.
std::uint32_t DecimalCount(const std::string& digits)
{
    std::uint64_t value = 0;
    for (char c : digits) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Tested after each digit, so value is at most 4294967295 before the next step, and ten
        // times that plus 9 fits in 64 bits. The text 4294967296 comes out as 4294967295.
        if (value > std::numeric_limits<std::uint32_t>::max())
            return std::numeric_limits<std::uint32_t>::max();
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace

// The last three pointers are read at once and so must not be null; they have to stay valid until
// CanClose has written through them. Only workingCopy may be null.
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
    if (workingCopy)
        RunSimEqnEditDialog(workingCopy);
}

bool SimSetupDialog::CanClose()
{
    // The text is cut before it is tested, so the checks see exactly what is written back.
    const std::string countText = caseCountText.substr(0, kTextLimit);
    // A sign or a blank is refused here. An empty text passes, becomes 0 in DecimalCount and is
    // refused by the next test.
    if (countText.find_first_not_of("0123456789") != std::string::npos) {
        ShowError(QuotedForBox(countText) + " is not a whole number.");
        return false;
    }
    const std::uint32_t count = DecimalCount(countText);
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
        // An empty answer accepts the name; otherwise it is the text of the error box.
        const std::string refusal = RandomDataFileRefusal(name, *workingCopy);
        if (!refusal.empty()) {
            ShowError(refusal);
            return false;
        }
    }
    *caseCount = count;
    *dataFileName = name;
    *normalise = normaliseChecked;
    return true;
}
