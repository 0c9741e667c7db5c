// The queues of jobs run ahead on the pool, and their taking in order.
#include "common/WorkAhead.h"

#include <algorithm>
#include <mutex>
#include <semaphore>

#include "common/WorkerPool.h"

WorkAhead::WorkAhead(unsigned workers) : limit(workers)
{
    WorkerPool& pool = WorkerPool::Instance();
    const std::lock_guard<std::mutex> lock(pool.Mutex());
    pool.Enlist(this);
}

WorkAhead::~WorkAhead()
{
    WorkerPool& pool = WorkerPool::Instance();
    std::unique_lock<std::mutex> lock(pool.Mutex());
    std::erase_if(jobs, [](const std::shared_ptr<Job>& job) { return job->state == State::Waiting; });
    done.wait(lock, [this] { return running == 0; });
    jobs.clear();
    pool.Delist(this);
}

std::size_t WorkAhead::Pending() const
{
    const std::lock_guard<std::mutex> lock(WorkerPool::Instance().Mutex());
    return jobs.size();
}

void WorkAhead::Add(std::function<void()> job)
{
    WorkerPool& pool = WorkerPool::Instance();
    std::binary_semaphore* wake = nullptr;
    {
        const std::lock_guard<std::mutex> lock(pool.Mutex());
        jobs.push_back(std::make_shared<Job>(Job{std::move(job), State::Waiting}));
        if (limit == 0)
            return;
        wake = pool.ThreadFor(limit);
    }
    if (wake)
        wake->release();
}

void WorkAhead::TakeOldest()
{
    std::unique_lock<std::mutex> lock(WorkerPool::Instance().Mutex());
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
    // Only while every worker of the queue is busy, though: a job a free
    // worker is about to begin would keep this thread from its own work (it
    // alone takes the outcomes, and it may be what the workers wait for).
    while (job->state != State::Done) {
        const auto next = running < limit
                              ? jobs.end()
                              : std::find_if(jobs.begin(), jobs.end(), [](const std::shared_ptr<Job>& waiting) {
                                    return waiting->state == State::Waiting;
                                });
        if (next == jobs.end()) {
            // Woken as each job of the queue ends, to look again.
            done.wait(lock);
            continue;
        }
        const std::shared_ptr<Job> helped = *next;
        helped->state = State::Running;
        lock.unlock();
        helped->run();
        lock.lock();
        helped->state = State::Done;
    }
}
