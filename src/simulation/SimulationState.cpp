// The simulation's process-wide state: the evaluator's variables, its tables and parse, and the batch's count.
#include "simulation/SimulationState.h"

#include "common/CommonState.h"
#include "investigation/search/SearchState.h"
#include "model/ModelState.h"
#include "settings/SettingsState.h"
#include "simulation/Evaluator.h"
#include "simulation/SimulationFiles.h"

namespace {

const StatePiece kPieces[] = {
    {"simulation/Evaluator.cpp", "EvalVariables", "the variables of the simulation equations", WorkerUse::CallingThread,
     ClearAllVariables, nullptr},
    // Each evaluation sets them anew.
    {"simulation/Evaluator.cpp", "input token kind lowered nesting deepest lastErrorCode lastErrorToken",
     "the evaluation under way", WorkerUse::CallingThread, nullptr, nullptr},
    // Keyed by serials, which never come again in a process: no later object reads an earlier one's entry.
    {"simulation/EvalFunctions.cpp",
     "Seats()::table BaseSeats()::table Positions()::table BasePositions()::table Saliences()::table "
     "BaseSaliences()::table",
     "the values the equations' functions set and read", WorkerUse::CallingThread, nullptr, nullptr},
    {"simulation/SimulationFiles.cpp", "OpenDataFilesSource()::source", "the list of open data files' replacement",
     WorkerUse::ReadOnly, [] { SetOpenDataFilesSource({}); }, nullptr},
    // Read as a difference over one batch.
    {"simulation/Batch_Investigation.cpp", "allCasesFromWorkers", "the batch cases whose findings from a worker stood",
     WorkerUse::CallingThread, nullptr, nullptr},
};

} // namespace

StateLayer SimulationState()
{
    return {"simulation", kPieces};
}

std::array<StateLayer, 6> CoreState()
{
    return {PlatformState(), CommonState(), SettingsState(), ModelState(), SearchState(), SimulationState()};
}
