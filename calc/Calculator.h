// The single-duct calculator's five bases: three size a rectangle for a flow and height (five
// alternatives around the height), two analyse a given rectangle. Each returns its rows as
// values, computed and as the grid shows them, with the round duct of row 2 and the colour
// of each row's aspect-ratio marker. Nothing here knows of a window: a presenter puts the
// result on screen. A calculation error ends the basis where it arises; what was computed
// before it is kept, in the order the grid receives it, so that the screen shows exactly
// the cells a failing calculation reached.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Colour.h"
#include "platform/Result.h"
#include "settings/Settings.h"

namespace ventaro::calc {

// The decimals each kind of result is shown with. A shown figure is the figure rounded as the
// pattern of its decimals shows it (calc::RoundToPattern), so that whatever is worked out
// from a shown result (the marker's ratio, the next height of the arrow keys, a log row) starts
// from the number on the screen.
inline constexpr int kSideDecimals = 0;    // widths, heights and diameters [mm]
inline constexpr int kResultDecimals = 2;  // velocities [m/s] and losses [Pa/m]
inline constexpr int kFlowDecimals = 0;    // the analysed flow [L/s]

// A number as computed and as shown.
struct Figure {
  double value = 0;
  double shown = 0;
};

struct ResultRow {
  int row = 0;         // 0 to 4: in the sizing bases row 2 is the given height, 0 the lowest
  float width = 0;     // [mm]
  float height = 0;    // [mm]
  float velocity = 0;  // [m/s]
  float loss = 0;      // [Pa/m]
  double widthShown = 0;
  double heightShown = 0;
  double velocityShown = 0;
  double lossShown = 0;
  // The colour of the shown sides' ratio: platform::kGreen up to 4, kYellow up to 5, kOrange
  // up to 8, kRed beyond. Absent when the ratio could not be formed (a side shows as 0).
  std::optional<platform::Colour> marker;
};

// The equivalent round duct of row 2's rectangle.
struct RoundDuct {
  Figure diameter;  // [mm], the equivalent diameter raised to the roundoff
  // [m/s] the flow's velocity in the round duct; absent when it could not be computed (a
  // diameter of 0), and then the loss is not reached either.
  std::optional<Figure> velocity;
  std::optional<Figure> loss;  // [Pa/m], the rectangle's
};

struct BasisResult {
  std::vector<ResultRow> rows;             // in increasing row order
  std::optional<RoundDuct> round;          // once row 2 is computed
  std::optional<Figure> flow;              // [L/s], "Analyse Duct (m/s)" only
  bool basisUnavailable = false;           // a basis index outside 0 to 4: nothing was calculated
  std::optional<platform::Failure> error;  // where the calculation stopped
};

struct DuctInputs {
  double flowOrWidth = 0;  // the flow [L/s] for bases 0 to 2, the width [mm] for 3 and 4
  double height = 0;       // [mm]
  // The figure of the basis in force: the loss target or cap [Pa/m] (0, 2), the velocity
  // target [m/s] (1), the flow [L/s] (3) or the velocity [m/s] (4).
  double basisValue = 0;
  // The capped basis's velocity cap [m/s]; none when its box holds no number, which ends
  // that basis before its first row.
  std::optional<double> velocityCap;
};

// Runs basis 0 to 4 on the inputs.
BasisResult CalculateDuct(const DuctInputs& in, std::int16_t basis, const settings::Settings& s);

// Adds a result row to out, and for row 2 its round duct, then the row's marker: width and
// height [mm], velocity [m/s], loss [Pa/m]; De [m] already raised to the roundoff; Q [m3/s].
// Raises CalcError where the round duct's velocity or the ratio cannot be formed, leaving
// in out what was added before.
void AddResultRow(BasisResult& out, float width, float height, float velocity, float loss,
                  double De, double Q, int row);

}  // namespace ventaro::calc
