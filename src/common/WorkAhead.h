// Jobs run ahead on the process's one pool of worker threads (WorkerPool) and taken in the order they were given.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

// The taking thread adds jobs and takes them back oldest first; the pool's
// threads run them meanwhile, at most workers of them at once for this queue.
// A job that no thread has begun when it is taken runs on the taking thread,
// so taking never waits for a job that is not running, and work always ends
// even when the pool has no thread free. While the job taken runs on a worker
// and so do as many others as the queue allows, the taking thread runs the
// later jobs no thread has begun, in their order; a job a free worker of the
// queue can begin is left to it.
class WorkAhead {
  public:
    explicit WorkAhead(unsigned workers);
    WorkAhead(const WorkAhead&) = delete;
    WorkAhead& operator=(const WorkAhead&) = delete;
    // Jobs not begun are dropped; running ones are waited for.
    ~WorkAhead();

    // How many of the pool's threads may run this queue's jobs at once.
    std::size_t Workers() const { return limit; }
    // Jobs added and not yet taken.
    std::size_t Pending() const;
    void Add(std::function<void()> job);
    // Returns once the oldest job not yet taken is done; none pending: at once.
    void TakeOldest();

  private:
    friend class WorkerPool;
    enum class State { Waiting, Running, Done };
    struct Job {
        std::function<void()> run;
        State state = State::Waiting;
    };

    const std::size_t limit;
    // Guarded by the pool's lock.
    std::deque<std::shared_ptr<Job>> jobs;
    std::size_t running = 0;
    std::condition_variable done;
};
