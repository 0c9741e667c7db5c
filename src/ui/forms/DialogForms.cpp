// Registration of the dialog forms.
#include "ui/forms/DialogForms.h"

#include "ui/investigate/InvestigationForms.h"
#include "ui/simulation/SimulationForms.h"

namespace ui {

void RegisterDialogForms(DialogRegistry& forms)
{
    // Each form joins here as it is built; a request without one shows a box
    // (modal) or a plain event pump (modeless).
    RegisterInvestigationForms(forms);
    RegisterSimulationForms(forms);
}

} // namespace ui
