// The sizing bases' inputs from the worked examples (500 L/s at a height of 300 mm), so that
// every benchmark of a basis measures the same calculation.
#pragma once

#include <cstdint>

#include "calc/Calculator.h"

using namespace ventaro;

inline calc::DuctInputs ExampleInputs(std::int16_t basis) {
  switch (basis) {
    case 0:
      return {500, 300, 0.8, {}};
    case 1:
      return {500, 300, 5, {}};
    default:
      return {500, 300, 0.5, 6};
  }
}
