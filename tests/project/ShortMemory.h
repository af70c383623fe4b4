// Memory that runs short on purpose: while a ShortMemory lives, every allocation larger than
// its limit fails with std::bad_alloc, as it does when little memory is left.
// The test program's operator new checks the limit (ShortMemory.cpp).
#pragma once

#include <cstddef>

class ShortMemory {
 public:
  // Threads::Others leaves the thread that made the ShortMemory its full memory, as when only
  // the heaps of newly started threads find no room.
  enum class Threads { All, Others };
  explicit ShortMemory(std::size_t largestAllocation, Threads threads = Threads::All);
  ~ShortMemory();
  ShortMemory(const ShortMemory&) = delete;
  ShortMemory& operator=(const ShortMemory&) = delete;
};
