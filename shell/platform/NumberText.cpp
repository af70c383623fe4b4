#include "shell/platform/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>

namespace numtext {
namespace {

char screenSeparator = '.';

// Decimal digits and exponent of a finite value: value = 0.d1d2d3... x 10^(exponent + 1),
// i.e. digits[0] is the first significant digit and exponent its power of ten.
struct Decimal {
  bool negative = false;
  std::string digits;  // significant digits, no leading zeros; "0" for zero
  int exponent = 0;
};

// The digits and exponent of a text in the scientific form to_chars writes ("-1.5e-08").
Decimal FromScientific(std::string_view text) {
  Decimal d;
  size_t pos = 0;
  if (text[pos] == '-') {
    d.negative = true;
    ++pos;
  }
  const size_t e = text.find('e');
  for (size_t i = pos; i < e; ++i) {
    if (text[i] != '.') d.digits.push_back(text[i]);
  }
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                  d.exponent);
  return d;
}

Decimal ToDecimal(double value, int significant) {
  Decimal d;
  if (value == 0) {
    d.digits = "0";
    return d;
  }
  std::array<char, 64> buf{};
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                           std::chars_format::scientific, significant - 1);
  return FromScientific(std::string_view(buf.data(), static_cast<size_t>(res.ptr - buf.data())));
}

// The digits and exponent of a value as to_chars writes it in scientific form ("-1.5e-08"),
// with the precision given or, without one, its shortest. Digits are those between the sign and
// the "e", the point skipped; the exponent is that of the first digit.
struct Scientific {
  std::array<char, 32> digits;
  int count = 0;
  int exponent = 0;
};

template <typename T>
Scientific ScientificOf(T value, std::optional<int> precision) {
  std::array<char, 64> buf;
  const auto res = precision ? std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                             std::chars_format::scientific, *precision)
                             : std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                             std::chars_format::scientific);
  Scientific s;
  const char* p = buf.data() + (buf[0] == '-' ? 1 : 0);
  for (; *p != 'e'; ++p) {
    if (*p != '.') s.digits[static_cast<size_t>(s.count++)] = *p;
  }
  ++p;
  if (*p == '+') ++p;
  std::from_chars(p, res.ptr, s.exponent);
  return s;
}

char* Copy(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// The shortest text of a value of the type given, written at out, which has room for
// kLongestShortest characters; returns its end.
template <typename T>
char* WriteShortest(char* out, T value, int significant, char separator) {
  if (!std::isfinite(value))
    return Copy(out, std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf"));
  if (value == 0) return Copy(out, "0");
  // Whole numbers of few enough digits, most of what a project file holds, are their digits.
  const double limit = significant >= 15 ? 1e15 : 1e7;
  if (value == std::trunc(value) && std::fabs(value) < limit) {
    return std::to_chars(out, out + kLongestShortest, static_cast<long long>(value)).ptr;
  }
  // The shortest text that reads back to the value, when it has few enough digits, is the
  // value rounded to that many digits with the trailing zeros dropped; otherwise round.
  Scientific d = ScientificOf(value, std::nullopt);
  if (d.count > significant) d = ScientificOf(static_cast<double>(value), significant - 1);
  while (d.count > 1 && d.digits[static_cast<size_t>(d.count - 1)] == '0') --d.count;

  // Plain notation for moderate exponents, else as 1.5E-08.
  if (value < 0) *out++ = '-';
  const std::string_view digits(d.digits.data(), static_cast<size_t>(d.count));
  if (d.exponent >= -7 && d.exponent < 15) {
    if (d.exponent < 0) {
      *out++ = '0';
      *out++ = separator;
      const auto zeros = static_cast<size_t>(-d.exponent - 1);
      std::memset(out, '0', zeros);
      return Copy(out + zeros, digits);
    }
    const auto whole = static_cast<size_t>(d.exponent + 1);
    if (whole >= digits.size()) {
      out = Copy(out, digits);
      std::memset(out, '0', whole - digits.size());
      return out + (whole - digits.size());
    }
    out = Copy(out, digits.substr(0, whole));
    *out++ = separator;
    return Copy(out, digits.substr(whole));
  }
  *out++ = digits[0];
  if (digits.size() > 1) {
    *out++ = separator;
    out = Copy(out, digits.substr(1));
  }
  *out++ = 'E';
  *out++ = d.exponent < 0 ? '-' : '+';
  const int e = std::abs(d.exponent);
  if (e < 10) *out++ = '0';
  return std::to_chars(out, out + 4, e).ptr;
}

template <typename T>
std::string ShortestOf(T value, int significant, Where where) {
  std::array<char, kLongestShortest> buf;
  char* end = WriteShortest(buf.data(), value, significant, DecimalSeparator(where));
  return std::string(buf.data(), static_cast<size_t>(end - buf.data()));
}

}  // namespace

void SetScreenDecimalSeparator(char separator) {
  screenSeparator = separator;
}

char DecimalSeparator(Where where) {
  return where == Where::File ? '.' : screenSeparator;
}

std::string Shortest(double value, Where where) {
  return ShortestOf(value, 15, where);
}

std::string ShortestSingle(float value, Where where) {
  return ShortestOf(value, 7, where);
}

char* WriteShortest(char* out, double value, Where where) {
  return WriteShortest(out, value, 15, DecimalSeparator(where));
}

char* WriteShortestSingle(char* out, float value, Where where) {
  return WriteShortest(out, value, 7, DecimalSeparator(where));
}

std::string Pattern(double value, int decimals, Where where) {
  if (!std::isfinite(value)) return ShortestOf(value, 15, where);
  const Decimal d = ToDecimal(value, 15);
  // Digits of the integer and fraction parts, the fraction kept to `decimals` places and the
  // first dropped digit deciding the rounding (halves go away from zero).
  std::string whole;
  std::string fraction;
  int firstDropped = 0;
  if (value != 0) {
    const int n = static_cast<int>(d.digits.size());
    for (int pos = d.exponent; pos >= -decimals - 1; --pos) {
      const int index = d.exponent - pos;
      const char digit = index < n ? d.digits[static_cast<size_t>(index)] : '0';
      if (pos >= 0) {
        whole.push_back(digit);
      } else if (pos >= -decimals) {
        fraction.push_back(digit);
      } else {
        firstDropped = digit - '0';
      }
    }
  }
  while (static_cast<int>(fraction.size()) < decimals) fraction.insert(fraction.begin(), '0');
  if (whole.empty()) whole = "0";
  std::string all = whole + fraction;
  if (firstDropped >= 5) {
    int i = static_cast<int>(all.size()) - 1;
    while (i >= 0 && all[static_cast<size_t>(i)] == '9') all[static_cast<size_t>(i--)] = '0';
    if (i < 0) {
      all.insert(all.begin(), '1');
    } else {
      ++all[static_cast<size_t>(i)];
    }
  }
  const size_t wholeLength = all.size() - static_cast<size_t>(decimals);
  std::string out;
  const bool zero = all.find_first_not_of('0') == std::string::npos;
  if (d.negative && !zero) out.push_back('-');
  out += all.substr(0, wholeLength);
  if (decimals > 0) {
    out += DecimalSeparator(where);
    out += all.substr(wholeLength);
  }
  return out;
}

std::optional<double> Parse(std::string_view text, Where where) {
  const char separator = DecimalSeparator(where);
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);

  // Check the grammar ourselves, so that only plain and exponent notation pass.
  std::string normal;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') normal.push_back('-');
    ++i;
  }
  int mantissaDigits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    normal.push_back(text[i++]);
    ++mantissaDigits;
  }
  if (i < text.size() && text[i] == separator) {
    normal.push_back('.');
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      normal.push_back(text[i++]);
      ++mantissaDigits;
    }
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    normal.push_back('e');
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal.push_back(text[i++]);
    int exponentDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      normal.push_back(text[i++]);
      ++exponentDigits;
    }
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;

  double value = 0;
  const char* first = normal.data();
  const char* last = normal.data() + normal.size();
  auto res = std::from_chars(first, last, value);
  if (res.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is refused.
    const auto e = normal.find('e');
    if (e != std::string::npos && normal[e + 1] == '-') return 0.0;
    return std::nullopt;
  }
  if (res.ec != std::errc() || res.ptr != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace numtext
