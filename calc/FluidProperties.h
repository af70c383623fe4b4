// Properties of air as a function of temperature.
#pragma once

namespace ventaro::calc {

double Density(double temperature);    // [degC] -> [kg/m3]
double Viscosity(double temperature);  // [degC] -> [Pa s]

}  // namespace ventaro::calc
