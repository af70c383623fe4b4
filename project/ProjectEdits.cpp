#include "project/ProjectEdits.h"

namespace ventaro::project {

std::string DrawDuctName(const Project& project, float colour) {
  return "Draw Duct " + TypeLetter(colour) + std::to_string(project.DuctCount() + 1);
}

std::string RemoveDuctName(const Project& project) {
  return "Remove Duct " + DuctLabel(project, project.DuctCount());
}

std::string DeleteDuctName(const Project& project, std::int16_t n) {
  std::string name = "Delete Duct " + DuctLabel(project, n);
  const int last = project.DuctCount();
  if (n >= last) return name;
  const std::string from = std::to_string(n + 1);
  const std::string to = std::to_string(n);
  if (n + 1 == last) return name + " (duct " + from + " renumbered " + to + ")";
  return name + " (ducts " + from + " to " + std::to_string(last) + " renumbered " + to + " to " +
         std::to_string(last - 1) + ")";
}

std::string SetParameterName(int box, const std::string& ductLabel, std::size_t laterDucts) {
  static const char* const kFieldNames[9] = {
      "",           "Flow",     "Width",          "Height",
      "Length",     "Velocity", "Loss per Metre", "Equivalent Diameter",
      "Coefficient"};
  const char* field = box >= 1 && box <= 8 ? kFieldNames[box] : "Parameters";
  std::string name = std::string("Set ") + field + " of " + ductLabel;
  if (laterDucts == 1) name += " and 1 later duct";
  if (laterDucts > 1) name += " and " + std::to_string(laterDucts) + " later ducts";
  return name;
}

}  // namespace ventaro::project
