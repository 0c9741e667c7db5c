// Registration of the edit dialogs of legislatures, loci and exclusions.
#include "ui/edit/EditForms.h"

#include "model/EditLegRequest.h"
#include "model/EditLocusRequest.h"
#include "model/ExclusionRequests.h"
#include "ui/edit/EditLegForm.h"
#include "ui/edit/EditLocusForm.h"
#include "ui/edit/ExclusionForms.h"

namespace ui {

void RegisterEditForms(DialogRegistry& forms)
{
    forms.AddModal<EditLegRequest>(RunEditLegForm);
    forms.AddModal<EditLocusRequest>(RunEditLocusForm);
    forms.AddModal<ExcludedPartiesRequest>(RunExcludedPartiesForm);
    forms.AddModal<ExcludedCabinetsRequest>(RunExcludedCabinetsForm);
}

} // namespace ui
