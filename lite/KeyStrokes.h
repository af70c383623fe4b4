// The arrow keys of the calculator's input boxes: Up makes the duct one roundoff step lower and
// wider, Down one step taller and narrower, and the grid is recalculated at once.
#pragma once

#include <cstdint>
#include <string>

namespace lite {
class CalculatorLogic;
}

namespace keystrokes {

inline constexpr std::int16_t kKeyUp = 38;
inline constexpr std::int16_t kKeyDown = 40;

void StepDuctSize(lite::CalculatorLogic& calc, std::int16_t keyCode, const std::string& boxName);

}  // namespace keystrokes
