// The workers that run jobs ahead, and taking the jobs back in order.
#include "common/WorkAhead.h"

#include <system_error>

WorkAhead::WorkAhead(unsigned workers, std::chrono::microseconds spin_) : spin(spin_)
{
    for (unsigned i = 0; i < workers; ++i) {
        try {
            threads.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

WorkAhead::~WorkAhead()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    waiting.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

std::size_t WorkAhead::Pending() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return jobs.size();
}

void WorkAhead::Add(std::function<void()> job)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        jobs.push_back(std::make_shared<Job>(Job{std::move(job), State::Waiting}));
        ++waitingJobs;
    }
    waiting.notify_one();
}

void WorkAhead::TakeOldest()
{
    std::unique_lock<std::mutex> lock(mutex);
    if (jobs.empty())
        return;
    const std::shared_ptr<Job> job = jobs.front();
    jobs.pop_front();
    if (job->state == State::Waiting) {
        job->state = State::Running;
        --waitingJobs;
        lock.unlock();
        job->run();
        return;
    }
    done.wait(lock, [&job] { return job->state == State::Done; });
}

void WorkAhead::Work()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        if (spin.count() > 0 && waitingJobs == 0) {
            lock.unlock();
            const auto until = std::chrono::steady_clock::now() + spin;
            while (waitingJobs == 0 && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            lock.lock();
        }
        std::shared_ptr<Job> job;
        waiting.wait(lock, [this, &job] {
            if (stopping)
                return true;
            for (const std::shared_ptr<Job>& candidate : jobs) {
                if (candidate->state == State::Waiting) {
                    job = candidate;
                    return true;
                }
            }
            return false;
        });
        if (stopping)
            return;
        job->state = State::Running;
        --waitingJobs;
        lock.unlock();
        job->run();
        lock.lock();
        job->state = State::Done;
        done.notify_all();
    }
}
