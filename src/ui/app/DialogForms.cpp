// Registration of the dialog forms.
#include "ui/app/DialogForms.h"

#include "ui/edit/EditForms.h"
#include "ui/investigate/InvestigationForms.h"
#include "ui/simulation/SimulationForms.h"

namespace ui {

void RegisterDialogForms(DialogRegistry& forms)
{
    // Each form joins here as it is built; a request without one shows a box
    // (modal) or a plain event pump (modeless).
    RegisterSimulationForms(forms);
    RegisterInvestigationForms(forms);
    RegisterEditForms(forms);
}

} // namespace ui
