// The process-wide state of the search engine: its knobs, the kept kernel, storage pools and a thread's stand-ins.
#pragma once

#include "platform/ProcessState.h"

// The search engine's pieces; WorkerScope sandboxes these and those of the layers below.
StateLayer SearchState();
