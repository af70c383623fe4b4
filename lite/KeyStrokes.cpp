#include "lite/KeyStrokes.h"

#include "lite/CalculatorLogic.h"
#include "shell/platform/NumberText.h"

namespace keystrokes {

void StepDuctSize(lite::CalculatorLogic& calc, std::int16_t keyCode, const std::string& boxName) {
  using lite::Box;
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
  if (boxName != "txtInputA" && boxName != "txtInputB") return;
  auto& view = calc.View();
  // The next height is the one that row shows; an empty row gives an empty box.
  view.SetText(Box::InputB, calc.Shown().Text(row, 1));
  if (!view.Text(Box::InputA).empty() && !view.Text(Box::InputB).empty()) {
    const auto a = numtext::Parse(view.Text(Box::InputA));
    const auto b = numtext::Parse(view.Text(Box::InputB));
    if (a && b) {
      calc.Calculate(*a, *b, numtext::Parse(view.Text(lite::BasisBox(calc.settings().CalcBasis))));
    }
  }
  if (boxName == "txtInputA") view.Focus(Box::InputB);
}

}  // namespace keystrokes
