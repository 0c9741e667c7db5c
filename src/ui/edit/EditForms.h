// The edit dialogs of legislatures, loci and exclusions, registered by request type.
#pragma once

#include "platform/DialogRegistry.h"

namespace ui {

void RegisterEditForms(DialogRegistry& forms);

} // namespace ui
