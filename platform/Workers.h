// Threads for work that splits into independent items: how many CPUs the process may run on,
// and a pool of workers that sleep between runs and share out the items of one run at a time.
// Nothing else in the program starts threads.
// Invariants: every item of a run is done exactly once, on one thread, unless the run is cut
// short (a job that throws, SkipRest); a run is over only when no worker is still inside a job;
// a pool that could start no worker at all still does every item, on the calling thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ventaro::platform {

// The CPUs this process may run on: its affinity mask, which taskset, a cpuset or a
// container's CPU limit narrow; at least 1.
unsigned CpuCount();

class WorkerPool {
 public:
  // job(item, thread) with thread 0 for the calling thread and 1 to Workers() for the workers,
  // so that a job can keep scratch space per thread.
  using Job = std::function<void(std::size_t item, unsigned thread)>;

  // Starts `workers` threads beside the calling one. Threads or memory that cannot be had
  // leave fewer (perhaps none); the calling thread then does the rest.
  explicit WorkerPool(unsigned workers);
  // Waits for a run in progress, its items not yet begun left undone.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  unsigned Workers() const { return static_cast<unsigned>(threads_.size()); }

  // Does items [0, items) on the workers and the calling thread, and returns when all are
  // done. A job that throws leaves the items not yet begun undone; the first exception is
  // raised again here once every thread is out of its job.
  void Run(std::size_t items, const Job& job);

  // The same run on the workers alone, returning at once, for a caller with work of its own
  // meanwhile; Wait ends it. Without workers, Wait does the items itself.
  void Start(std::size_t items, Job job);
  // Waits for the run Start began, calling tick (if any) on this thread every `every` while
  // the workers are at it; then raises again the first exception a job threw.
  void Wait(std::chrono::milliseconds every = std::chrono::milliseconds{50},
            const std::function<void()>& tick = {});
  // The items of the run not yet begun are left undone; the jobs in progress finish. Safe to
  // call from a tick or a job.
  void SkipRest();

 private:
  void Work(unsigned thread);
  // Takes items until there are none left; the first job to throw ends the run.
  void DoItems(const Job& job, unsigned thread);

  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  Job job_;
  bool running_ = false;  // a run is on, under mutex_
  std::size_t items_ = 0;
  std::atomic<std::size_t> next_{0};
  unsigned busy_ = 0;         // workers inside the run, under mutex_
  std::uint64_t run_ = 0;     // counts the runs, so that a worker joins each once
  bool stopping_ = false;     // under mutex_
  std::exception_ptr fault_;  // under mutex_
  std::vector<std::thread> threads_;
};

// job(item) for items [0, items) on up to `threads` threads, the calling one among them
// (0: CpuCount()), started for this call; no more threads than items.
void ParallelFor(std::size_t items, unsigned threads, const std::function<void(std::size_t)>& job);

}  // namespace ventaro::platform
