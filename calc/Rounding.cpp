#include "calc/Rounding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ventaro::calc {
namespace {

// A non-negative integer, 32 bits a limb from the least significant. The numbers compared
// below, a double's digits times powers of 2 and 5 for any double and its decimal exponent,
// stay under 1,700 bits.
class Whole {
 public:
  explicit Whole(std::uint64_t v) {
    limbs_[0] = static_cast<std::uint32_t>(v);
    limbs_[1] = static_cast<std::uint32_t>(v >> 32);
    size_ = 2;
  }

  void Multiply(std::uint32_t k) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t p = std::uint64_t{limbs_[i]} * k + carry;
      limbs_[i] = static_cast<std::uint32_t>(p);
      carry = p >> 32;
    }
    if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }

  void MultiplyByPowerOf5(int n) {
    constexpr std::uint32_t k5to13 = 1220703125;
    for (; n >= 13; n -= 13) Multiply(k5to13);
    std::uint32_t rest = 1;
    for (; n > 0; --n) rest *= 5;
    Multiply(rest);
  }

  void MultiplyByPowerOf2(int n) {
    const int whole = n / 32;
    const int bits = n % 32;
    if (bits != 0) Multiply(std::uint32_t{1} << bits);
    if (whole == 0) return;
    std::copy_backward(limbs_.begin(), limbs_.begin() + size_, limbs_.begin() + size_ + whole);
    std::fill(limbs_.begin(), limbs_.begin() + whole, 0);
    size_ += whole;
  }

  friend int Compare(const Whole& x, const Whole& y) {
    for (int i = std::max(x.size_, y.size_) - 1; i >= 0; --i) {
      const std::uint32_t a = i < x.size_ ? x.limbs_[i] : 0;
      const std::uint32_t b = i < y.size_ ? y.limbs_[i] : 0;
      if (a != b) return a < b ? -1 : 1;
    }
    return 0;
  }

 private:
  std::array<std::uint32_t, 80> limbs_{};
  int size_ = 0;
};

// x 2^twos 5^fives, exactly.
struct Exact {
  std::uint64_t x;
  int twos;
  int fives;
};

// The sign of a - b.
int Compare(const Exact& a, const Exact& b) {
  const int twos = std::min(a.twos, b.twos);
  const int fives = std::min(a.fives, b.fives);
  Whole x(a.x), y(b.x);
  x.MultiplyByPowerOf5(a.fives - fives);
  y.MultiplyByPowerOf5(b.fives - fives);
  x.MultiplyByPowerOf2(a.twos - twos);
  y.MultiplyByPowerOf2(b.twos - twos);
  return Compare(x, y);
}

// A positive double, or the first power of two past the largest, as m 2^q.
Exact Binary(double v) {
  if (std::isinf(v)) return {1, 1024, 0};
  int q = 0;
  const double fraction = std::frexp(v, &q);
  return {static_cast<std::uint64_t>(std::ldexp(fraction, 53)), q - 53, 0};
}

// The midpoint of two adjacent non-negative doubles below <= above.
Exact Midpoint(double below, double above) {
  const Exact a = Binary(above);
  if (below == 0) return {a.x, a.twos - 1, 0};
  const Exact b = Binary(below);
  const int twos = std::min(a.twos, b.twos);
  return {(a.x << (a.twos - twos)) + (b.x << (b.twos - twos)), twos - 1, 0};
}

bool EvenDigits(double v) {
  return (std::bit_cast<std::uint64_t>(v) & 1) == 0;
}

// 10^n for n from 0 to 27, all exact in long double (5^27 < 2^64), and up to 10^22 in double.
constexpr int kExactPowers = 27;
constexpr auto kPowersOf10 = [] {
  std::array<long double, kExactPowers + 1> p{};
  p[0] = 1;
  for (int n = 1; n <= kExactPowers; ++n) p[n] = p[n - 1] * 10;
  return p;
}();

// The double nearest c 10^e, ties to even; an infinity past the largest double.
double Nearest(std::uint64_t c, int e) {
  if (c == 0) return 0;
  // Both factors exact in double: one correctly rounded product or quotient.
  if (c < (std::uint64_t{1} << 53) && e >= -22 && e <= 22) {
    const auto power = static_cast<double>(kPowersOf10[static_cast<size_t>(e < 0 ? -e : e)]);
    return e < 0 ? static_cast<double>(c) / power : static_cast<double>(c) * power;
  }
  const Exact value{c, e, e};
  constexpr double kInf = std::numeric_limits<double>::infinity();
  double x = static_cast<double>(static_cast<long double>(c) * std::pow(10.0L, e));
  // The estimate is within a unit or so of the last place; the exact comparisons settle it.
  for (;;) {
    if (!std::isinf(x)) {
      const double above = std::nextafter(x, kInf);
      const int r = Compare(value, Midpoint(x, above));
      if (r > 0 || (r == 0 && EvenDigits(above))) {
        x = above;
        continue;
      }
    }
    if (x > 0) {
      const double below = std::nextafter(x, 0.0);
      const int r = Compare(value, Midpoint(below, x));
      if (r < 0 || (r == 0 && EvenDigits(below))) {
        x = below;
        continue;
      }
    }
    return x;
  }
}

std::uint64_t PowerOf10(int n) {
  std::uint64_t p = 1;
  for (; n > 0; --n) p *= 10;
  return p;
}

// A positive finite v rounded to `digits` significant digits, halves to even on its exact
// value: c 10^e with c of exactly `digits` digits.
struct Decimal {
  std::uint64_t c;
  int e;
};

Decimal RoundDecimal(double v, int digits) {
  const std::uint64_t lowest = PowerOf10(digits - 1);
  const std::uint64_t past = PowerOf10(digits);
  int k = static_cast<int>(std::floor(std::log10(v)));
  {
    // Scaled with one rounding in long double, v / 10^e is known to within `slack`: where that
    // leaves no doubt about the first digit's place or the rounding, the estimate decides.
    const int e = k - (digits - 1);
    if (e >= -kExactPowers && e <= kExactPowers) {
      const long double power = kPowersOf10[static_cast<size_t>(e < 0 ? -e : e)];
      const long double scaled = e < 0 ? v * power : v / power;
      const long double slack = scaled * 0x1p-62L;
      const long double c = std::nearbyint(scaled);
      if (scaled - slack >= lowest && scaled + slack < past &&
          std::fabs(scaled - c) < 0.5L - slack) {
        const auto whole = static_cast<std::uint64_t>(c);
        if (whole == past) return {whole / 10, e + 1};
        return {whole, e};
      }
    }
  }
  const Exact binary = Binary(v);
  // The power of ten of v's first digit, 10^k <= v < 10^(k + 1).
  while (Compare(binary, {1, k, k}) < 0) --k;
  while (Compare(binary, {1, k + 1, k + 1}) >= 0) ++k;
  const int e = k - (digits - 1);
  auto c =
      static_cast<std::uint64_t>(std::llround(static_cast<long double>(v) * std::pow(10.0L, -e)));
  // c is v / 10^e rounded when v lies between c - 1/2 and c + 1/2, the even one at a tie.
  for (;;) {
    const int up = Compare(binary, {2 * c + 1, e - 1, e});
    if (up > 0 || (up == 0 && c % 2 == 1)) {
      ++c;
      continue;
    }
    const int down = Compare(binary, {2 * c - 1, e - 1, e});
    if (down < 0 || (down == 0 && c % 2 == 1)) {
      --c;
      continue;
    }
    break;
  }
  // Rounded up to the next power of ten.
  if (c == past) return {c / 10, e + 1};
  return {c, e};
}

// The 15 significant digits of the largest value whose 15-digit text reads back.
constexpr std::uint64_t kLargestDigits = 179769313486231;
constexpr int kLargestExponent = 308 - 14;

}  // namespace

double RoundToDigits(double v, int digits) {
  if (!std::isfinite(v)) return v;
  if (v == 0) return 0;
  const Decimal d = RoundDecimal(std::fabs(v), digits);
  const double rounded = Nearest(d.c, d.e);
  return v < 0 ? -rounded : rounded;
}

double RoundToPattern(double v, int decimals) {
  if (!std::isfinite(v) || v == 0) return 0;
  const Decimal d = RoundDecimal(std::fabs(v), 15);
  double rounded = 0;
  if (d.e + 14 >= 15) {
    rounded = d.c > kLargestDigits && d.e == kLargestExponent
                  ? Nearest(kLargestDigits, kLargestExponent)
                  : Nearest(d.c, d.e);
  } else if (d.e >= -decimals) {
    // The 15 digits end at or before the last place kept: nothing to round.
    rounded = Nearest(d.c, d.e);
  } else {
    // Halves away from zero: the first digit dropped decides.
    const int dropped = -decimals - d.e;
    if (dropped > 15) return 0;
    const std::uint64_t p = PowerOf10(dropped);
    const std::uint64_t kept = d.c / p + (d.c % p >= p / 2 ? 1 : 0);
    if (kept == 0) return 0;
    rounded = Nearest(kept, -decimals);
  }
  return v < 0 ? -rounded : rounded;
}

double RoundSingleToDigits(float v, int digits) {
  if (!std::isfinite(v)) return v;
  if (v == 0) return 0;
  const double wide = v;
  for (int k = 1; k < digits; ++k) {
    const double fewer = RoundToDigits(wide, k);
    if (static_cast<float>(fewer) == v) return fewer;
  }
  return RoundToDigits(wide, digits);
}

}  // namespace ventaro::calc
