#include "pressure/PathPressure.h"

#include <utility>

#include "calc/CalcError.h"
#include "calc/Checked.h"
#include "calc/FluidProperties.h"
#include "shell/platform/NumberText.h"
#include "shell/platform/ShownText.h"

namespace pressure {
namespace {

using solver::ConnectionColour;
using solver::DuctRecord;
using solver::FlexibleColour;
using solver::kMaxDucts;
using solver::Project;
using solver::RigidColour;

// Positions are held in 16 bits like duct numbers, so a path can list no more items than that.
constexpr std::int16_t kMaxItems = kMaxDucts;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string ItemName(int position) {
  return "Item " + std::to_string(position) + " of the path";
}

std::string DuctsInProject(std::int16_t count) {
  if (count == 0) return "no ducts";
  if (count == 1) return "1 duct";
  return std::to_string(count) + " ducts";
}

// The number a run of digits names, or nullopt past kMaxDucts; the digits may be any number of
// them, so they are never converted whole.
std::optional<std::int16_t> DuctNumber(std::string_view digits) {
  int number = 0;
  for (const char c : digits) {
    number = number * 10 + (c - '0');
    if (number > kMaxDucts) return std::nullopt;
  }
  return static_cast<std::int16_t>(number);
}

double ElementDrop(const PathElement& element, double fluidTemp) {
  if (element.Colour == RigidColour || element.Colour == FlexibleColour)
    return checked::Mul(checked::Div(element.Length, 1000), element.LossPerMetre);
  if (element.Colour == ConnectionColour)
    return checked::Mul(element.Coefficient, VelocityPressure(element.Velocity, fluidTemp));
  return 0;
}

}  // namespace

double VelocityPressure(double velocity, double fluidTemp) {
  const double density = fluid::Density(fluidTemp);
  return checked::Mul(checked::Mul(0.5, density), checked::Pow(velocity, 2));
}

platform::Result<PathState> ParsePath(std::string_view text, const Project& project) {
  // Read into a path of our own: the stored one is what the plot shows, and a bad item must
  // not leave it half overwritten.
  PathState path;
  std::string_view::size_type itemStart = 0;

  auto endItem = [&](std::string_view::size_type itemEnd) -> std::optional<std::string> {
    if (path.PathCount == kMaxItems)
      return "The path lists more than " + std::to_string(kMaxItems) + " items.";
    const int position = path.PathCount + 1;
    const std::string_view digits = text.substr(itemStart, itemEnd - itemStart);
    if (digits.empty()) return ItemName(position) + " is empty.";
    const auto number = DuctNumber(digits);
    if (!number || *number > project.DuctCount)
      return ItemName(position) + ", \"" + platform::ShownText(digits, platform::TextBytes::Utf8) +
             "\", names no duct: the project has " + DuctsInProject(project.DuctCount) + ".";
    const DuctRecord& duct = project.Ducts[static_cast<size_t>(*number)];
    path.PathCount = static_cast<std::int16_t>(position);
    path.PathElements.push_back({path.PathCount, duct.Colour, duct.Coefficient, duct.Length,
                                 duct.Velocity, duct.LossPerMetre, 0, *number});
    return std::nullopt;
  };

  for (std::string_view::size_type i = 0; i < text.size(); ++i) {
    if (IsDigit(text[i])) continue;
    if (auto error = endItem(i)) return platform::Fail(*error);
    itemStart = i + 1;
  }
  if (itemStart < text.size()) {
    if (auto error = endItem(text.size())) return platform::Fail(*error);
  }
  return path;
}

platform::Result<PathTotal> ComputePath(std::string_view text, const Project& project,
                                        double fluidTemp) {
  // The user closes every item with a comma but rarely the last one.
  std::string closed(text);
  if (!closed.empty() && IsDigit(closed.back())) closed.push_back(',');

  auto parsed = ParsePath(closed, project);
  if (!parsed) return parsed.error();
  PathState& path = *parsed;
  double sum = 0;
  try {
    for (int i = 1; i <= path.PathCount; ++i) {
      PathElement& element = path.PathElements[static_cast<size_t>(i)];
      element.PressureDrop = ElementDrop(element, fluidTemp);
      sum = checked::Add(sum, element.PressureDrop);
    }
  } catch (const CalcError&) {
    // Only absurd stored lengths, losses or velocities get here; a total of infinity would
    // tell the user nothing, and the plot could not scale to it.
    return platform::Fail("The pressure drop of the path is too large to work out.");
  }
  return PathTotal{std::move(path), sum};
}

std::optional<PathPressure> CalcPathPressure(std::string_view text, const Project& project,
                                             const Settings& settings, platform::Dialogs& dialogs,
                                             PathState& state) {
  auto computed = ComputePath(text, project, settings.FluidTemp);
  if (!computed) {
    dialogs.MessageBox(computed.error().reason, kPressureDropTitle, platform::Buttons::Ok,
                       platform::Icon::Exclamation);
    return std::nullopt;
  }
  // Only a complete path replaces the stored one, which the plot and its printout draw from.
  state = std::move(computed->path);
  const double total = computed->total;
  const std::string message =
      "Total Pressure is " + numtext::Pattern(total, 0) + " Pa." + "\n\n" + "Proceed with plot?";
  const auto answer =
      dialogs.MessageBox(message, kTotalTitle, platform::Buttons::YesNo, platform::Icon::None);
  return PathPressure{total, answer == platform::Answer::Yes};
}

std::string PathPrompt(platform::Dialogs& dialogs) {
  return dialogs.InputBox(kPathPrompt, kPressureDropTitle);
}

}  // namespace pressure
