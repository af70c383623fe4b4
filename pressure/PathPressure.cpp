#include "pressure/PathPressure.h"

#include <utility>

#include "calc/Checked.h"
#include "calc/FluidProperties.h"
#include "platform/NumberText.h"
#include "platform/ShownText.h"

namespace ventaro::pressure {
namespace {

using project::ConnectionColour;
using project::DuctRecord;
using project::FlexibleColour;
using project::kMaxDucts;
using project::Project;
using project::RigidColour;

// Positions are held in 16 bits like duct numbers, so a path can list no more items than that.
constexpr std::int16_t kMaxItems = kMaxDucts;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Blanks sit around the items as people type them ("1, 2, 3"), and between two numbers they
// separate them as a comma does.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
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

// The velocity pressure through the checked arithmetic, which raises where it fails.
double UncheckedVelocityPressure(double velocity, double fluidTemp) {
  const double density = calc::Density(fluidTemp);
  return calc::Mul(calc::Mul(0.5, density), calc::Pow(velocity, 2));
}

}  // namespace

platform::Result<double> ElementPressureDrop(const PathElement& element, double fluidTemp) {
  return calc::Checked([&]() -> double {
    if (element.Colour == RigidColour || element.Colour == FlexibleColour)
      return calc::Mul(calc::Div(element.Length, 1000), element.LossPerMetre);
    if (element.Colour == ConnectionColour)
      return calc::Mul(element.Coefficient, UncheckedVelocityPressure(element.Velocity, fluidTemp));
    return 0;
  });
}

platform::Result<double> VelocityPressure(double velocity, double fluidTemp) {
  return calc::Checked([&] { return UncheckedVelocityPressure(velocity, fluidTemp); });
}

platform::Result<PathState> ParsePath(std::string_view text, const Project& project) {
  // Read into a path of our own: the stored one is what the plot shows, and a bad item must
  // not leave it half overwritten.
  PathState path;
  // The marks (commas, semicolons, any character but a digit or a blank) met since the last
  // item, or since the start: one closes the item before it, a second with nothing but blanks
  // between them encloses an item the user left out.
  int marks = 0;
  bool anyItem = false;

  const auto emptyItem = [&path] {
    return platform::Fail(ItemName(path.PathCount() + 1) + " is empty.");
  };
  const auto addItem = [&](std::string_view digits) -> std::optional<std::string> {
    if (path.PathCount() == kMaxItems)
      return "The path lists more than " + std::to_string(kMaxItems) + " items.";
    const auto position = static_cast<std::int16_t>(path.PathCount() + 1);
    const auto number = DuctNumber(digits);
    const std::string named = ItemName(position) + ", \"" +
                              platform::ShownText(digits, platform::TextBytes::Utf8) +
                              "\", names no duct: ";
    if (!number || *number > project.DuctCount() || project.DuctCount() == 0)
      return named + "the project has " + DuctsInProject(project.DuctCount()) + ".";
    // Duct 0 is the project's empty record: listing it would add nothing without a word.
    if (*number == 0) return named + "the ducts are numbered from 1.";
    const DuctRecord& duct = project.Ducts[static_cast<size_t>(*number)];
    path.PathElements.push_back({position, duct.Colour, duct.Coefficient, duct.Length,
                                 duct.Velocity, duct.LossPerMetre, 0, *number});
    return std::nullopt;
  };

  std::string_view::size_type i = 0;
  while (i < text.size()) {
    if (IsBlank(text[i])) {
      ++i;
    } else if (!IsDigit(text[i])) {
      ++marks;
      ++i;
    } else {
      const auto start = i;
      while (i < text.size() && IsDigit(text[i])) ++i;
      if (marks > (anyItem ? 1 : 0)) return emptyItem();
      if (auto error = addItem(text.substr(start, i - start))) return platform::Fail(*error);
      anyItem = true;
      marks = 0;
    }
  }
  // One mark may close the last item, as the user closes every other one.
  if (!anyItem || marks > 1) return emptyItem();
  return path;
}

platform::Result<PathTotal> ComputePath(std::string_view text, const Project& project,
                                        double fluidTemp) {
  // The last item needs no comma after it: the parser closes it at the end of the text.
  auto parsed = ParsePath(text, project);
  if (!parsed) return parsed.error();
  PathState& path = *parsed;
  double sum = 0;
  for (int i = 1; i <= path.PathCount(); ++i) {
    PathElement& element = path.PathElements[static_cast<size_t>(i)];
    const auto drop = ElementPressureDrop(element, fluidTemp);
    const auto total = drop ? calc::Checked([&] { return calc::Add(sum, *drop); })
                            : platform::Result<double>(drop.error());
    // Only absurd stored lengths, losses or velocities fail here; a total of infinity would
    // tell the user nothing, and the plot could not scale to it.
    if (!total) return platform::Fail("The pressure drop of the path is too large to work out.");
    element.PressureDrop = *drop;
    sum = *total;
  }
  return PathTotal{std::move(path), sum};
}

platform::Result<double> ListPath(std::string_view text, const Project& project,
                                  const settings::Settings& settings, PathState& state) {
  auto computed = ComputePath(text, project, settings.FluidTemp);
  if (!computed) return computed.error();
  // The plot on screen stays what it was until the caller draws the new one.
  static_cast<ListedPath&>(state) = std::move(computed->path);
  return computed->total;
}

std::string TotalQuestion(double total) {
  return "Total Pressure is " + platform::Pattern(total, 0) + " Pa." + "\n\n" +
         "Proceed with plot?";
}

}  // namespace ventaro::pressure
