/*
 * Both properties are straight lines in temperature: 20 degC gives 1.2105 kg/m3 and 18.178e-6 Pa
 * s.
 */
#include "calc/FluidProperties.h"

#include "calc/Checked.h"

namespace ventaro::calc {

double Density(double temperature) {
  return calc::Add(calc::Mul(temperature, -0.0041), 1.2925);
}

double Viscosity(double temperature) {
  return calc::Mul(calc::Add(calc::Mul(temperature, 0.047), 17.238), 1e-6);
}

}  // namespace ventaro::calc
