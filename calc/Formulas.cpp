/*
 * Relates flow, velocity, loss and size in checked arithmetic, so a bad step throws instead of
 * passing on a non-number. The friction factor and the rectangle side are iterated, each pass
 * feeding the next until the change is small.
 */
#include "calc/Formulas.h"

#include <cmath>
#include <numbers>

#include "calc/Checked.h"
#include "calc/FluidProperties.h"

namespace ventaro::calc {

double Log10(double x) {
  return Div(Log(x), std::numbers::ln10);
}

double VelocityFromFlow(double Q, double D) {
  return Div(Q, Div(Mul(Pow(D, 2), Pi), 4));
}

double FlowFromVelocity(double V, double D) {
  return Mul(Div(Mul(Pow(D, 2), Pi), 4), V);
}

double DiameterFromVelocity(double V, double Q) {
  return Sqrt(Div(Mul(Q, 4), Mul(V, Pi)));
}

double DiameterFromLoss(double f, double L, double Q, double rho) {
  // Putting V = 4Q / (Pi D^2) into FrictionLossPerMetre gives D^5 = 8 f rho Q^2 / (Pi^2 L), hence
  // the fifth root.
  const double inner = Mul(Mul(Mul(f, 8), rho), Div(1, L));
  return Pow(Div(Mul(Pow(Q, 2), inner), Pow(Pi, 2)), 1.0 / 5.0);
}

double FrictionLossPerMetre(double f, double D, double V, double rho) {
  return Div(Mul(Mul(Pow(V, 2), f), rho), Add(D, D));
}

double ReynoldsNumber(double V, double D, double rho, double mu) {
  return Div(Mul(Mul(V, D), rho), mu);
}

double EquivalentDiameter(double a, double b) {
  const double top = Mul(Mul(Pow(a, 3), 32), Pow(b, 3));
  return Pow(Div(top, Mul(Pow(Pi, 2), Add(a, b))), 1.0 / 5.0);
}

double FrictionFactor(double Q, double D, double eps, double& f, double c, double fluidTemp) {
  for (int pass = 0;; ++pass) {
    const double V = VelocityFromFlow(Q, D);
    // A starting c of 1e-5 or less returns f untouched; 1.0 forces a pass, which needs f above
    // zero.
    if (!(c > 1e-5)) return f;
    // Tested after convergence, so a result settling on the last pass still counts.
    if (pass == kMaxPasses) Fail("the friction factor does not settle");
    const double rho = calc::Density(fluidTemp);
    const double mu = calc::Viscosity(fluidTemp);
    const double Re = ReynoldsNumber(V, D, rho, mu);
    const double x = Add(Div(Div(eps, D), 3.7), Div(2.51, Mul(Sqrt(f), Re)));
    const double next = Div(0.25, Pow(Log10(x), 2));
    c = std::fabs(f - next);
    f = next;
  }
}

double OtherSide(double a, double De, double& b, double c) {
  for (int pass = 0;; ++pass) {
    if (!(c > 1e-10)) return b;
    if (pass == kMaxPasses) Fail("the rectangle side does not settle");
    // Solves De = 1.3 (ab)^0.625 / (a + b)^0.25 for b, a different relation from
    // EquivalentDiameter's.
    const double next = Div(Pow(Div(Mul(De, Pow(Add(b, a), 0.25)), 1.3), 1.6), a);
    c = std::fabs(b - next);
    b = next;
  }
}

}  // namespace ventaro::calc
