// The forms of an investigation's progress display and of its summary with "Report...".
#pragma once

#include <memory>

#include "platform/DialogRegistry.h"

class InvProgressDialog;
class InvResultsDialog;

namespace ui {

// Registers the two forms below for their requests.
void RegisterInvestigationForms(DialogRegistry& forms);

// "Investigation Progress": shown at once; input to every other window is
// blocked while it is up. Each Update draws the request's columns and rows as
// they stand, lets waiting events through and answers false once Cancel (or
// Escape) was pressed; Cancel also closes the window.
std::unique_ptr<ModelessDialog> OpenProgressForm(InvProgressDialog& request);

// "Results of Investigation", modal: AnswerOk for "Report...", AnswerCancel for
// "OK", Escape or the close box.
int RunResultsForm(InvResultsDialog& request);

} // namespace ui
