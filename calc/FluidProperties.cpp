#include "calc/FluidProperties.h"

#include "calc/Checked.h"

namespace fluid {

double Density(double temperature) {
  return checked::Add(checked::Mul(temperature, -0.0041), 1.2925);
}

double Viscosity(double temperature) {
  return checked::Mul(checked::Add(checked::Mul(temperature, 0.047), 17.238), 1e-6);
}

}  // namespace fluid
