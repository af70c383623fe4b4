#include "platform/Workers.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

namespace ventaro::platform {

unsigned CpuCount() {
  // The mask is as large as the kernel's CPU limit; a fixed cpu_set_t holds 1024, so a larger
  // machine is asked again with room for more.
  for (int cpus = CPU_SETSIZE; cpus <= (1 << 16); cpus *= 2) {
    const std::size_t size = CPU_ALLOC_SIZE(cpus);
    const auto free = [](cpu_set_t* set) { CPU_FREE(set); };
    std::unique_ptr<cpu_set_t, decltype(free)> set(CPU_ALLOC(cpus), free);
    if (!set) break;
    CPU_ZERO_S(size, set.get());
    if (::sched_getaffinity(0, size, set.get()) == 0) {
      const int count = CPU_COUNT_S(size, set.get());
      return static_cast<unsigned>(std::max(1, count));
    }
    if (errno != EINVAL) break;
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

WorkerPool::WorkerPool(unsigned workers) {
  try {
    threads_.reserve(workers);
    for (unsigned i = 1; i <= workers; ++i) threads_.emplace_back([this, i] { Work(i); });
  } catch (const std::system_error&) {
    // No more threads to be had: the ones there share the work.
  } catch (const std::bad_alloc&) {
    // Nor the memory for one.
  }
}

WorkerPool::~WorkerPool() {
  SkipRest();
  {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return busy_ == 0; });
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::DoItems(const Job& job, unsigned thread) {
  for (;;) {
    const std::size_t item = next_.fetch_add(1, std::memory_order_relaxed);
    if (item >= items_) return;
    try {
      job(item, thread);
    } catch (...) {
      SkipRest();
      const std::lock_guard lock(mutex_);
      if (!fault_) fault_ = std::current_exception();
      return;
    }
  }
}

// A worker joins a run under the lock and only while it is on, so one that wakes late finds
// nothing to do rather than a job that has already returned.
void WorkerPool::Work(unsigned thread) {
  std::unique_lock lock(mutex_);
  std::uint64_t joined = 0;
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || (running_ && run_ != joined); });
    if (stopping_) return;
    joined = run_;
    ++busy_;
    lock.unlock();
    DoItems(job_, thread);
    lock.lock();
    if (--busy_ == 0) finished_.notify_all();
  }
}

void WorkerPool::Start(std::size_t items, Job job) {
  {
    const std::lock_guard lock(mutex_);
    job_ = std::move(job);
    items_ = items;
    next_.store(0, std::memory_order_relaxed);
    fault_ = nullptr;
    running_ = true;
    ++run_;
  }
  wake_.notify_all();
}

void WorkerPool::Wait(std::chrono::milliseconds every, const std::function<void()>& tick) {
  if (threads_.empty()) DoItems(job_, 0);
  std::unique_lock lock(mutex_);
  // Done once every item is taken and no worker is still in the run: a worker that has not
  // woken yet would find nothing left.
  const auto done = [this] {
    return busy_ == 0 && next_.load(std::memory_order_relaxed) >= items_;
  };
  while (!finished_.wait_for(lock, every, done)) {
    if (!tick) continue;
    lock.unlock();
    tick();
    lock.lock();
  }
  running_ = false;
  job_ = nullptr;
  if (std::exception_ptr fault = std::exchange(fault_, nullptr)) std::rethrow_exception(fault);
}

void WorkerPool::Run(std::size_t items, const Job& job) {
  // The job is only borrowed for the run: it outlives it here.
  Start(items, [&job](std::size_t item, unsigned thread) { job(item, thread); });
  // The calling thread takes items too rather than wait idle: on a busy machine the workers
  // may be slow to wake.
  if (!threads_.empty()) DoItems(job, 0);
  Wait();
}

void WorkerPool::SkipRest() {
  // Past the end: every later fetch_add finds nothing, whatever it adds.
  next_.store(static_cast<std::size_t>(-1) / 2, std::memory_order_relaxed);
}

void ParallelFor(std::size_t items, unsigned threads, const std::function<void(std::size_t)>& job) {
  if (threads == 0) threads = CpuCount();
  const std::size_t workers = std::min<std::size_t>(threads, items) - (items > 0 ? 1 : 0);
  if (workers == 0) {
    for (std::size_t item = 0; item < items; ++item) job(item);
    return;
  }
  WorkerPool pool(static_cast<unsigned>(workers));
  pool.Run(items, [&job](std::size_t item, unsigned) { job(item); });
}

}  // namespace ventaro::platform
