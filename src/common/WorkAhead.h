// Jobs run ahead on worker threads and taken in the order they were given.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The taking thread adds jobs and takes them back oldest first; workers run
// them meanwhile. A job that no worker has begun when it is taken runs on the
// taking thread, so taking never waits for a job that is not running.
class WorkAhead {
  public:
    // Up to workers threads; fewer when the system starts fewer. An idle
    // worker keeps looking for work for spin before it sleeps: waking a
    // sleeping thread takes longer than a short job.
    explicit WorkAhead(unsigned workers, std::chrono::microseconds spin = std::chrono::microseconds(0));
    WorkAhead(const WorkAhead&) = delete;
    WorkAhead& operator=(const WorkAhead&) = delete;
    // Jobs not begun are dropped; running ones are waited for.
    ~WorkAhead();

    std::size_t Workers() const { return threads.size(); }
    // Jobs added and not yet taken.
    std::size_t Pending() const;
    void Add(std::function<void()> job);
    // Returns once the oldest job not yet taken is done; none pending: at once.
    void TakeOldest();

  private:
    enum class State { Waiting, Running, Done };
    struct Job {
        std::function<void()> run;
        State state = State::Waiting;
    };

    void Work();

    mutable std::mutex mutex;
    std::condition_variable waiting;
    std::condition_variable done;
    std::deque<std::shared_ptr<Job>> jobs;
    // Jobs no thread has begun, read by spinning workers without the lock.
    std::atomic<std::size_t> waitingJobs{0};
    const std::chrono::microseconds spin;
    bool stopping = false;
    std::vector<std::thread> threads;
};
