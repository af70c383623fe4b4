#include <gtest/gtest.h>

#include "calc/CalcError.h"
#include "calc/Sizing.h"
#include "platform/NumberText.h"

using namespace ventaro;
using namespace ventaro::calc;

namespace {
std::string Two(double v) {
  return platform::Pattern(v, 2);
}
}  // namespace

TEST(RoundOffSize, RaisesToTheNextMultiple) {
  struct Case {
    double x;
    std::int16_t roundOff;
    double expected;
  };
  const Case cases[] = {
      {0.2123, 25, 0.225},
      {0.225, 25, 0.225},
      {0.2254, 25, 0.225},
      {0.2256, 25, 0.25},
      {0.0004, 25, 0.0},
      {0.2123, 30, 0.24},
      {0.3, 1, 0.3},
      {1.0001, 25, 1.0},
      // Exact half millimetres: the millimetres rounded to even are raised, so the result is
      // always a multiple of the roundoff.
      {0.2255, 25, 0.25},
      {0.2745, 25, 0.275},
      {0.0125, 25, 0.025},
      {0.2755, 25, 0.3},
      {0.0005, 25, 0.0},
      {1.0005, 25, 1.0},
      {0.0375, 25, 0.05},
      {0.2745, 1, 0.274},
      {-0.2123, 25, -0.175},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(RoundOffSize(c.x, c.roundOff), c.expected) << c.x << " / " << c.roundOff;
  }
}

TEST(RoundOffSize, ZeroRoundOffIsACalculationError) {
  EXPECT_THROW(RoundOffSize(0.2, 0), CalcError);
}

TEST(SizeRectangle, LossModeExample) {
  const auto r = SizeRectangle(Mode::Loss, 0.5, 0.3, 0.00015, 0.8f, 0, {25, 26});
  EXPECT_EQ(r.steps, 5);  // four up, one back
  EXPECT_DOUBLE_EQ(r.W, 0.375);
  EXPECT_EQ(Two(r.V), "4.68");
  EXPECT_EQ(Two(r.L), "0.69");
  EXPECT_DOUBLE_EQ(r.De, 0.375);
}

TEST(SizeRectangle, ATestedLossEqualToTheLossTargetMeetsIt) {
  // In single precision the loss the fourth step tests (step 3) is exactly this target: the
  // target is met there, so the search steps back once and ends, as at any loss above it.
  const float target = 0.799179256f;
  for (const auto& r : {SizeRectangle(Mode::Loss, 0.5, 0.3, 0.00015, target, 0, {25, 26}),
                        SizeRectangleFull(Mode::Loss, 0.5, 0.3, 0.00015, target, 0, {25, 26})}) {
    EXPECT_EQ(r.steps, 4);
    EXPECT_DOUBLE_EQ(r.W, 0.375);
    EXPECT_DOUBLE_EQ(r.L, 0.68970762866015811);
  }
}

TEST(SizeRectangle, VelocityModeExample) {
  const auto r = SizeRectangle(Mode::Velocity, 0.5, 0.3, 0.00015, 0, 5.0f, {25, 26});
  EXPECT_EQ(r.steps, 1);
  EXPECT_DOUBLE_EQ(r.W, 0.375);
  EXPECT_EQ(Two(r.V), "4.68");
  EXPECT_EQ(Two(r.L), "0.69");
}

TEST(SizeRectangle, CappedModeExample) {
  const auto r = SizeRectangle(Mode::Capped, 0.5, 0.3, 0.00015, 0.5f, 6.0f, {25, 26});
  EXPECT_EQ(r.steps, 185);
  EXPECT_DOUBLE_EQ(r.W, 0.45);
  EXPECT_EQ(Two(r.V), "3.92");
  EXPECT_EQ(Two(r.L), "0.45");
  EXPECT_DOUBLE_EQ(r.De, 0.425);
}

TEST(SizeRectangle, FaultsEndTheSearch) {
  EXPECT_THROW(SizeRectangle(Mode::Loss, 0.5, 0, 0.00015, 0.8f, 0, {25, 26}), CalcError);
  EXPECT_THROW(SizeRectangle(Mode::Velocity, 0, 0.3, 0.00015, 0, 5.0f, {25, 26}), CalcError);
  EXPECT_THROW(SizeRectangle(Mode::Loss, 0.5, 0.3, 0.00015, 0.8f, 0, {0, 26}), CalcError);
  // A loss cap no velocity meets drives the design velocity to zero.
  EXPECT_THROW(SizeRectangle(Mode::Capped, 0.5, 0.3, 0.00015, 0.0f, 1.0f, {25, 26}), CalcError);
}

TEST(SizeRectangle, ASearchThatNeverEndsIsBounded) {
  // A huge roundoff keeps the rounded rectangle's loss far below any reachable target.
  EXPECT_THROW(SizeRectangle(Mode::Loss, 0.5, 0.3, 0.00015, 30000.0f, 0, {32000, 26}), CalcError);
}
