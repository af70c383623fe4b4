/*
 * Replaces the program's global operator new and delete with versions over malloc and free, so
 * that a living ShortMemory can make requests above its limit throw.
 */
#include "project/ShortMemory.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();
std::atomic<std::size_t> largest{kNoLimit};
thread_local bool spared = false;

}  // namespace

ShortMemory::ShortMemory(std::size_t largestAllocation, Threads threads) {
  spared = threads == Threads::Others;
  largest = largestAllocation;
}

ShortMemory::~ShortMemory() {
  largest = kNoLimit;
  spared = false;
}

void* operator new(std::size_t size) {
  if (size > largest.load(std::memory_order_relaxed) && !spared) throw std::bad_alloc();
  // malloc(0) may return null, which would look like exhausted memory, so one byte is asked for.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
