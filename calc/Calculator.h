// The single-duct calculator's five bases and the rows they show: three size a rectangle for a
// flow and height (five alternatives around the height), two analyse a given rectangle. Rows
// go through ShowResultRow into the results grid, the round-duct grid and the ratio markers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "settings/Settings.h"
#include "shell/platform/Dialogs.h"
#include "shell/platform/ResultsGrid.h"

namespace calculator {

inline constexpr platform::Colour kGreen = platform::Rgb(0, 255, 0);
inline constexpr platform::Colour kYellow = platform::Rgb(255, 255, 0);
inline constexpr platform::Colour kOrange = platform::Rgb(255, 174, 0);
inline constexpr platform::Colour kRed = platform::Rgb(255, 0, 0);

// The texts of the calculator's basis boxes txtCalcBasis(0) to (4) and (9).
class BasisBoxes {
 public:
  virtual ~BasisBoxes() = default;
  virtual std::string BoxText(int index) const = 0;
};

struct MinorEnv {
  const Settings& settings;
  platform::ResultsGrid& grid;         // grdMinorCalc
  platform::ResultsGrid& otherShapes;  // grdOtherShapes
  platform::RatioMarkers& markers;     // lblRatio(0) to (4)
  const BasisBoxes& boxes;
  platform::Dialogs& dialogs;
  std::function<void()> checkReminder;  // run first; may be empty
};

// width, height [mm], velocity [m/s], loss [Pa/m]; De [m] already rounded; Q [m3/s].
void ShowResultRow(float width, float height, float velocity, float loss, double De, double Q,
                   int row, const MinorEnv& env);

void SizeByLoss(double A, double B, const MinorEnv& env);
void SizeByVelocity(double A, double B, const MinorEnv& env);
void SizeCapped(double A, double B, const MinorEnv& env);
void AnalyseByFlow(double A, double B, double C, const MinorEnv& env);
void AnalyseByVelocity(double A, double B, double C, const MinorEnv& env);

// Runs the reminder check, then the basis. A calculation error ends the calculation quietly,
// leaving the rows already shown; its reason is returned for callers that report it.
std::optional<std::string> CalculateDuct(double A, double B, double C, std::int16_t basis,
                                         const MinorEnv& env);

}  // namespace calculator
