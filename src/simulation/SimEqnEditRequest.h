// The data and rules of the dialog "Edit Simulation Equations".
#pragma once

#include <string>
#include <vector>

#include "platform/Services.h"

class Legislature;

// Lists "*" and the names of the legislature's parties and dimensions. The widget
// shows the two lists, keeps the selections in partyIndex and dimensionIndex and
// calls the Edit functions from its three buttons; each asks for one equation in
// an input box and stores it on OK. OK and Cancel of the dialog itself only close
// it: what the input boxes stored stays.
class SimEqnEditRequest : public DialogRequest {
  public:
    explicit SimEqnEditRequest(Legislature* legislature);

    const char* Kind() const override { return "SimEqnEdit"; }
    // parties=*|A|B party=0 dimensions=*|X dimension=0
    std::string Describe() const override;

    // "Edit Weight Distributions": the entry of the chosen party, or the wildcard's.
    void EditWeights();
    // "Edit Position Distributions" and "Edit Salience Distributions": the entry of
    // the chosen party and dimension exactly; no other entry is looked at.
    void EditPositions();
    void EditSaliences();

    Legislature* legislature;
    // In the order the lists show them: case-insensitive, "*" ahead of every name
    // that begins with a letter or a digit.
    std::vector<std::string> partyItems;
    std::vector<std::string> dimensionItems;
    // The selected rows; -1 when nothing is selected. Both start on row 0.
    int partyIndex = 0;
    int dimensionIndex = 0;
};

// Runs the dialog on legislature through the services; the result is not needed.
void RunSimEqnEditDialog(Legislature* legislature);

// The defaults an input box offers where the chosen entry does not exist.
inline const char* const kDefaultWeightEquation = "BaseSeats(p)";
inline const char* const kDefaultPositionEquation = "BasePos(p,d)";
inline const char* const kDefaultSalienceEquation = "BaseImp(p,d)";
