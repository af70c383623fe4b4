#include "lite/KeyStrokes.h"

#include <cmath>

#include "lite/CalculatorPresenter.h"
#include "platform/NumberText.h"

namespace ventaro::lite {

void StepDuctSize(CalculatorPresenter& calc, std::int16_t keyCode, Box box) {
  // The analysis bases fill row 2 only: there is no neighbouring height to step to.
  if (calc.settings().CalcBasis == 3 || calc.settings().CalcBasis == 4) return;
  int row = 0;
  if (keyCode == kKeyUp) {
    row = 1;
  } else if (keyCode == kKeyDown) {
    row = 3;
  } else {
    return;
  }
  if (box != Box::InputA && box != Box::InputB) return;
  auto& view = calc.View();
  // The next height is the one that row shows, as it shows it; an empty row gives an empty box
  // and calculates nothing.
  const calc::ResultRow* next = calc.Shown().Row(row);
  const bool steps = next && std::isfinite(next->height);
  const double height = steps ? next->heightShown : 0;
  view.SetText(Box::InputB, calc.Shown().Text(row, 1));
  if (steps) {
    const auto a = platform::Parse(view.Text(Box::InputA));
    if (a) {
      calc.Calculate(*a, height,
                     platform::Parse(view.Text(lite::NumberBox(calc.settings().CalcBasis))));
    }
  }
  if (box == Box::InputA) view.Focus(Box::InputB);
}

}  // namespace ventaro::lite
