// Size selection: a rectangle of fixed height sized for a flow under a loss target, a velocity
// target or caps on both, its width raised to a multiple of the roundoff. The working design
// value moves in steps of 0.01 until the rounded rectangle meets the target.
#pragma once

#include <cstdint>

namespace sizing {

// Steps of 0.01 after which a search that has not found its rectangle is a calculation error.
inline constexpr int kMaxSteps = 100000;

// x [m] raised to the next multiple of roundOff [mm], in whole millimetres.
double RoundOffSize(double x, std::int16_t roundOff);

enum class Mode { Loss, Velocity, Capped };

struct SizingParams {
  std::int16_t RoundOff = 25;  // [mm]
  double FluidTemp = 26;       // [degC]
};

struct SizedRectangle {
  double W = 0;   // [m] width, a multiple of the roundoff
  double V = 0;   // [m/s] velocity of the rounded rectangle
  double L = 0;   // [Pa/m] its loss per metre
  double De = 0;  // [m] its equivalent diameter, rounded by RoundOffSize
  double f = 0;   // the last friction factor
  int steps = 0;  // steps of 0.01 the search took
};

// Q [m3/s], H [m], eps [m]; Lt [Pa/m] and Vt [m/s] in single precision.
SizedRectangle SizeRectangle(Mode mode, double Q, double H, double eps, float Lt, float Vt,
                             const SizingParams& params);

}  // namespace sizing
