// The round-duct formulas: continuity, Darcy-Weisbach, the Colebrook-White friction factor
// and the two conversions between a rectangle and its equivalent round duct. SI units
// throughout; no state. Every operation raises CalcError instead of returning a non-number.
#pragma once

namespace ventaro::calc {

inline constexpr double Pi = 3.14159265359;

// Passes after which an iteration that has not settled is a calculation error.
inline constexpr int kMaxPasses = 1000;

double Log10(double x);
double VelocityFromFlow(double Q, double D);      // [m3/s], [m] -> [m/s]
double FlowFromVelocity(double V, double D);      // [m/s], [m] -> [m3/s]
double DiameterFromVelocity(double V, double Q);  // [m/s], [m3/s] -> [m]
// f friction factor, L [Pa/m], Q [m3/s], rho [kg/m3] -> D [m]
double DiameterFromLoss(double f, double L, double Q, double rho);
// f, D [m], V [m/s], rho [kg/m3] -> [Pa/m]
double FrictionLossPerMetre(double f, double D, double V, double rho);
double ReynoldsNumber(double V, double D, double rho, double mu);
double EquivalentDiameter(double a, double b);  // sides [m] -> [m]

// Colebrook-White by fixed-point iteration from f with previous change c; f holds the result.
// Q [m3/s], D [m], eps roughness [m], fluidTemp [degC].
double FrictionFactor(double Q, double D, double eps, double& f, double c, double fluidTemp);

// The side b of a rectangle with side a and Huebscher equivalent diameter De, iterated from
// b with previous change c; b holds the result. [m]
double OtherSide(double a, double De, double& b, double c);

}  // namespace ventaro::calc
