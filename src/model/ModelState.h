// The process-wide state of the model: the paste buffer, the wildcards, serials and colours.
#pragma once

#include "platform/ProcessState.h"

StateLayer ModelState();
