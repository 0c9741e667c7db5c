// The notifications kept on a worker thread and their later delivery.
#include "investigation/search/DeferredNotifications.h"

namespace {

// Each thread has its own current store, so workers do not record into one another's. A Recording
// scope sets it and puts the earlier one back at its end, which lets scopes nest; Keep fills a
// store and Deliver replays it.
thread_local DeferredNotifications* recording = nullptr;

} // namespace

DeferredNotifications* DeferredNotifications::Current()
{
    return recording;
}

DeferredNotifications::Recording::Recording(DeferredNotifications& store) : was(recording)
{
    recording = &store;
}

DeferredNotifications::Recording::~Recording()
{
    recording = was;
}

void DeferredNotifications::Keep(DocumentBase* document, int code, const NotifyArg& arg)
{
    Kept entry;
    entry.document = document;
    entry.code = code;
    entry.object = arg.object;
    // The caller's point may be gone by delivery.
    if (arg.point)
        entry.point = *arg.point;
    kept.push_back(std::move(entry));
}

void DeferredNotifications::Deliver() const
{
    // The entries stay, so a second Deliver would send them again.
    for (const Kept& entry : kept) {
        if (!entry.document)
            continue;
        if (entry.point)
            entry.document->NotifyViews(entry.code, NotifyArg(&*entry.point));
        else
            entry.document->NotifyViews(entry.code, NotifyArg(entry.object));
    }
}
