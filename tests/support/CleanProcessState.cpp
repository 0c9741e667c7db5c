// Putting process-wide state back as a fresh program has it.
#include "support/CleanProcessState.h"

#include "investigation/search/SearchKernel.h"
#include "investigation/search/SearchTuning.h"
#include "model/Legislature.h"
#include "model/Wildcards.h"
#include "platform/Clock.h"
#include "platform/FileSystemSpace.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "settings/Preferences.h"
#include "simulation/Evaluator.h"
#include "simulation/SimulationFiles.h"
#include "support/RecordingView.h"

void ResetProcessState()
{
    prefMap::Instance()->clear();
    pasteBuffer = nullptr;
    SearchTuning::Reset();
    SearchKernel::ForgetKept();
    InstallServices(nullptr);
    SetClockSource({});
    SetSteadyClockSource({});
    SetFileSystemSpaceSource({});
    SeedRandom(1);
    ClearAllVariables();
    SetOpenDataFilesSource({});
    RecordingView::describePoint = nullptr;
    CreateWildcards();
}
