#include "calc/Calculator.h"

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

std::string Fmt(double value, int decimals) {
  return numtext::Pattern(value, decimals);
}

// A box's text as a single-precision target; text that is not a number ends the calculation.
float Target(const MinorEnv& env, int box) {
  const auto value = numtext::Parse(env.boxes.BoxText(box));
  if (!value) throw CalcError("box " + std::to_string(box) + " does not hold a number");
  return ToSingle(*value);
}

// The five rows of a sizing basis: the given height B [mm] and two roundoff steps either side.
void SizeRows(sizing::Mode mode, double A, double B, const MinorEnv& env) {
  const double R = env.settings.RoundOff;
  const sizing::SizingParams params{env.settings.RoundOff, env.settings.FluidTemp};
  for (int i = 0; i <= 4; ++i) {
    const double H = checked::Div(B - 2 * R + i * R, 1000);
    float Lt = 0;
    float Vt = 0;
    switch (mode) {
      case sizing::Mode::Loss:
        Lt = Target(env, 0);
        break;
      case sizing::Mode::Velocity:
        Vt = Target(env, 1);
        break;
      case sizing::Mode::Capped:
        Lt = Target(env, 2);
        Vt = Target(env, 9);
        break;
    }
    const double Q = A / 1000;
    const auto r =
        sizing::SizeRectangle(mode, Q, H, env.settings.SurfaceRoughness1, Lt, Vt, params);
    ShowResultRow(ToSingle(r.W * 1000), ToSingle(H * 1000), ToSingle(r.V), ToSingle(r.L), r.De, Q,
                  i, env);
  }
}

}  // namespace

void ShowResultRow(float width, float height, float velocity, float loss, double De, double Q,
                   int row, const MinorEnv& env) {
  env.grid.SetCellText(row, 0, Fmt(width, 0));
  const double w = numtext::Parse(env.grid.CellText(row, 0)).value_or(0);
  env.grid.SetCellText(row, 1, Fmt(height, 0));
  const double h = numtext::Parse(env.grid.CellText(row, 1)).value_or(0);
  env.grid.SetCellText(row, 2, Fmt(velocity, 2));
  env.grid.SetCellText(row, 3, Fmt(loss, 2));

  if (row == 2) {
    env.otherShapes.SetCellText(0, 0, Fmt(De * 1000, 0));
    const double Vr = VelocityFromFlow(Q, De);
    env.otherShapes.SetCellText(0, 2, Fmt(Vr, 2));
    env.otherShapes.SetCellText(0, 3, Fmt(loss, 2));
  }

  const float wide = ToSingle(checked::Div(w, h));
  const float tall = ToSingle(checked::Div(h, w));
  const float r = wide > tall ? wide : tall;
  platform::Colour colour = kGreen;
  if (r > 4) colour = kYellow;
  if (r > 5) colour = kOrange;
  if (r > 8) colour = kRed;
  env.markers.SetMarker(row, colour);
}

void SizeByLoss(double A, double B, const MinorEnv& env) {
  SizeRows(sizing::Mode::Loss, A, B, env);
}

void SizeByVelocity(double A, double B, const MinorEnv& env) {
  SizeRows(sizing::Mode::Velocity, A, B, env);
}

void SizeCapped(double A, double B, const MinorEnv& env) {
  SizeRows(sizing::Mode::Capped, A, B, env);
}

void AnalyseByFlow(double A, double B, double C, const MinorEnv& env) {
  const Settings& s = env.settings;
  double De = EquivalentDiameter(A / 1000, B / 1000);
  const double Q = C / 1000;
  const double V = VelocityFromFlow(Q, De);
  double f = 1.0;
  FrictionFactor(Q, De, s.SurfaceRoughness1, f, 1.0, s.FluidTemp);
  const double L = FrictionLossPerMetre(f, De, V, fluid::Density(s.FluidTemp));
  De = sizing::RoundOffSize(De, s.RoundOff);
  ShowResultRow(ToSingle(A), ToSingle(B), ToSingle(V), ToSingle(L), De, Q, 2, env);
}

void AnalyseByVelocity(double A, double B, double C, const MinorEnv& env) {
  const Settings& s = env.settings;
  double De = EquivalentDiameter(A / 1000, B / 1000);
  const double Q = FlowFromVelocity(C, De);
  double f = 1.0;
  FrictionFactor(Q, De, s.SurfaceRoughness1, f, 1.0, s.FluidTemp);
  const double L = FrictionLossPerMetre(f, De, C, fluid::Density(s.FluidTemp));
  De = sizing::RoundOffSize(De, s.RoundOff);
  ShowResultRow(ToSingle(A), ToSingle(B), ToSingle(C), ToSingle(L), De, Q, 2, env);
  env.grid.SetCellText(3, 1, "( " + Fmt(checked::Mul(Q, 1000), 0));
  env.grid.SetCellText(3, 2, "L/s )");
}

std::optional<std::string> CalculateDuct(double A, double B, double C, std::int16_t basis,
                                         const MinorEnv& env) {
  // Nothing in the reminder may stop a calculation.
  if (env.checkReminder) {
    try {
      env.checkReminder();
    } catch (const std::exception&) {
    }
  }
  try {
    switch (basis) {
      case 0:
        SizeByLoss(A, B, env);
        break;
      case 1:
        SizeByVelocity(A, B, env);
        break;
      case 2:
        SizeCapped(A, B, env);
        break;
      case 3:
        AnalyseByFlow(A, B, C, env);
        break;
      case 4:
        AnalyseByVelocity(A, B, C, env);
        break;
      default:
        env.dialogs.MessageBox("Error in Calculation.  Calculation basis not yet available.",
                               "Ventaro", platform::Buttons::Ok, platform::Icon::None);
        return "calculation basis not yet available";
    }
  } catch (const CalcError& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

}  // namespace calculator
