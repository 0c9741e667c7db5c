// Putting process-wide state back as a fresh program has it.
#include "support/CleanProcessState.h"

#include "simulation/SimulationState.h"
#include "support/RecordingView.h"

void ResetProcessState()
{
    ResetState(CoreState());
    // The tests' own.
    RecordingView::describePoint = nullptr;
}
