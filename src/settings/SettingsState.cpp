// The settings' process-wide state: the preference store, and a worker thread's private copy of it.
#include "settings/SettingsState.h"

#include "settings/Preferences.h"

namespace {

// A worker reads and enters keys in a copy of the preferences it was handed;
// a key it changed is what escaped.
class PrivatePreferences final : public WorkerSandbox {
  public:
    explicit PrivatePreferences(const prefMap& handed) : start(handed), store(handed) {}
    bool Escaped() const override { return !(store.Copy() == start); }

  private:
    const prefMap start;
    const prefMap::Override store;
};

std::unique_ptr<WorkerSandbox> PreferencesOfTheWorker(const WorkerHandover& handover)
{
    return std::make_unique<PrivatePreferences>(handover.Handed<const prefMap>());
}

const StatePiece kPieces[] = {
    {"settings/Preferences.cpp", "prefMap::Instance()::store", "the preferences", WorkerUse::CallingThread,
     [] { prefMap::Instance()->clear(); }, nullptr},
    {"settings/Preferences.cpp", "threadStore", "the preferences that stand in for them on one thread",
     WorkerUse::Sandboxed, nullptr, PreferencesOfTheWorker},
};

} // namespace

StateLayer SettingsState()
{
    return {"settings", kPieces};
}
