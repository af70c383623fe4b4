// Number text, any bytes, in a file and on a screen with either decimal separator. Whatever
// parses must format to a text that parses back to a number formatting the same way.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "shell/platform/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses where the text is read; the rest is the text.
  const auto where = data[0] & 1 ? numtext::Where::File : numtext::Where::Screen;
  numtext::SetScreenDecimalSeparator(data[0] & 2 ? ',' : '.');
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto value = numtext::Parse(text, where);
  if (!value) return 0;
  FUZZ_CHECK(std::isfinite(*value));
  if (std::fabs(*value) < 1e308) {
    const std::string shortest = numtext::Shortest(*value, where);
    const auto back = numtext::Parse(shortest, where);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(numtext::Shortest(*back, where) == shortest);
  }
  if (std::fabs(*value) <= 3.4e38) {
    // Seven digits restore most singles but not all: the text must at least settle.
    const std::string shortest = numtext::ShortestSingle(static_cast<float>(*value), where);
    const auto back = numtext::Parse(shortest, where);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(numtext::ShortestSingle(static_cast<float>(*back), where) == shortest);
  }
  for (int decimals = 0; decimals <= 3; ++decimals) {
    const auto pattern = numtext::Pattern(*value, decimals, where);
    FUZZ_CHECK(!pattern.empty() && pattern.size() < 330);
  }
  return 0;
}
