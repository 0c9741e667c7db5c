// The window application's forms of the simulation's and the batch's dialogs.
#pragma once

#include <memory>

#include "platform/DialogRegistry.h"

class BatchResultsDialog;
class BatchSetupDialog;
class ProgressDialog;
class SimEqnEditRequest;
class SimSetupDialog;
class StatsDialog;

namespace ui {

// Registers the six forms below by their request types.
void RegisterSimulationForms(DialogRegistry& forms);

// Each modal form edits its request's fields, applies the request's own rules on
// its OK button and answers AnswerOk or AnswerCancel. All are application-modal
// and have no parent window.
int RunSimEqnEditForm(SimEqnEditRequest& request);
int RunSimSetupForm(SimSetupDialog& request);
int RunStatsForm(StatsDialog& request);
int RunBatchSetupForm(BatchSetupDialog& request);
int RunBatchResultsForm(BatchResultsDialog& request);

// The "Progress" window: it blocks input to every other window while it is up,
// shows the request's percentage at each update and lets waiting events through
// then, so that repaints and its own Cancel are handled.
std::unique_ptr<ModelessDialog> OpenProgressForm(ProgressDialog& request);

} // namespace ui
