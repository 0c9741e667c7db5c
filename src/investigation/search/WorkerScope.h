// The sandbox of a worker thread: every piece of process-wide state the core's code could touch there.
#pragma once

#include "investigation/search/DeferredNotifications.h"
#include "investigation/search/SearchTuning.h"
#include "platform/Services.h"
#include "settings/Preferences.h"

// While one lives, its thread is one of several workers: it asks services that
// show nothing (and tell nobody the core is busy), reads and writes its own
// copy of the preferences, keeps its notifications in notifications instead of
// sending them, starts no threads of its own and keeps no kernel for later.
// What it did that the user or another thread could have seen is reported.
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

  private:
    const prefMap start;
    SilentServices mute;
    const ThreadServices services;
    const prefMap::Override store;
    const DeferredNotifications::Recording recording;
    const SearchTuning::SingleThreaded alone;
    bool failed = false;
};
