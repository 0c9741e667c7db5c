// The data and OK rules of the dialogs "Edit Excluded Party Sets" and "Edit Excluded Cabinets".
#pragma once

#include <string>
#include <vector>

#include "model/Cabinet.h"
#include "platform/Services.h"

class Legislature;

// Works on a copy of the legislature's excluded party sets. The widget runs the
// party-set chooser for "&New Exclusion" and hands its OK result to AddExclusion,
// passes the selected row to RemoveExclusion, and calls CanClose on OK.
class ExcludedPartiesRequest : public DialogRequest {
  public:
    explicit ExcludedPartiesRequest(Legislature* legislature);

    const char* Kind() const override { return "ExcludedParties"; }
    // The rows, each in brackets: [B, A] [C]
    std::string Describe() const override;

    // A set already present changes nothing: every row stands for one stored
    // entry. A set that would not be read back as itself once saved is refused
    // with a box.
    void AddExclusion(const partySet& set);
    // Erases the first entry whose text is rowText, and one row of that text.
    void RemoveExclusion(const std::string& rowText);
    // Hands the copy to the legislature; always true.
    bool CanClose();

    Legislature* legislature;
    partySetSet workingSets;
    // The list's rows in the order the sorted list shows them.
    std::vector<std::string> rows;
};

// The same for excluded cabinets. A cabinet the copy already holds (the same
// party, or "*", for every portfolio) is not added again; duplicates read from a
// file stay, each with its row.
class ExcludedCabinetsRequest : public DialogRequest {
  public:
    explicit ExcludedCabinetsRequest(Legislature* legislature);

    const char* Kind() const override { return "ExcludedCabinets"; }
    std::string Describe() const override;

    // A cabinet of no portfolio is not added; one that would not be read back
    // as itself once saved is refused with a box.
    void AddExclusion(const Cabinet& cabinet);
    void RemoveExclusion(const std::string& rowText);
    bool CanClose();

    Legislature* legislature;
    cabinetSet workingCabinets;
    std::vector<std::string> rows;
};

// Run the dialogs; a null legislature is a program error and answers AnswerCancel.
int RunExcludedPartiesDialog(Legislature* legislature);
int RunExcludedCabinetsDialog(Legislature* legislature);
