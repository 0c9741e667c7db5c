// The process's one pool of worker threads, behind every WorkAhead.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <semaphore>

class WorkAhead;

// The one pool of threads behind every WorkAhead. It starts a thread only when
// a job is waiting and no thread is free, and never more than the largest
// number of workers a queue asked for; idle threads sleep until a job comes.
class WorkerPool {
  public:
    static WorkerPool& Instance();

    // Threads started so far, and how many of them sleep with nothing to do.
    std::size_t Threads() const;
    std::size_t Sleeping() const;

  private:
    friend class WorkAhead;
    WorkerPool();
    ~WorkerPool();

    // What a queue does under the pool's lock: it guards the queues' jobs too.
    std::mutex& Mutex() const;
    void Enlist(WorkAhead* queue);
    void Delist(WorkAhead* queue);
    // After a job was added to a queue that may use limit threads: starts a
    // thread when none is free and fewer than limit run, else picks a sleeper
    // to wake, whose semaphore the caller releases once the lock is let go.
    std::binary_semaphore* ThreadFor(std::size_t limit);

    struct State;
    std::unique_ptr<State> impl;
};
