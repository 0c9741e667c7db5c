// The rules of the dialogs that ask for a cabinet, a point off the lattice, a set of parties and a graph's dimensions.
#pragma once

#include <string>
#include <vector>

#include "model/Cabinet.h"
#include "model/nPoint.h"

class Legislature;

// Plain data and OK rules only: the Qt dialogs draw these and call them, and the
// tests call them alike. Each works on its own copy of the answer; the dialog's
// entry point hands it to the caller only when the user's OK was accepted.
namespace ui {

// The one order of every sorted list and chooser of these dialogs, as the tree's:
// names compared byte by byte, each byte as an unsigned value (std::string's own
// order, which the model's maps by name keep too). Never the user's locale, never
// without regard to case: "B" comes before "a", and bytes above 0x7F after "z".
bool NameBefore(const std::string& a, const std::string& b);
void SortNames(std::vector<std::string>& names);

// One party for every portfolio that has a jurisdiction: the status-quo cabinet
// of an investigation, or, with the any-party entry, a cabinet to exclude.
class CabinetInput {
  public:
    static constexpr const char* kCaption = "Select a Cabinet";
    static constexpr const char* kPortfolioHead = "Give this Portfolio:";
    static constexpr const char* kExclusionCaption = "Select a Cabinet for Exclusion";
    static constexpr const char* kExclusionHeading = "Exclude a Cabinet,";
    static constexpr const char* kExclusionPortfolioHead = "Giving this Portfolio:";
    static constexpr const char* kPartyHead = "To this Party:";
    static constexpr const char* kRefusal = "Assign all portfolios before exiting";

    struct Row {
        Portfolio* portfolio = nullptr;
        // The chooser's entry, empty while nothing is chosen.
        std::string chosen;
    };

    // The working cabinet starts as start; the callers pass an empty one.
    CabinetInput(Legislature& legislature, const Cabinet& start, bool allowAnyParty);

    // OK: gives each row's portfolio the party chosen there ("*" the wildcard
    // party when offered; nothing chosen leaves its entry as it is), then refuses
    // while some portfolio with a jurisdiction has no party. Entries written by a
    // refused OK stay for the next.
    bool CanClose();

    Legislature& legislature;
    bool allowAnyParty;
    // Every portfolio whose jurisdiction holds a dimension, in name order.
    std::vector<Row> rows;
    // What every chooser offers: every party's name, active or not, and "*" when
    // allowed, all in NameBefore order.
    std::vector<std::string> choices;
    Cabinet cabinet;
};

// A position value for every dimension under some portfolio's jurisdiction.
class OffLatticeInput {
  public:
    static constexpr const char* kPrompt = "Enter a position value for each dimension.";
    static constexpr const char* kPositionHead = "Position:";
    static constexpr const char* kDimensionHead = "Dimension:";
    // A field takes at most this many characters.
    static constexpr int kFieldLength = 4;

    struct Row {
        Dimension* dimension = nullptr;
        std::string text;
    };

    explicit OffLatticeInput(Legislature& legislature);

    // The range reaches below zero, so a field also takes "-".
    bool TakesMinus() const;
    // What a field may hold as the user types: at most kFieldLength characters of
    // digits, "," and "." (and "-" when TakesMinus). A comma can be typed; OK
    // refuses it, so that "0,6" is never read as 0.
    bool FieldTakes(const std::string& text) const;

    // OK, row by row: refuses an empty field, a text that is not a number to its
    // end and a value outside the range, each with its box, at the first bad row.
    // Once every row is good, point gets for every row's dimension a locus of its
    // own: the value as a fraction of the range, salience 1.
    bool CanClose();

    Legislature& legislature;
    // The dimensions asked for, each once, in name order.
    std::vector<Row> rows;
    nPoint point;
};

// A set of parties composed by moving names between two sorted lists.
class PartySetInput {
  public:
    static constexpr const char* kCaption = "Select a Party Set for Exclusion";
    static constexpr const char* kHeading = "Select a set of Parties to be excluded";
    static constexpr const char* kNotInSetHead = "Not in this exclusion set:";
    static constexpr const char* kInSetHead = "In this exclusion set:";
    static constexpr const char* kAddLabel = ">>";
    static constexpr const char* kRemoveLabel = "<<";
    static constexpr const char* kRefusal = "Choose at least one party before exiting";

    // Every party starts outside the set.
    explicit PartySetInput(Legislature& legislature);

    // Moves the party of that name into the set, or back out; a name that is no
    // party there does nothing. True when something moved.
    bool Add(const std::string& name);
    bool Remove(const std::string& name);

    // OK: refuses an empty set, which would exclude every cabinet.
    bool CanClose();

    Legislature& legislature;
    // Both in NameBefore order.
    std::vector<std::string> notInSet;
    std::vector<std::string> inSet;
    partySet set;
};

// The X and, optionally, Y dimension of a new graph and what it plots.
class GraphInput {
  public:
    static constexpr const char* kCaption = "Setup Graphic View";
    static constexpr const char* kYHead = "Y-Dimension";
    static constexpr const char* kVs = "vs";
    static constexpr const char* kXHead = "X-Dimension";
    static constexpr const char* kPositionsLabel = "Positions";
    static constexpr const char* kSaliencesLabel = "Saliences";
    static constexpr const char* kNoX = "Must select X dimension.";
    static constexpr const char* kMismatch = "Dimension mismatch";

    GraphInput(Legislature& legislature, bool positions);

    // OK: X must be chosen; each chosen name must be a dimension of the
    // legislature. X and Y may be one dimension. Nothing is written on a refusal;
    // with no Y chosen, y stays as it was.
    bool CanClose();

    Legislature& legislature;
    // Every dimension's name, in NameBefore order, offered in both lists.
    std::vector<std::string> dimensions;
    bool xChosen = false;
    std::string xName;
    bool yChosen = false;
    std::string yName;
    bool positions;
    Dimension* x = nullptr;
    Dimension* y = nullptr;
};

} // namespace ui
