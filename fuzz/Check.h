// What every fuzz target asserts besides "no sanitizer finding": a failed check aborts, which
// libFuzzer reports with the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)

// A message for the user is short and holds no control character, whatever the input was.
inline bool Presentable(std::string_view message, std::size_t longest) {
  if (message.size() > longest) return false;
  for (unsigned char c : message) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}
