// The rules of the "Batch Investigation Setup" dialog.
#include "simulation/BatchSetupDialog.h"

// Loads five flags of the caller into its own boxes and writes them back only in CanClose, so an
// abandoned dialog leaves the flags as they were; the pointers must stay valid until then.
BatchSetupDialog::BatchSetupDialog(const std::string* resultsFileName_, bool* seekDDMs, bool* seekEmptyDDMs,
                                   bool* seekStrongs, bool* seekVeryStrongs, bool* seekHoldouts)
    : resultsFileName(resultsFileName_), flags{seekDDMs, seekEmptyDDMs, seekStrongs, seekVeryStrongs, seekHoldouts}
{
    for (int i = 0; i < 5; ++i)
        checked[i] = *flags[i];
}

std::string BatchSetupDialog::Describe() const
{
    std::string boxes;
    for (bool box : checked)
        boxes += box ? '1' : '0';
    return "file=\"" + *resultsFileName + "\" boxes=" + boxes;
}

bool BatchSetupDialog::CanClose()
{
    for (int i = 0; i < 5; ++i)
        *flags[i] = checked[i];
    return true;
}
