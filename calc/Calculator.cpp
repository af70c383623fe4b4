#include "calc/Calculator.h"

#include <cmath>
#include <utility>

#include "calc/CalcError.h"
#include "calc/Checked.h"
#include "calc/FluidProperties.h"
#include "calc/Formulas.h"
#include "calc/Sizing.h"
#include "shell/platform/NumberText.h"

namespace calculator {
namespace {

using namespace formulas;
using checked::ToSingle;

Figure Shown(double value, int decimals) {
  return {value, ShownValue(value, decimals)};
}

platform::Colour MarkerColour(double w, double h) {
  const float wide = ToSingle(checked::Div(w, h));
  const float tall = ToSingle(checked::Div(h, w));
  const float r = wide > tall ? wide : tall;
  platform::Colour colour = kGreen;
  if (r > 4) colour = kYellow;
  if (r > 5) colour = kOrange;
  if (r > 8) colour = kRed;
  return colour;
}

// Runs a basis into a fresh result; a calculation error keeps what it reached.
template <typename Basis>
BasisResult Run(Basis&& basis) {
  BasisResult out;
  try {
    std::forward<Basis>(basis)(out);
  } catch (const CalcError& error) {
    out.error = platform::Fail(error.what());
  }
  return out;
}

// The five rows of a sizing basis: the given height B [mm] and two roundoff steps either side,
// each searched afresh from the target.
void SizeRows(BasisResult& out, sizing::Mode mode, double A, double B, float Lt, float Vt,
              const Settings& s) {
  const double R = s.RoundOff;
  const sizing::SizingParams params{s.RoundOff, s.FluidTemp};
  for (int i = 0; i <= 4; ++i) {
    const double H = checked::Div(B - 2 * R + i * R, 1000);
    const double Q = A / 1000;
    const auto r = sizing::SizeRectangle(mode, Q, H, s.SurfaceRoughness1, Lt, Vt, params);
    AddResultRow(out, ToSingle(r.W * 1000), ToSingle(H * 1000), ToSingle(r.V), ToSingle(r.L), r.De,
                 Q, i);
  }
}

}  // namespace

double ShownValue(double value, int decimals) {
  // The grid's text is the pattern's; read back in the file form, it does not depend on the
  // separator the screen uses. A non-number has no pattern and shows as no number.
  if (!std::isfinite(value)) return 0;
  return numtext::Parse(numtext::Pattern(value, decimals, numtext::Where::File),
                        numtext::Where::File)
      .value_or(0);
}

void AddResultRow(BasisResult& out, float width, float height, float velocity, float loss,
                  double De, double Q, int row) {
  ResultRow& r = out.rows.emplace_back();
  r.row = row;
  r.width = width;
  r.height = height;
  r.velocity = velocity;
  r.loss = loss;
  r.widthShown = ShownValue(width, kSideDecimals);
  r.heightShown = ShownValue(height, kSideDecimals);
  r.velocityShown = ShownValue(velocity, kResultDecimals);
  r.lossShown = ShownValue(loss, kResultDecimals);

  if (row == 2) {
    RoundDuct& round = out.round.emplace();
    round.diameter = Shown(De * 1000, kSideDecimals);
    round.velocity = Shown(VelocityFromFlow(Q, De), kResultDecimals);
    round.loss = Shown(loss, kResultDecimals);
  }

  // The ratio of the whole millimetres shown, not of the unrounded sizes.
  r.marker = MarkerColour(r.widthShown, r.heightShown);
}

BasisResult SizeByLoss(double A, double B, float Lt, const Settings& s) {
  return Run([&](BasisResult& out) { SizeRows(out, sizing::Mode::Loss, A, B, Lt, 0, s); });
}

BasisResult SizeByVelocity(double A, double B, float Vt, const Settings& s) {
  return Run([&](BasisResult& out) { SizeRows(out, sizing::Mode::Velocity, A, B, 0, Vt, s); });
}

BasisResult SizeCapped(double A, double B, float Lt, float Vt, const Settings& s) {
  return Run([&](BasisResult& out) { SizeRows(out, sizing::Mode::Capped, A, B, Lt, Vt, s); });
}

BasisResult AnalyseByFlow(double A, double B, double C, const Settings& s) {
  return Run([&](BasisResult& out) {
    double De = EquivalentDiameter(A / 1000, B / 1000);
    const double Q = C / 1000;
    const double V = VelocityFromFlow(Q, De);
    double f = 1.0;
    FrictionFactor(Q, De, s.SurfaceRoughness1, f, 1.0, s.FluidTemp);
    const double L = FrictionLossPerMetre(f, De, V, fluid::Density(s.FluidTemp));
    De = sizing::RoundOffSize(De, s.RoundOff);
    AddResultRow(out, ToSingle(A), ToSingle(B), ToSingle(V), ToSingle(L), De, Q, 2);
  });
}

BasisResult AnalyseByVelocity(double A, double B, double C, const Settings& s) {
  return Run([&](BasisResult& out) {
    double De = EquivalentDiameter(A / 1000, B / 1000);
    const double Q = FlowFromVelocity(C, De);
    double f = 1.0;
    FrictionFactor(Q, De, s.SurfaceRoughness1, f, 1.0, s.FluidTemp);
    const double L = FrictionLossPerMetre(f, De, C, fluid::Density(s.FluidTemp));
    De = sizing::RoundOffSize(De, s.RoundOff);
    AddResultRow(out, ToSingle(A), ToSingle(B), ToSingle(C), ToSingle(L), De, Q, 2);
    out.flow = Shown(checked::Mul(Q, 1000), kFlowDecimals);
  });
}

BasisResult CalculateDuct(const DuctInputs& in, std::int16_t basis, const Settings& s) {
  switch (basis) {
    case 0:
    case 1:
    case 2:
      // The targets are held in single precision: one out of its range, or a cap that is no
      // number, ends the calculation before the first row.
      return Run([&](BasisResult& out) {
        const float C = ToSingle(in.C);
        if (basis == 0) return SizeRows(out, sizing::Mode::Loss, in.A, in.B, C, 0, s);
        if (basis == 1) return SizeRows(out, sizing::Mode::Velocity, in.A, in.B, 0, C, s);
        if (!in.velocityCap) checked::Fail("the velocity cap is not a number");
        SizeRows(out, sizing::Mode::Capped, in.A, in.B, C, ToSingle(*in.velocityCap), s);
      });
    case 3:
      return AnalyseByFlow(in.A, in.B, in.C, s);
    case 4:
      return AnalyseByVelocity(in.A, in.B, in.C, s);
    default: {
      BasisResult out;
      out.basisUnavailable = true;
      return out;
    }
  }
}

}  // namespace calculator
