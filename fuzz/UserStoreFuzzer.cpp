// A per-user store value file with any bytes, as its reader takes it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "platform/UserStore.h"

using namespace ventaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto text = platform::ReadValueFile(bytes);
  if (!text) {
    FUZZ_CHECK(!text.error().reason.empty());
    return 0;
  }
  // Whatever was read is kept as text, and that text reads back as itself.
  const std::string written = platform::ValueFileBytes(*text);
  const auto again = platform::ReadValueFile(written);
  FUZZ_CHECK(again.ok() && *again == *text);
  // A file in the form the store writes is that form to the byte.
  if (bytes.rfind("1\n", 0) == 0) FUZZ_CHECK(written == bytes);
  return 0;
}
