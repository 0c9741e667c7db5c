// Registration of the simulation's and the batch's forms.
#include "ui/simulation/SimulationForms.h"

#include "simulation/BatchResultsDialog.h"
#include "simulation/BatchSetupDialog.h"
#include "simulation/ProgressDialog.h"
#include "simulation/SimEqnEditRequest.h"
#include "simulation/SimSetupDialog.h"
#include "simulation/StatsDialog.h"

namespace ui {

// Ties each request type to the function that shows it, so a request is matched to its form by
// type alone.
void RegisterSimulationForms(DialogRegistry& forms)
{
    forms.AddModal<SimEqnEditRequest>(RunSimEqnEditForm);
    forms.AddModal<SimSetupDialog>(RunSimSetupForm);
    // Modeless because OpenProgressForm returns a live window for repeated updates, while the
    // others block and return an answer.
    forms.AddModeless<ProgressDialog>(OpenProgressForm);
    forms.AddModal<StatsDialog>(RunStatsForm);
    forms.AddModal<BatchSetupDialog>(RunBatchSetupForm);
    forms.AddModal<BatchResultsDialog>(RunBatchResultsForm);
}

} // namespace ui
