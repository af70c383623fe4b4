// Size selection: a rectangle of fixed height sized for a flow under a loss target, a velocity
// target or caps on both, its width raised to a multiple of the roundoff. The working design
// value moves in steps of 0.01 until the rounded rectangle meets the target.
#pragma once

#include <cstdint>

namespace ventaro::calc {

// Steps of 0.01 after which a search that has not found its rectangle is a calculation error.
inline constexpr int kMaxSteps = 100000;

// x [m] raised to the next multiple of roundOff [mm], in whole millimetres.
double RoundOffSize(double x, std::int16_t roundOff);

// The rounded width RoundOffSize(OtherSide(H, De, b0, 1.0)) by the full iteration, as the
// search first did it at every step: the reference for RoundedWidth, and its fallback.
double RoundedWidthFull(double H, double De, double b0, std::int16_t roundOff);

// The rounded width of a search, with H, the roundoff and the start b0 fixed, bit for bit what
// RoundedWidthFull gives, and the same calculation error where it fails. Only the roundoff cell
// the exact side lies in decides the width, and that cell follows from comparing De with the
// equivalent diameters of the cell's two ends, since the diameter grows with the side. A cell
// is taken only when the side lies 0.1 micrometre inside it, some 500 times what the iteration
// and the rounding can move it; anywhere else, and for heights, roundoffs, starts or sides
// outside the range proved, it runs the full iteration. The cell of the last step is tried
// first, so a search whose De moves a little at each step finds the width with a few
// multiplications.
class RoundedWidth {
 public:
  RoundedWidth(double H, std::int16_t roundOff, double b0);
  double operator()(double De);
  int fullRuns() const { return fullRuns_; }  // widths that took the full iteration

 private:
  struct End {
    double above;  // De^4 past this puts the side above the cell end
    double below;  // and short of this below it
  };
  End MakeEnd(long long j) const;
  enum class Walked { Found, InDoubt, Far };
  Walked Walk(double D4);
  bool Estimate(double De);
  void EnterCell(long long k);
  double Full(double De);

  double a_, b0_;
  std::int16_t roundOff_;
  bool bracketed_;  // H, the roundoff and b0 in the range the cells are proved for
  double lnA_ = 0;  // ln H, once a search needs an estimate
  bool haveLnA_ = false;
  long long cell_ = 0;  // k: the width is k roundoffs; 0 for no cell yet
  End low_{}, high_{};  // the cell's lower and upper ends
  int fullRuns_ = 0;
};

enum class Mode { Loss, Velocity, Capped };

struct SizingParams {
  std::int16_t RoundOff = 25;  // [mm]
  double FluidTemp = 26;       // [degC]
};

struct SizedRectangle {
  double W = 0;        // [m] width, a multiple of the roundoff
  double V = 0;        // [m/s] velocity of the rounded rectangle
  double L = 0;        // [Pa/m] its loss per metre
  double De = 0;       // [m] its equivalent diameter, rounded by RoundOffSize
  double f = 0;        // the last friction factor
  int steps = 0;       // steps of 0.01 the search took
  int fullWidths = 0;  // widths that took the full iteration of OtherSide
};

// Q [m3/s], H [m], eps [m]; Lt [Pa/m] and Vt [m/s] in single precision.
SizedRectangle SizeRectangle(Mode mode, double Q, double H, double eps, float Lt, float Vt,
                             const SizingParams& params);

// The same search with every width by the full iteration and nothing reused: the reference
// the fast search is held to, bit for bit and failure for failure.
SizedRectangle SizeRectangleFull(Mode mode, double Q, double H, double eps, float Lt, float Vt,
                                 const SizingParams& params);

}  // namespace ventaro::calc
