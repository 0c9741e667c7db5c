// The data and rules of the "Batch Investigation Setup" dialog.
#pragma once

#include <string>

#include "platform/Services.h"

// Shows the batch results file's name and one check box per statistic to
// gather. "Start Batch" (the widget calls CanClose, then closes with AnswerOk)
// writes the five boxes back into the batch's flags; Cancel writes nothing. The
// name is shown read-only: the results always go where the batch derived them.
class BatchSetupDialog : public DialogRequest {
  public:
    static constexpr const char* kCaption = "Batch Investigation Setup";
    static constexpr const char* kStartLabel = "Start Batch";
    static constexpr const char* kCancelLabel = "Cancel";
    static constexpr const char* kNameLabel = "Save results in: ";
    static constexpr const char* kGroupLabel = "Statistics to gather: ";
    static constexpr const char* kBoxLabels[5] = {"Existence of DDM", "DDM has empty Dorvak",
                                                  "Existence/Identity of Strong Party", "Strong Party has empty Dorvak",
                                                  "Holdout Points"};

    BatchSetupDialog(const std::string* resultsFileName, bool* seekDDMs, bool* seekEmptyDDMs, bool* seekStrongs,
                     bool* seekVeryStrongs, bool* seekHoldouts);

    const char* Kind() const override { return "BatchSetup"; }
    // file="random.res" boxes=11110
    std::string Describe() const override;

    // Writes each box into its flag; no validation, no message.
    bool CanClose();

    const std::string* resultsFileName;
    // In the order of the boxes: DDMs, empty DDMs, strongs, very strongs, holdouts.
    bool* flags[5];
    bool checked[5];
};
