// The pool of worker threads: started as jobs wait, each asleep on its own semaphore until work comes.
#include "common/WorkerPool.h"

#include <algorithm>
#include <mutex>
#include <semaphore>
#include <system_error>
#include <thread>
#include <vector>

#include "common/WorkAhead.h"

struct WorkerPool::State {
    std::mutex mutex;
    std::vector<WorkAhead*> queues;
    std::vector<std::thread> threads;
    // Each thread sleeps on its own semaphore and is woken alone, by whoever
    // hands it work: no thread waits for other sleepers to be woken (as a
    // shared condition variable's signal may make it).
    std::vector<std::unique_ptr<std::binary_semaphore>> wakes;
    // The threads asleep, the one that went to sleep last at the back.
    std::vector<std::size_t> asleep;
    // Threads woken that have not yet looked for work: no more are woken than
    // there are jobs for them.
    std::size_t waking = 0;
    bool stopping = false;

    // A waiting job of some queue that may run one more, marked running; null when none.
    std::shared_ptr<WorkAhead::Job> Claim(WorkAhead*& from)
    {
        for (WorkAhead* queue : queues) {
            if (queue->running >= queue->limit)
                continue;
            for (const std::shared_ptr<WorkAhead::Job>& job : queue->jobs) {
                if (job->state == WorkAhead::State::Waiting) {
                    job->state = WorkAhead::State::Running;
                    ++queue->running;
                    from = queue;
                    return job;
                }
            }
        }
        return nullptr;
    }

    // More waiting jobs could begin now than threads are on their way to them.
    bool WantsThread() const
    {
        std::size_t claimable = 0;
        for (const WorkAhead* queue : queues) {
            std::size_t free = queue->limit > queue->running ? queue->limit - queue->running : 0;
            for (const std::shared_ptr<WorkAhead::Job>& job : queue->jobs) {
                if (free == 0)
                    break;
                if (job->state == WorkAhead::State::Waiting) {
                    --free;
                    if (++claimable > waking)
                        return true;
                }
            }
        }
        return false;
    }

    // Under the lock: a thread to wake for work that waits, when fewer are on
    // their way than there are jobs to begin; its semaphore is released after
    // the lock is let go.
    std::binary_semaphore* WakeOne()
    {
        if (asleep.empty() || stopping || !WantsThread())
            return nullptr;
        const std::size_t thread = asleep.back();
        asleep.pop_back();
        ++waking;
        return wakes[thread].get();
    }

    void Work(std::size_t self)
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            WorkAhead* from = nullptr;
            std::shared_ptr<WorkAhead::Job> job = Claim(from);
            if (!job) {
                if (stopping)
                    return;
                asleep.push_back(self);
                std::binary_semaphore& wake = *wakes[self];
                lock.unlock();
                wake.acquire();
                lock.lock();
                --waking;
                continue;
            }
            // More work waits than threads are on their way to: the next
            // sleeper is woken from here.
            std::binary_semaphore* next = WakeOne();
            lock.unlock();
            if (next)
                next->release();
            job->run();
            lock.lock();
            job->state = WorkAhead::State::Done;
            --from->running;
            from->done.notify_all();
        }
    }
};

WorkerPool& WorkerPool::Instance()
{
    // Made on first use and kept to the end of the process, with its threads.
    static WorkerPool pool;
    return pool;
}

WorkerPool::WorkerPool() : impl(std::make_unique<State>()) {}

WorkerPool::~WorkerPool()
{
    State& state = *impl;
    std::vector<std::size_t> sleepers;
    {
        const std::lock_guard<std::mutex> lock(state.mutex);
        state.stopping = true;
        sleepers.swap(state.asleep);
        state.waking += sleepers.size();
    }
    for (const std::size_t thread : sleepers)
        state.wakes[thread]->release();
    for (std::thread& thread : state.threads)
        thread.join();
    state.threads.clear();
}

std::size_t WorkerPool::Threads() const
{
    State& state = *impl;
    const std::lock_guard<std::mutex> lock(state.mutex);
    return state.threads.size();
}

std::size_t WorkerPool::Sleeping() const
{
    State& state = *impl;
    const std::lock_guard<std::mutex> lock(state.mutex);
    return state.asleep.size();
}

std::mutex& WorkerPool::Mutex() const
{
    return impl->mutex;
}

void WorkerPool::Enlist(WorkAhead* queue)
{
    impl->queues.push_back(queue);
}

void WorkerPool::Delist(WorkAhead* queue)
{
    std::erase(impl->queues, queue);
}

std::binary_semaphore* WorkerPool::ThreadFor(std::size_t limit)
{
    State& state = *impl;
    // A thread more only when none is free and this queue may use more than there are.
    if (state.asleep.empty() && !state.stopping && state.threads.size() < limit) {
        try {
            const std::size_t self = state.threads.size();
            state.wakes.push_back(std::make_unique<std::binary_semaphore>(0));
            state.threads.emplace_back([&state, self] { state.Work(self); });
        } catch (const std::exception&) {
            // No thread: the job runs when it is taken.
            if (state.wakes.size() > state.threads.size())
                state.wakes.pop_back();
        }
        return nullptr;
    }
    return state.WakeOne();
}
