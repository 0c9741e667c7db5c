// The window application's forms of the core's dialog requests, registered by request type.
#pragma once

#include "platform/DialogRegistry.h"

namespace ui {

// Registers the form of every request type that has one.
void RegisterDialogForms(DialogRegistry& forms);

} // namespace ui
