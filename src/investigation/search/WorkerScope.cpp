// The worker sandbox.
#include "investigation/search/WorkerScope.h"

#include "investigation/search/SearchKernel.h"

WorkerScope::WorkerScope(const prefMap& preferences, DeferredNotifications& notifications)
    : start(preferences), mute(AnswerFailed, AnswerCancel), services(mute), store(preferences), recording(notifications)
{
    // A kernel left by earlier work on this thread belongs to nothing here.
    SearchKernel::ForgetKept();
}

WorkerScope::~WorkerScope()
{
    // The pool's thread outlives the work: it keeps none of its tables.
    SearchKernel::ForgetKept();
}

bool WorkerScope::Escaped() const
{
    return failed || mute.asked || !(store.Copy() == start);
}
