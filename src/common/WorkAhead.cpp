// The pool of worker threads, and the queues of jobs it runs.
#include "common/WorkAhead.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

struct WorkerPool::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<WorkAhead*> queues;
    std::vector<std::thread> threads;
    std::size_t sleeping = 0;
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

    void Work()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            WorkAhead* from = nullptr;
            std::shared_ptr<WorkAhead::Job> job = Claim(from);
            if (!job) {
                if (stopping)
                    return;
                ++sleeping;
                wake.wait(lock);
                --sleeping;
                continue;
            }
            lock.unlock();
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

WorkerPool::State& WorkerPool::Shared() const
{
    return *impl;
}

WorkerPool::~WorkerPool()
{
    State& state = Shared();
    {
        const std::lock_guard<std::mutex> lock(state.mutex);
        state.stopping = true;
    }
    state.wake.notify_all();
    for (std::thread& thread : state.threads)
        thread.join();
    state.threads.clear();
}

std::size_t WorkerPool::Threads() const
{
    State& state = Shared();
    const std::lock_guard<std::mutex> lock(state.mutex);
    return state.threads.size();
}

std::size_t WorkerPool::Sleeping() const
{
    State& state = Shared();
    const std::lock_guard<std::mutex> lock(state.mutex);
    return state.sleeping;
}

WorkAhead::WorkAhead(unsigned workers) : limit(workers)
{
    WorkerPool::State& state = WorkerPool::Instance().Shared();
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.queues.push_back(this);
}

WorkAhead::~WorkAhead()
{
    WorkerPool::State& state = WorkerPool::Instance().Shared();
    std::unique_lock<std::mutex> lock(state.mutex);
    std::erase_if(jobs, [](const std::shared_ptr<Job>& job) { return job->state == State::Waiting; });
    done.wait(lock, [this] { return running == 0; });
    jobs.clear();
    std::erase(state.queues, this);
}

std::size_t WorkAhead::Pending() const
{
    WorkerPool::State& state = WorkerPool::Instance().Shared();
    const std::lock_guard<std::mutex> lock(state.mutex);
    return jobs.size();
}

void WorkAhead::Add(std::function<void()> job)
{
    WorkerPool::State& state = WorkerPool::Instance().Shared();
    {
        const std::lock_guard<std::mutex> lock(state.mutex);
        jobs.push_back(std::make_shared<Job>(Job{std::move(job), State::Waiting}));
        if (limit == 0)
            return;
        // A thread more only when none is free and this queue may use more than there are.
        if (state.sleeping == 0 && !state.stopping && state.threads.size() < limit) {
            try {
                state.threads.emplace_back([&state] { state.Work(); });
            } catch (const std::system_error&) {
                // No thread: the job runs when it is taken.
            }
        }
    }
    state.wake.notify_one();
}

void WorkAhead::TakeOldest()
{
    WorkerPool::State& state = WorkerPool::Instance().Shared();
    std::unique_lock<std::mutex> lock(state.mutex);
    if (jobs.empty())
        return;
    const std::shared_ptr<Job> job = jobs.front();
    jobs.pop_front();
    if (job->state == State::Waiting) {
        job->state = State::Running;
        lock.unlock();
        job->run();
        return;
    }
    // While a worker runs it, this thread runs the next job no thread has
    // begun instead of waiting: it is one of the threads the work may use.
    while (job->state != State::Done) {
        const auto next = std::find_if(jobs.begin(), jobs.end(), [](const std::shared_ptr<Job>& waiting) {
            return waiting->state == State::Waiting;
        });
        if (next == jobs.end()) {
            done.wait(lock, [&job] { return job->state == State::Done; });
            break;
        }
        const std::shared_ptr<Job> helped = *next;
        helped->state = State::Running;
        lock.unlock();
        helped->run();
        lock.lock();
        helped->state = State::Done;
    }
}
