// The Settings record: the user's engineering defaults, read by every calculation, and the
// calculator's working values (its basis and its two first targets).
#pragma once

#include <cstdint>
#include <string>

namespace ventaro::settings {

struct Settings {
  std::string DefPath;                 // default folder of the log and project file dialogs
  std::int16_t CalcBasis = 0;          // calculator basis, 0 to 4
  double MaxLPM = 0.8;                 // [Pa/m] default loss per metre
  double MaxVelocity = 5;              // [m/s] default velocity
  double AnalysisWidth = 500;          // default of the analyse-by-flow box (used as L/s)
  std::int16_t RoundOff = 25;          // [mm] computed sides are raised to a multiple of this
  double FluidTemp = 26;               // [degC] air temperature
  double SurfaceRoughness1 = 0.00015;  // [m] rigid duct
  double SurfaceRoughness2 = 0.002;    // [m] flexible duct
  std::string ConfigFile;              // name of the configuration file in use, without folder

  bool operator==(const Settings&) const = default;
};

// Whether DefPath can keep this folder: the configuration file holds it quoted on a line of its
// own, with no escape, so a double quote would end it there and a line break would shift every
// later item when the file is read back.
inline bool StorableFolder(const std::string& folder) {
  return folder.find_first_of("\"\r\n") == std::string::npos;
}

}  // namespace ventaro::settings
