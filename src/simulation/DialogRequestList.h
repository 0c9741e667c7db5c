// Every type of dialog request the core asks the user with, in one list.
#pragma once

#include "investigation/InvProgressDialog.h"
#include "investigation/InvResultsDialog.h"
#include "model/EditLegRequest.h"
#include "model/EditLocusRequest.h"
#include "model/ExclusionRequests.h"
#include "simulation/BatchResultsDialog.h"
#include "simulation/BatchSetupDialog.h"
#include "simulation/ProgressDialog.h"
#include "simulation/SimEqnEditRequest.h"
#include "simulation/SimSetupDialog.h"
#include "simulation/StatsDialog.h"

// X(type) for each request type; a new request type joins here, and the window
// application's test checks that it has a form (or is listed as still to come).
#define DORVAK_DIALOG_REQUESTS(X)                                                                                      \
    X(EditLegRequest)                                                                                                  \
    X(EditLocusRequest)                                                                                                \
    X(ExcludedPartiesRequest)                                                                                          \
    X(ExcludedCabinetsRequest)                                                                                         \
    X(SimEqnEditRequest)                                                                                               \
    X(InvProgressDialog)                                                                                               \
    X(InvResultsDialog)                                                                                                \
    X(SimSetupDialog)                                                                                                  \
    X(ProgressDialog)                                                                                                  \
    X(StatsDialog)                                                                                                     \
    X(BatchSetupDialog)                                                                                                \
    X(BatchResultsDialog)
