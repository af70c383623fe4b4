#include "shell/platform/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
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

void StripTrailingZeros(Decimal& d) {
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

// Lays the digits out in plain notation for moderate exponents, else as 1.5E-08.
std::string Layout(const Decimal& d, char separator) {
  std::string out;
  if (d.negative) out.push_back('-');
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent >= -7 && d.exponent < 15) {
    if (d.exponent < 0) {
      out += '0';
      out += separator;
      out.append(static_cast<size_t>(-d.exponent - 1), '0');
      out += d.digits;
    } else if (d.exponent + 1 >= n) {
      out += d.digits;
      out.append(static_cast<size_t>(d.exponent + 1 - n), '0');
    } else {
      out += d.digits.substr(0, static_cast<size_t>(d.exponent + 1));
      out += separator;
      out += d.digits.substr(static_cast<size_t>(d.exponent + 1));
    }
    return out;
  }
  out += d.digits[0];
  if (n > 1) {
    out += separator;
    out += d.digits.substr(1);
  }
  out += 'E';
  out += d.exponent < 0 ? '-' : '+';
  const int e = std::abs(d.exponent);
  if (e < 10) out += '0';
  out += std::to_string(e);
  return out;
}

template <typename T>
std::string ShortestOf(T value, int significant, Where where) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
  if (value == 0) return "0";
  // Whole numbers of few enough digits, most of what a project file holds, are their digits.
  const double limit = significant >= 15 ? 1e15 : 1e7;
  if (value == std::trunc(value) && std::fabs(value) < limit) {
    std::array<char, 24> digits{};
    auto end =
        std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<long long>(value))
            .ptr;
    return std::string(digits.data(), end);
  }
  // The shortest text that reads back to the value, when it has few enough digits, is the
  // value rounded to that many digits with the trailing zeros dropped; otherwise round.
  std::array<char, 64> buf{};
  auto res =
      std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
  Decimal d =
      FromScientific(std::string_view(buf.data(), static_cast<size_t>(res.ptr - buf.data())));
  if (static_cast<int>(d.digits.size()) > significant) {
    d = ToDecimal(static_cast<double>(value), significant);
  }
  StripTrailingZeros(d);
  return Layout(d, DecimalSeparator(where));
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
