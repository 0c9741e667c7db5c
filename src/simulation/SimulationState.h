// The process-wide state of the simulation: the evaluator's variables and tables, and the batch's counts.
#pragma once

#include <array>

#include "platform/ProcessState.h"

StateLayer SimulationState();
// Every layer of the core that holds state, lowest first: what a fresh program
// has is all of them put back in this order.
std::array<StateLayer, 6> CoreState();
