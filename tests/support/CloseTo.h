// A computed floating result against its worked value, to a tolerance relative to that value:
// |actual - expected| <= rel x |expected|. One relative bound means the same at every magnitude,
// where an absolute one is loose for small values and finer than the arithmetic for large ones.
// Use as EXPECT_TRUE(IsCloseTo(actual, expected, rel)); a value that must come out exactly, bit
// for bit, is compared with EXPECT_EQ instead. NaN is close to nothing.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>

inline testing::AssertionResult IsCloseTo(double actual, double expected, double rel) {
  const double off = std::fabs(actual - expected);
  if (off <= rel * std::fabs(expected)) return testing::AssertionSuccess();
  std::ostringstream told;
  told << std::setprecision(17) << actual << " is " << off << " (" << std::setprecision(3)
       << off / std::fabs(expected) << " of it) from " << std::setprecision(17) << expected
       << ", beyond the relative " << std::setprecision(3) << rel;
  return testing::AssertionFailure() << told.str();
}
