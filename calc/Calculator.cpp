#include "calc/Calculator.h"

#include <cmath>
#include <utility>

#include "calc/Checked.h"
#include "calc/FluidProperties.h"
#include "calc/Formulas.h"
#include "calc/Rounding.h"
#include "calc/Sizing.h"

namespace ventaro::calc {
namespace {

Figure Shown(double value, int decimals) {
  return {value, RoundToPattern(value, decimals)};
}

platform::Colour MarkerColour(double w, double h) {
  const float wide = ToSingle(Div(w, h));
  const float tall = ToSingle(Div(h, w));
  const float r = wide > tall ? wide : tall;
  platform::Colour colour = platform::kGreen;
  if (r > 4) colour = platform::kYellow;
  if (r > 5) colour = platform::kOrange;
  if (r > 8) colour = platform::kRed;
  return colour;
}

// Runs a basis into a fresh result; a calculation error keeps what it reached.
template <typename Basis>
BasisResult Run(Basis&& basis) {
  BasisResult out;
  const auto ran = Checked([&] { std::forward<Basis>(basis)(out); });
  if (!ran) out.error = ran.error();
  return out;
}

// The five rows of a sizing basis for a flow [L/s]: the given height [mm] and two roundoff steps
// either side, each searched afresh from the target.
void SizeRows(BasisResult& out, Mode mode, double flow, double height, float Lt, float Vt,
              const settings::Settings& s) {
  const double R = s.RoundOff;
  const SizingParams params{s.RoundOff, s.FluidTemp};
  for (int i = 0; i <= 4; ++i) {
    const double H = Div(height - 2 * R + i * R, 1000);
    const double Q = flow / 1000;
    const auto r = SizeRectangle(mode, Q, H, s.SurfaceRoughness1, Lt, Vt, params);
    AddResultRow(out, ToSingle(r.W * 1000), ToSingle(H * 1000), ToSingle(r.V), ToSingle(r.L), r.De,
                 Q, i);
  }
}

// Row 2 of an analysis: the given rectangle width x height [mm], of equivalent diameter De [m],
// carrying Q [m3/s] at V [m/s].
void AnalysedRow(BasisResult& out, double width, double height, double De, double Q, double V,
                 const settings::Settings& s) {
  double f = 1.0;
  FrictionFactor(Q, De, s.SurfaceRoughness1, f, 1.0, s.FluidTemp);
  const double L = FrictionLossPerMetre(f, De, V, Density(s.FluidTemp));
  const double rounded = RoundOffSize(De, s.RoundOff);
  AddResultRow(out, ToSingle(width), ToSingle(height), ToSingle(V), ToSingle(L), rounded, Q, 2);
}

BasisResult AnalyseByFlow(double width, double height, double flow, const settings::Settings& s) {
  return Run([&](BasisResult& out) {
    const double De = EquivalentDiameter(width / 1000, height / 1000);
    const double Q = flow / 1000;
    AnalysedRow(out, width, height, De, Q, VelocityFromFlow(Q, De), s);
  });
}

BasisResult AnalyseByVelocity(double width, double height, double velocity,
                              const settings::Settings& s) {
  return Run([&](BasisResult& out) {
    const double De = EquivalentDiameter(width / 1000, height / 1000);
    const double Q = FlowFromVelocity(velocity, De);
    AnalysedRow(out, width, height, De, Q, velocity, s);
    out.flow = Shown(Mul(Q, 1000), kFlowDecimals);
  });
}

}  // namespace

void AddResultRow(BasisResult& out, float width, float height, float velocity, float loss,
                  double De, double Q, int row) {
  ResultRow& r = out.rows.emplace_back();
  r.row = row;
  r.width = width;
  r.height = height;
  r.velocity = velocity;
  r.loss = loss;
  r.widthShown = RoundToPattern(width, kSideDecimals);
  r.heightShown = RoundToPattern(height, kSideDecimals);
  r.velocityShown = RoundToPattern(velocity, kResultDecimals);
  r.lossShown = RoundToPattern(loss, kResultDecimals);

  if (row == 2) {
    RoundDuct& round = out.round.emplace();
    round.diameter = Shown(De * 1000, kSideDecimals);
    round.velocity = Shown(VelocityFromFlow(Q, De), kResultDecimals);
    round.loss = Shown(loss, kResultDecimals);
  }

  // The ratio of the whole millimetres shown, not of the unrounded sizes.
  r.marker = MarkerColour(r.widthShown, r.heightShown);
}

BasisResult CalculateDuct(const DuctInputs& in, std::int16_t basis, const settings::Settings& s) {
  switch (basis) {
    case 0:
    case 1:
    case 2:
      // The targets are held in single precision: one out of its range, or a cap that is no
      // number, ends the calculation before the first row.
      return Run([&](BasisResult& out) {
        const double flow = in.flowOrWidth;
        const float target = ToSingle(in.basisValue);
        if (basis == 0) return SizeRows(out, Mode::Loss, flow, in.height, target, 0, s);
        if (basis == 1) return SizeRows(out, Mode::Velocity, flow, in.height, 0, target, s);
        if (!in.velocityCap) calc::Fail("the velocity cap is not a number");
        SizeRows(out, Mode::Capped, flow, in.height, target, ToSingle(*in.velocityCap), s);
      });
    case 3:
      return AnalyseByFlow(in.flowOrWidth, in.height, in.basisValue, s);
    case 4:
      return AnalyseByVelocity(in.flowOrWidth, in.height, in.basisValue, s);
    default: {
      BasisResult out;
      out.basisUnavailable = true;
      return out;
    }
  }
}

}  // namespace ventaro::calc
