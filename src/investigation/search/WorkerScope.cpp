// The worker sandbox, made of what each layer declares of its state.
#include "investigation/search/WorkerScope.h"

#include "common/CommonState.h"
#include "investigation/search/SearchState.h"
#include "model/ModelState.h"
#include "settings/SettingsState.h"

// Builds a worker's sandbox by walking the layers in the order listed here and collecting one
// sandbox from each piece that offers a maker, then takes them down newest first.
std::array<StateLayer, 5> WorkerScope::Layers()
{
    return {PlatformState(), CommonState(), SettingsState(), ModelState(), SearchState()};
}

WorkerScope::WorkerScope(const prefMap& preferences, DeferredNotifications& notifications)
{
    WorkerHandover handover;
    handover.Hand(preferences);
    handover.Hand(notifications);
    try {
        for (const StateLayer& layer : Layers())
            for (const StatePiece& piece : layer.pieces)
                if (piece.sandbox)
                    sandboxes.push_back(piece.sandbox(handover));
    } catch (...) {
        // The destructor does not run for a scope whose constructor threw, so the sandboxes
        // already begun are ended here.
        End();
        throw;
    }
}

WorkerScope::~WorkerScope()
{
    End();
}

void WorkerScope::End()
{
    // Popped one by one because a vector's own clearing promises no such order.
    while (!sandboxes.empty())
        sandboxes.pop_back();
}

bool WorkerScope::Escaped() const
{
    if (failed)
        return true;
    for (const std::unique_ptr<WorkerSandbox>& sandbox : sandboxes)
        if (sandbox->Escaped())
            return true;
    return false;
}
