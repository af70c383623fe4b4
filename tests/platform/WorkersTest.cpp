#include "platform/Workers.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace ventaro;

namespace {

// The first `count` CPUs of the calling thread's mask, or fewer when it has fewer.
cpu_set_t FirstCpus(int count) {
  cpu_set_t all, some;
  CPU_ZERO(&all);
  CPU_ZERO(&some);
  EXPECT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &some);
      ++taken;
    }
  }
  return some;
}

// How many items each of `items` was done, on a pool of `workers`.
std::vector<int> TimesDone(unsigned workers, std::size_t items) {
  std::vector<std::atomic<int>> done(items);
  platform::WorkerPool pool(workers);
  pool.Run(items, [&](std::size_t item, unsigned thread) {
    EXPECT_LE(thread, pool.Workers());
    ++done[item];
  });
  std::vector<int> times;
  for (const auto& each : done) times.push_back(each.load());
  return times;
}

}  // namespace

TEST(CpuCount, FollowsTheAffinityMask) {
  for (const int cpus : {1, 2, 3}) {
    const cpu_set_t mask = FirstCpus(cpus);
    unsigned seen = 0;
    // On a thread of its own, so that the test's other threads keep every CPU.
    std::thread([&] {
      ASSERT_EQ(::sched_setaffinity(0, sizeof mask, &mask), 0);
      seen = platform::CpuCount();
    }).join();
    EXPECT_EQ(seen, static_cast<unsigned>(CPU_COUNT(&mask))) << cpus;
  }
  EXPECT_GE(platform::CpuCount(), 1u);
}

TEST(WorkerPool, DoesEveryItemOnce) {
  const struct {
    unsigned workers;
    std::size_t items;
  } cases[] = {{0, 0}, {0, 5}, {1, 1}, {3, 0}, {3, 2}, {3, 1000}, {16, 37}};
  for (const auto& c : cases) {
    EXPECT_EQ(TimesDone(c.workers, c.items), std::vector<int>(c.items, 1))
        << c.workers << " workers, " << c.items << " items";
  }
}

TEST(WorkerPool, RunsOneRunAfterAnother) {
  platform::WorkerPool pool(4);
  std::atomic<long> sum{0};
  for (std::size_t run = 1; run <= 50; ++run)
    pool.Run(run, [&](std::size_t item, unsigned) { sum += static_cast<long>(item) + 1; });
  long expected = 0;
  for (long run = 1; run <= 50; ++run) expected += run * (run + 1) / 2;
  EXPECT_EQ(sum.load(), expected);
}

TEST(WorkerPool, AJobThatThrowsEndsTheRunAndIsRaisedOnce) {
  for (const unsigned workers : {0u, 3u}) {
    platform::WorkerPool pool(workers);
    std::atomic<int> done{0};
    EXPECT_THROW(pool.Run(100000,
                          [&](std::size_t item, unsigned) {
                            if (item == 10) throw std::runtime_error("item 10");
                            ++done;
                          }),
                 std::runtime_error);
    EXPECT_LT(done.load(), 100000 - 1) << workers;
    // The pool goes on with the next run.
    EXPECT_NO_THROW(pool.Run(10, [&](std::size_t, unsigned) {}));
  }
}

TEST(WorkerPool, StartedItemsAreDoneWhileTheCallerWaitsOrSkips) {
  for (const unsigned workers : {0u, 2u}) {
    platform::WorkerPool pool(workers);
    std::vector<int> done(500);
    pool.Start(done.size(), [&](std::size_t item, unsigned thread) {
      EXPECT_TRUE(workers == 0 ? thread == 0 : thread >= 1);
      ++done[item];
    });
    pool.Wait();
    EXPECT_EQ(done, std::vector<int>(500, 1)) << workers;

    // Skipped from the first item on: nothing more is begun.
    std::atomic<int> begun{0};
    pool.Start(1000000, [&](std::size_t, unsigned) {
      ++begun;
      pool.SkipRest();
    });
    pool.Wait();
    EXPECT_LE(begun.load(), static_cast<int>(workers) + 1) << workers;
  }
}

// Without memory for a thread's stack a pool has no workers, and the calling thread does it
// all. Ends the process with 0 when it did.
[[noreturn]] static void WorkWithoutRoomForThreads() {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  // Room for small allocations, none for a thread's stack of megabytes.
  const rlim_t now = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
  const rlimit limit{now + (1 << 20), now + (1 << 20)};
  if (::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
  std::vector<int> done(100);
  {
    platform::WorkerPool pool(8);
    if (pool.Workers() != 0) std::_Exit(4);
    pool.Run(done.size(), [&](std::size_t item, unsigned) { ++done[item]; });
  }
  std::atomic<std::size_t> sum{0};
  platform::ParallelFor(done.size(), 8, [&](std::size_t item) { sum += ++done[item]; });
  std::_Exit(done == std::vector<int>(100, 2) && sum == 200 ? 0 : 5);
}

TEST(WorkerPool, ThreadsThatCannotStartLeaveTheWorkToTheCaller) {
  // A fresh process: a forked one would find stacks that earlier threads left cached.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(WorkWithoutRoomForThreads(), ::testing::ExitedWithCode(0), "");
}

TEST(ParallelFor, DoesEveryItemOnceOnAsManyThreadsAsAsked) {
  for (const unsigned threads : {0u, 1u, 4u}) {
    std::vector<std::atomic<int>> done(300);
    platform::ParallelFor(done.size(), threads, [&](std::size_t item) { ++done[item]; });
    for (const auto& each : done) EXPECT_EQ(each.load(), 1) << threads;
  }
}
