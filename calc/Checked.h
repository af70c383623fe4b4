// Checked arithmetic: every operation whose result is not a finite number raises CalcError,
// which catches division by zero (x/0 and 0/0), overflow, the root or fractional power of a
// negative number and the logarithm of zero or below. The inputs are always finite, so a
// non-finite result can only come from the operation itself. The formulas and searches of calc
// raise it as they are; a caller outside calc runs them through Checked and gets a Result, so a
// CalcError ends there and never passes a function of another module.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "calc/CalcError.h"
#include "platform/Result.h"

namespace ventaro::calc {

[[noreturn]] void Fail(const char* what);

inline double Finite(double value, const char* what) {
  if (!std::isfinite(value)) [[unlikely]]
    Fail(what);
  return value;
}

inline double Div(double x, double y) {
  if (y == 0) [[unlikely]]
    Fail("division by zero");
  return Finite(x / y, "overflow in a division");
}
inline double Mul(double x, double y) {
  return Finite(x * y, "overflow in a multiplication");
}
inline double Add(double x, double y) {
  return Finite(x + y, "overflow in an addition");
}
inline double Sqrt(double x) {
  if (x < 0) [[unlikely]]
    Fail("square root of a negative number");
  return std::sqrt(x);
}
inline double Log(double x) {
  if (x <= 0) [[unlikely]]
    Fail("logarithm of zero or a negative number");
  return std::log(x);
}
inline double Pow(double x, double y) {
  if (y == 2) return Finite(x * x, "overflow in a power");  // exactly pow(x, 2)
  // A negative base to a fractional power and zero to a negative power give no finite number.
  return Finite(std::pow(x, y),
                "invalid power (a negative base, or zero to a negative power) or overflow");
}

// Runs work, whose arithmetic may raise CalcError, and gives what it returns, or the failure with
// the operation's words as its reason ("division by zero").
template <class Work>
auto Checked(Work&& work) -> platform::Result<std::invoke_result_t<Work>> {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
      std::forward<Work>(work)();
      return {};
    } else {
      return std::forward<Work>(work)();
    }
  } catch (const CalcError& error) {
    return platform::Fail(error.what());
  }
}

// Conversion to single precision, as results and targets are held.
inline float ToSingle(double x) {
  if (std::fabs(x) > std::numeric_limits<float>::max()) [[unlikely]]
    Fail("overflow converting to single precision");
  return static_cast<float>(x);
}

// Rounds to the nearest whole number, ties to even, as a 32-bit integer.
inline std::int32_t ToLong(double x) {
  const double r = std::nearbyint(x);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) [[unlikely]]
    Fail("overflow converting to an integer");
  return static_cast<std::int32_t>(r);
}

}  // namespace ventaro::calc
