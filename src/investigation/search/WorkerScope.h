// The sandbox of a worker thread: every piece of process-wide state the core's code could touch there, as declared.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "investigation/search/DeferredNotifications.h"
#include "platform/ProcessState.h"
#include "settings/Preferences.h"

// While one lives, its thread is one of several workers. Each piece of state
// its layers declare as sandboxed or cleared takes its part: the thread asks
// services that show nothing (and tell nobody the core is busy), reads and
// writes its own copy of the preferences, keeps its notifications in
// notifications instead of sending them, starts no threads of its own and
// keeps no kernel for later. What it did that the user or another thread
// could have seen is reported.
class WorkerScope {
  public:
    WorkerScope(const prefMap& preferences, DeferredNotifications& notifications);
    WorkerScope(const WorkerScope&) = delete;
    WorkerScope& operator=(const WorkerScope&) = delete;
    ~WorkerScope();

    // The work failed (out of memory, say): whatever it did must be done again.
    void Failed() { failed = true; }
    // It asked the user something, changed a preference, or failed: its
    // findings may not stand for what the calling thread would have done.
    bool Escaped() const;

    // The layers whose pieces a scope sandboxes: the search engine's and those below it.
    static std::array<StateLayer, 5> Layers();

  private:
    // Ended in the reverse of the order they began.
    void End();

    std::vector<std::unique_ptr<WorkerSandbox>> sandboxes;
    bool failed = false;
};
