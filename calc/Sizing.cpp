#include "calc/Sizing.h"

#include <cmath>

#include "calc/Checked.h"
#include "calc/FluidProperties.h"
#include "calc/Formulas.h"

namespace sizing {

using namespace checked;
using namespace formulas;

double RoundOffSize(double x, std::int16_t roundOff) {
  const std::int32_t m = ToLong(Mul(x, 1000));
  if (roundOff == 0) Fail("division by zero (the roundoff is 0)");
  const std::int32_t r = m % roundOff;
  // The whole millimetres m raised to the roundoff. Adding the step to x and rounding that to
  // millimetres gives the same except on an exact half millimetre, which m has rounded to even
  // but the sum would round up, one millimetre past the multiple (0.2745 m to 0.276 m).
  const std::int64_t millimetres = std::int64_t{m} + (r != 0 ? roundOff - r : 0);
  return static_cast<double>(millimetres) / 1000;
}

SizedRectangle SizeRectangle(Mode mode, double Q, double H, double eps, float Lt, float Vt,
                             const SizingParams& params) {
  double x = mode == Mode::Loss ? Lt : Vt;
  double f = 1.0;
  double D = 1.0;
  bool phase = false;
  const double b0 = mode == Mode::Loss ? H : 1E+50;
  SizedRectangle out;
  double W = 0;

  for (int step = 0;; ++step) {
    if (step > kMaxSteps) Fail("the size search does not end");
    // Size the round duct for x until D settles.
    for (int pass = 0;; ++pass) {
      if (pass == kMaxPasses) Fail("the round duct size does not settle");
      const double D_old = D;
      if (mode == Mode::Loss) {
        D = DiameterFromLoss(f, x, Q, fluid::Density(params.FluidTemp));
      } else {
        D = DiameterFromVelocity(x, Q);
      }
      FrictionFactor(Q, D, eps, f, 1.0, params.FluidTemp);
      if (!(std::fabs(D_old - D) < 1e-10)) continue;
      break;
    }
    double b = b0;
    W = RoundOffSize(OtherSide(H, D, b, 1.0), params.RoundOff);
    const double Vr = VelocityFromFlow(Q, D);
    out.steps = step;

    auto testedLoss = [&] {
      return FrictionLossPerMetre(f, EquivalentDiameter(W, H), Vr,
                                  fluid::Density(params.FluidTemp));
    };
    if (mode == Mode::Loss) {
      const double Lr = testedLoss();
      if (phase) break;
      if (ToSingle(Lr) < Lt) {
        x = Add(x, 0.01);
      } else {
        x = Add(x, -0.01);
        phase = true;
      }
    } else if (mode == Mode::Velocity) {
      if (phase) break;
      if (ToSingle(Vr) < Vt) {
        x = Add(x, 0.01);
      } else {
        x = Add(x, -0.01);
        phase = true;
      }
    } else if (!phase) {
      if (ToSingle(Vr) >= Vt) {
        phase = true;
        x = Add(x, -0.01);
      } else {
        x = Add(x, 0.01);
      }
    } else {
      if (ToSingle(testedLoss()) <= Lt) break;
      x = Add(x, -0.01);
    }
  }

  const double De = EquivalentDiameter(W, H);
  out.W = W;
  out.V = VelocityFromFlow(Q, De);
  out.L = FrictionLossPerMetre(f, De, out.V, fluid::Density(params.FluidTemp));
  out.De = RoundOffSize(De, params.RoundOff);
  out.f = f;
  return out;
}

}  // namespace sizing
