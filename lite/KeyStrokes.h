// The arrow keys of the calculator's input boxes: Up makes the duct one roundoff step lower and
// wider, Down one step taller and narrower, and the grid is recalculated at once.
#pragma once

#include <cstdint>

#include "lite/CalculatorView.h"
#include "platform/Keys.h"

namespace ventaro::lite {
class CalculatorPresenter;

inline constexpr std::int16_t kKeyUp = platform::kKeyUp;
inline constexpr std::int16_t kKeyDown = platform::kKeyDown;

// A key released in `box`; only the arrow keys in the two input boxes step the duct.
void StepDuctSize(CalculatorPresenter& calc, std::int16_t keyCode, Box box);

}  // namespace ventaro::lite
