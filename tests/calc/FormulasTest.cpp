#include <gtest/gtest.h>

#include "calc/CalcError.h"
#include "calc/FluidProperties.h"
#include "calc/Formulas.h"

using namespace formulas;

TEST(FluidProperties, AirAt26Degrees) {
  EXPECT_NEAR(fluid::Density(26), 1.1859, 1e-12);
  EXPECT_NEAR(fluid::Viscosity(26), 1.846e-5, 1e-17);
}

TEST(formulas, RoundDuctExampleAt400mm) {
  const double Q = 0.5, D = 0.4, eps = 0.00015;
  const double V = VelocityFromFlow(Q, D);
  EXPECT_NEAR(V, 3.978874, 5e-7);
  const double Re = ReynoldsNumber(V, D, fluid::Density(26), fluid::Viscosity(26));
  EXPECT_NEAR(Re, 102243.7, 0.05);

  double f = 1.0;
  EXPECT_EQ(FrictionFactor(Q, D, eps, f, 1.0, 26), f);
  EXPECT_NEAR(f, 0.0197376, 5e-8);

  const double L = FrictionLossPerMetre(f, D, V, 1.1859);
  EXPECT_NEAR(L, 0.463204, 5e-7);
  EXPECT_NEAR(DiameterFromLoss(f, L, Q, 1.1859), 0.4, 1e-12);
  EXPECT_NEAR(DiameterFromVelocity(V, Q), 0.4, 1e-12);
  EXPECT_NEAR(FlowFromVelocity(V, D), Q, 1e-15);
}

TEST(formulas, FlexibleRoughness) {
  double f = 1.0;
  FrictionFactor(0.5, 0.4, 0.002, f, 1.0, 26);
  EXPECT_NEAR(f, 0.0312866, 5e-8);
}

TEST(formulas, OtherSideReachesTheSameSideFromBothStarts) {
  for (double start : {1E+50, 0.3}) {
    double b = start;
    EXPECT_NEAR(OtherSide(0.3, 0.4, b, 1.0), 0.450925, 5e-7) << start;
    EXPECT_NEAR(b, 0.450925, 5e-7);
  }
  double b = 0.3;
  EXPECT_NEAR(EquivalentDiameter(0.3, OtherSide(0.3, 0.4, b, 1.0)), 0.403446, 5e-7);
}

TEST(formulas, EquivalentDiameterAndLog10) {
  EXPECT_NEAR(EquivalentDiameter(0.3, 0.4), 0.380767, 5e-7);
  EXPECT_NEAR(Log10(1000), 3, 1e-15);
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
