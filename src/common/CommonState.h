// The process-wide state of the common helpers, as the one declaration of it.
#pragma once

#include "platform/ProcessState.h"

StateLayer CommonState();
