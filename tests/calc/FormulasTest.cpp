#include <gtest/gtest.h>

#include "calc/CalcError.h"
#include "calc/FluidProperties.h"
#include "calc/Formulas.h"
#include "support/CloseTo.h"

using namespace ventaro;
using namespace ventaro::calc;

TEST(FluidProperties, AirAt26Degrees) {
  EXPECT_TRUE(IsCloseTo(calc::Density(26), 1.1859, 1e-14));
  EXPECT_TRUE(IsCloseTo(calc::Viscosity(26), 1.846e-5, 1e-14));
}

TEST(formulas, RoundDuctExampleAt400mm) {
  const double Q = 0.5, D = 0.4, eps = 0.00015;
  const double V = VelocityFromFlow(Q, D);
  EXPECT_TRUE(IsCloseTo(V, 3.97887357729712, 1e-14));  // 0.5 / (0.4^2 x 3.14159265359 / 4)
  const double Re = ReynoldsNumber(V, D, calc::Density(26), calc::Viscosity(26));
  EXPECT_TRUE(IsCloseTo(Re, 102243.687439147, 1e-14));  // V x 0.4 x 1.1859 / 1.846e-5

  double f = 1.0;
  EXPECT_EQ(FrictionFactor(Q, D, eps, f, 1.0, 26), f);
  EXPECT_TRUE(IsCloseTo(f, 0.0197376, 2.5e-6));

  const double L = FrictionLossPerMetre(f, D, V, 1.1859);
  EXPECT_TRUE(IsCloseTo(L, 0.463204, 1e-6));
  EXPECT_TRUE(IsCloseTo(DiameterFromLoss(f, L, Q, 1.1859), 0.4, 1e-14));
  EXPECT_TRUE(IsCloseTo(DiameterFromVelocity(V, Q), 0.4, 1e-14));
  EXPECT_TRUE(IsCloseTo(FlowFromVelocity(V, D), Q, 1e-15));
}

TEST(formulas, FlexibleRoughness) {
  double f = 1.0;
  FrictionFactor(0.5, 0.4, 0.002, f, 1.0, 26);
  EXPECT_TRUE(IsCloseTo(f, 0.0312866, 1.5e-6));
}

TEST(formulas, OtherSideReachesTheSameSideFromBothStarts) {
  for (double start : {1E+50, 0.3}) {
    double b = start;
    EXPECT_TRUE(IsCloseTo(OtherSide(0.3, 0.4, b, 1.0), 0.450925, 1e-6)) << start;
    EXPECT_TRUE(IsCloseTo(b, 0.450925, 1e-6));
  }
  double b = 0.3;
  EXPECT_TRUE(IsCloseTo(EquivalentDiameter(0.3, OtherSide(0.3, 0.4, b, 1.0)), 0.403446, 1.2e-6));
}

TEST(formulas, EquivalentDiameterAndLog10) {
  EXPECT_TRUE(IsCloseTo(EquivalentDiameter(0.3, 0.4), 0.380767, 1.3e-6));
  EXPECT_TRUE(IsCloseTo(Log10(1000), 3, 3e-16));
}

TEST(formulas, ArithmeticFaultsRaiseTheCalculationError) {
  double f = 1.0;
  EXPECT_THROW(FrictionFactor(0, 0.4, 0.00015, f, 1.0, 26), CalcError);  // Re = 0
  EXPECT_THROW(VelocityFromFlow(0.5, 0), CalcError);
  EXPECT_THROW(DiameterFromLoss(0.02, 0, 0.5, 1.1859), CalcError);
  EXPECT_THROW(DiameterFromVelocity(-1, 0.5), CalcError);
  EXPECT_THROW(Log10(0), CalcError);
  double b = 1E+50;
  EXPECT_THROW(OtherSide(0, 0.4, b, 1.0), CalcError);
  b = 1E+50;
  EXPECT_THROW(OtherSide(-0.3, 0.4, b, 1.0), CalcError);
  // An already settled friction factor is returned unchanged; the velocity is still checked.
  f = 0.02;
  EXPECT_EQ(FrictionFactor(0.5, 0.4, 0.00015, f, 0, 26), 0.02);
  EXPECT_THROW(FrictionFactor(0.5, 0, 0.00015, f, 0, 26), CalcError);
}
