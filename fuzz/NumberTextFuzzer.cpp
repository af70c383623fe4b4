// Number text, any bytes, in a file and on a screen with either decimal separator. What parses
// must be the decimal value of the text, correctly rounded, as the C library's strtod reads the
// same text with "." in the C locale; what is refused must be no number, or one whose 15-digit
// text would be above the largest double. Whatever parses, and any finite double the bytes
// spell, must format to a text that parses back to a number formatting the same way, and the
// calculations' rounding must give the number each text reads as.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "Check.h"
#include "calc/Rounding.h"
#include "platform/NumberText.h"

using namespace ventaro;

namespace {

// The text with its blanks trimmed and its separator made ".", when it is plain or exponent
// notation with digits in the mantissa; nothing otherwise. Written apart from the parser so
// that the two can be held against each other.
std::optional<std::string> Normalised(std::string_view text, char separator) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  std::string out(text);
  size_t i = 0;
  auto digits = [&] {
    const size_t start = i;
    while (i < out.size() && out[i] >= '0' && out[i] <= '9') ++i;
    return i - start;
  };
  if (i < out.size() && (out[i] == '+' || out[i] == '-')) ++i;
  size_t mantissa = digits();
  if (i < out.size() && out[i] == separator) {
    out[i++] = '.';
    mantissa += digits();
  }
  if (mantissa == 0) return std::nullopt;
  if (i < out.size() && (out[i] == 'e' || out[i] == 'E')) {
    ++i;
    if (i < out.size() && (out[i] == '+' || out[i] == '-')) ++i;
    if (digits() == 0) return std::nullopt;
  }
  if (i != out.size()) return std::nullopt;
  return out;
}

bool SameDouble(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

void CheckWritesBack(double value, platform::Where where) {
  const std::string shortest = platform::Shortest(value, where);
  const auto back = platform::Parse(shortest, where);
  FUZZ_CHECK(back.has_value());
  FUZZ_CHECK(platform::Shortest(*back, where) == shortest);
  for (int decimals = 0; decimals <= 3; ++decimals) {
    const auto pattern = platform::Pattern(value, decimals, where);
    FUZZ_CHECK(!pattern.empty() && pattern.size() < 32);
    FUZZ_CHECK(platform::Parse(pattern, where).has_value());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses where the text is read; the rest is the text.
  const auto where = data[0] & 1 ? platform::Where::File : platform::Where::Screen;
  platform::SetScreenDecimalSeparator(data[0] & 2 ? ',' : '.');
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  // The same bytes as a double: every finite value the program can hold must be shown in a
  // text that reads back, whether or not a file could hold its 15 digits.
  if (size >= 1 + sizeof(double)) {
    double raw;
    std::memcpy(&raw, data + 1, sizeof raw);
    if (std::isfinite(raw)) {
      for (int decimals = 0; decimals <= 3; ++decimals) {
        const auto pattern = platform::Pattern(raw, decimals, where);
        FUZZ_CHECK(!pattern.empty() && pattern.size() < 32);
        const auto shown = platform::Parse(pattern, where);
        FUZZ_CHECK(shown.has_value());
        // The calculations round on the numbers to what the pattern shows.
        FUZZ_CHECK(SameDouble(calc::RoundToPattern(raw, decimals), *shown));
      }
      const auto shortest = platform::Parse(platform::Shortest(raw, where), where);
      FUZZ_CHECK(platform::ReadsBack(raw) == shortest.has_value());
      if (shortest) FUZZ_CHECK(SameDouble(calc::RoundToDigits(raw, 15), *shortest + 0.0));
    }
  }

  const auto read = platform::ParseNumber(text, where);
  const auto normal = Normalised(text, platform::DecimalSeparator(where));
  FUZZ_CHECK(normal.has_value() == (read.refusal != platform::Refusal::NotANumber));
  if (!normal) return 0;
  // glibc's strtod rounds correctly at any length; the fuzzer never leaves the C locale.
  errno = 0;
  const double expected = std::strtod(normal->c_str(), nullptr);
  const bool overflow = errno == ERANGE && std::isinf(expected);
  if (read.refusal == platform::Refusal::OutOfRange) {
    FUZZ_CHECK(overflow || !platform::ReadsBack(expected));
    return 0;
  }
  FUZZ_CHECK(!overflow);
  FUZZ_CHECK(SameDouble(read.value, expected));
  FUZZ_CHECK(platform::ReadsBack(read.value));
  CheckWritesBack(read.value, where);
  if (std::fabs(read.value) <= 3.4e38) {
    // Seven digits restore most singles but not all: the text must at least settle.
    const std::string shortest = platform::ShortestSingle(static_cast<float>(read.value), where);
    const auto back = platform::Parse(shortest, where);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(platform::ShortestSingle(static_cast<float>(*back), where) == shortest);
  }
  return 0;
}
