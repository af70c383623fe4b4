#include "calc/Sizing.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "calc/Checked.h"
#include "calc/FluidProperties.h"
#include "calc/Formulas.h"

namespace ventaro::calc {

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

double RoundedWidthFull(double H, double De, double b0, std::int16_t roundOff) {
  double b = b0;
  return RoundOffSize(OtherSide(H, De, b, 1.0), roundOff);
}

// Why the cell the comparisons find is the cell of the full iteration.
//
// OtherSide iterates b' = g(b) = K (b + a)^0.4 / a, K = (De / 1.3)^1.6, a = H. In u = ln b the
// map is u' = ln K - ln a + 0.4 ln(e^u + a), of slope 0.4 e^u / (e^u + a), between 0 and 0.4:
// a contraction with one fixed point b*, reached from any start. Each computed pass is g(b) to
// a relative 2e-15 (four roundings and two powers, the 1.6 enlarging the errors before it), so
// the iterates come within 4e-15 of u* and the change falls below the tolerance of 1e-10
// within some 45 passes. Where it stops, |u_n - u_n+1| <= 1e-10 / b, and from
// |u_n+1 - u*| <= 0.4 |u_n - u*| + 2e-15 the returned side is within 1e-10 m of b* for any
// b* up to kMaxSide. The doubles nearest 1.3 and 1.6 move b* by a relative 2e-15 at most.
//
// At the fixed point De = E(b*) = 1.3 (a b*)^0.625 / (a + b*)^0.25, the relation OtherSide
// inverts, and d ln E / d ln b = 0.625 - 0.25 b / (a + b) lies in (0.375, 0.625]: E grows
// strictly with the side, and De^4 clear of E(t)^4 by a relative s puts b* clear of t by
// 0.4 s t at least (to first order; the second-order terms are below 1e-3 of it here).
// RoundOffSize makes k roundoffs R of every side from ((k - 1) R + 0.5) mm to (k R + 0.5) mm,
// save within 1e-13 m of an end, where its product by 1000 may round either way. A cell is
// taken only when De^4 clears each end t by s = 2.5 kMargin / t, so that b* lies kMargin,
// 1e-7 m, inside the cell: 500 times the 2e-10 m by which the full iteration's side, rounded,
// can differ from b*. The roundings of E^4, De^4 and the ends, some 1e-14 relative, are far
// below the smallest s, 2.5e-10.
//
// In the range bracketed_ admits (H from kMinSide to kMaxSide, b* to kMaxSide, a start of H or
// a huge one) no operation of the full iteration overflows, divides by zero or takes a power
// of a negative number, so where a cell is taken the full iteration cannot fail either. Every
// other width, and any De the comparisons leave in doubt, takes the full iteration itself.
namespace {

constexpr double kMargin = 1e-7;   // [m] how far inside its cell a side must be
constexpr double kMinSide = 1e-3;  // [m] the smallest fixed side H
constexpr double kMaxSide = 1e3;   // [m] the largest H, and the cells' upper bound
constexpr int kMaxMoves = 4;       // cells walked before a fresh estimate is quicker

// The end between the cells of j and j + 1 roundoffs [m]: (j R + 0.5) mm.
double CellEnd(long long j, std::int16_t roundOff) {
  return (static_cast<double>(j) * roundOff + 0.5) / 1000;
}

}  // namespace

// What De^4 must exceed for the side to lie kMargin above end j, and stay below for it to lie
// kMargin below. E(t)^4 = 1.3^4 (a t)^2.5 / (a + t) needs no fractional power.
RoundedWidth::End RoundedWidth::MakeEnd(long long j) const {
  const double t = CellEnd(j, roundOff_);
  const double p = a_ * t;
  const double fourth = 2.8561 * (p * p * std::sqrt(p)) / (a_ + t);
  const double s = 2.5 * kMargin / t;
  return {fourth * (1 + s), fourth * (1 - s)};
}

RoundedWidth::RoundedWidth(double H, std::int16_t roundOff, double b0)
    : a_(H),
      b0_(b0),
      roundOff_(roundOff),
      bracketed_(H >= kMinSide && H <= kMaxSide && roundOff > 0 &&
                 (b0 == H || (b0 >= kMaxSide && b0 <= 1e50))) {}

double RoundedWidth::operator()(double De) {
  if (bracketed_ && De > 0) {
    const double D4 = (De * De) * (De * De);
    // From the last width's cell, and once more from an estimate when the width is far from it.
    for (int attempt = 0; attempt < 2; ++attempt) {
      if ((cell_ == 0 || attempt == 1) && !Estimate(De)) break;
      const Walked walked = Walk(D4);
      if (walked == Walked::Found) return static_cast<double>(cell_ * roundOff_) / 1000;
      if (walked == Walked::InDoubt) break;
    }
  }
  return Full(De);
}

// From the current cell towards De's, one cell at a time.
RoundedWidth::Walked RoundedWidth::Walk(double D4) {
  for (int move = 0; move < kMaxMoves; ++move) {
    if (D4 > low_.above) {
      if (D4 < high_.below) return Walked::Found;
      if (!(D4 > high_.above) || CellEnd(cell_ + 1, roundOff_) > kMaxSide) return Walked::InDoubt;
      ++cell_;  // the next cell up starts where this one ends
      low_ = high_;
      high_ = MakeEnd(cell_);
    } else {
      if (!(D4 < low_.below) || cell_ == 1) return Walked::InDoubt;
      --cell_;
      high_ = low_;
      low_ = MakeEnd(cell_ - 1);
    }
  }
  return Walked::Far;
}

void RoundedWidth::EnterCell(long long k) {
  cell_ = k;
  low_ = MakeEnd(k - 1);
  high_ = MakeEnd(k);
}

// A first cell for De: Newton's method on 4 ln E(e^u) = 4 ln De, whose left side is concave
// in u with slope 1.5 to 2.5, from u = ln De. Any cell will do; the comparisons decide.
bool RoundedWidth::Estimate(double De) {
  if (!haveLnA_) {
    lnA_ = std::log(a_);
    haveLnA_ = true;
  }
  double u = std::log(De);
  const double ln13 = 0.26236426446749106;  // ln 1.3
  const double target = 4 * (u - ln13) - 2.5 * lnA_;
  double b = De;
  for (int pass = 0; pass < 8; ++pass) {
    const double step = (2.5 * u - std::log(a_ + b) - target) / (2.5 - b / (a_ + b));
    u -= step;
    b = std::exp(u);
    if (!(std::fabs(step) >= 1e-7)) break;
  }
  if (!(b > 0 && b <= kMaxSide)) return false;
  const double k = std::ceil((b * 1000 - 0.5) / roundOff_);
  if (!(CellEnd(static_cast<long long>(k), roundOff_) <= kMaxSide)) return false;
  EnterCell(k < 1 ? 1 : static_cast<long long>(k));
  return true;
}

double RoundedWidth::Full(double De) {
  ++fullRuns_;
  const double W = RoundedWidthFull(a_, De, b0_, roundOff_);
  // The next width is tried first in this one's cell.
  cell_ = 0;
  if (bracketed_) {
    const double k = std::nearbyint(W * 1000) / roundOff_;
    if (k >= 1 && k == std::floor(k) && CellEnd(static_cast<long long>(k), roundOff_) <= kMaxSide)
      EnterCell(static_cast<long long>(k));
  }
  return W;
}

namespace {

// The search; Fast takes the widths from RoundedWidth and reuses what a step computes again
// with the same arguments, Full is the search as first written.
template <bool Fast>
SizedRectangle Search(Mode mode, double Q, double H, double eps, float Lt, float Vt,
                      const SizingParams& params) {
  double x = mode == Mode::Loss ? Lt : Vt;
  double f = 1.0;
  double D = 1.0;
  bool phase = false;
  const double b0 = mode == Mode::Loss ? H : 1E+50;
  SizedRectangle out;
  double W = 0;
  RoundedWidth width(H, params.RoundOff, b0);

  // The equivalent diameter of the last width it was formed for: the width often stays from
  // one step to the next. A width whose diameter failed has ended the search.
  std::uint64_t formedFor = std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN());
  double formed = 0;
  auto equivalent = [&] {
    if (!Fast) return EquivalentDiameter(W, H);
    if (std::bit_cast<std::uint64_t>(W) != formedFor) {
      formed = EquivalentDiameter(W, H);
      formedFor = std::bit_cast<std::uint64_t>(W);
    }
    return formed;
  };

  for (int step = 0;; ++step) {
    if (step > kMaxSteps) Fail("the size search does not end");
    if (Fast && mode != Mode::Loss) {
      // D follows from x alone, so a second pass would size the same duct again; only the
      // friction factor takes its second pass when D has moved.
      const double D_old = D;
      D = DiameterFromVelocity(x, Q);
      FrictionFactor(Q, D, eps, f, 1.0, params.FluidTemp);
      if (!(std::fabs(D_old - D) < 1e-10)) FrictionFactor(Q, D, eps, f, 1.0, params.FluidTemp);
    } else {
      // Size the round duct for x until D settles.
      for (int pass = 0;; ++pass) {
        if (pass == kMaxPasses) Fail("the round duct size does not settle");
        const double D_old = D;
        if (mode == Mode::Loss) {
          D = DiameterFromLoss(f, x, Q, Density(params.FluidTemp));
        } else {
          D = DiameterFromVelocity(x, Q);
        }
        FrictionFactor(Q, D, eps, f, 1.0, params.FluidTemp);
        if (!(std::fabs(D_old - D) < 1e-10)) continue;
        break;
      }
    }
    W = Fast ? width(D) : RoundedWidthFull(H, D, b0, params.RoundOff);
    const double Vr = VelocityFromFlow(Q, D);
    out.steps = step;

    auto testedLoss = [&] {
      return FrictionLossPerMetre(f, equivalent(), Vr, Density(params.FluidTemp));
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

  const double De = equivalent();
  out.W = W;
  out.V = VelocityFromFlow(Q, De);
  out.L = FrictionLossPerMetre(f, De, out.V, Density(params.FluidTemp));
  out.De = RoundOffSize(De, params.RoundOff);
  out.f = f;
  out.fullWidths = Fast ? width.fullRuns() : out.steps + 1;
  return out;
}

}  // namespace

SizedRectangle SizeRectangle(Mode mode, double Q, double H, double eps, float Lt, float Vt,
                             const SizingParams& params) {
  return Search<true>(mode, Q, H, eps, Lt, Vt, params);
}

SizedRectangle SizeRectangleFull(Mode mode, double Q, double H, double eps, float Lt, float Vt,
                                 const SizingParams& params) {
  return Search<false>(mode, Q, H, eps, Lt, Vt, params);
}

}  // namespace ventaro::calc
