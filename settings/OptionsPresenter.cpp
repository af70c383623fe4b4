#include "settings/OptionsPresenter.h"

#include <cmath>
#include <optional>
#include <utility>

#include "platform/NumberText.h"

namespace ventaro::settings {
namespace {

// The boxes that take only some numbers; the others take any number. The roundoff is a count
// of millimetres that sizes are raised to; a temperature stops at absolute zero and where the
// air density formula is still positive; a roughness is never negative, and a tenth of a metre
// is already beyond any duct surface (far rougher, the friction formula has no answer and gives
// a loss of almost nothing).
struct Range {
  Box box;
  double low;
  double high;
  bool whole;
};
constexpr Range kRanges[] = {
    {Box::RoundOff, 1, kMaxRoundOff, true},
    {Box::FluidTemp, -273.15, 300, false},
    {Box::SurfaceRoughness1, 0, 0.1, false},
    {Box::SurfaceRoughness2, 0, 0.1, false},
};

double Settings::*NumberField(Box box) {
  switch (box) {
    case Box::MaxLPM:
      return &Settings::MaxLPM;
    case Box::MaxVelocity:
      return &Settings::MaxVelocity;
    case Box::Analysis:
      return &Settings::AnalysisWidth;
    case Box::FluidTemp:
      return &Settings::FluidTemp;
    case Box::SurfaceRoughness1:
      return &Settings::SurfaceRoughness1;
    case Box::SurfaceRoughness2:
      return &Settings::SurfaceRoughness2;
    case Box::DefPath:
    case Box::RoundOff:
      break;
  }
  return nullptr;
}

// Halves go to the even neighbour, as the configuration file's integer lines are read.
std::optional<std::int16_t> WholeRoundOff(const std::string& text) {
  const auto value = platform::Parse(text);
  if (!value || OutOfRange(Box::RoundOff, *value)) return std::nullopt;
  return static_cast<std::int16_t>(std::nearbyint(*value));
}

}  // namespace

const char* Caption(Box box) {
  switch (box) {
    case Box::DefPath:
      return "Default File Path:";
    case Box::MaxLPM:
      return "Default Pressure Drop (Pa/m)";
    case Box::MaxVelocity:
      return "Default Velocity (m/s)";
    case Box::Analysis:
      return "Default Analysis Width (mm)";
    case Box::RoundOff:
      return "Size Selection Roundoff (mm)";
    case Box::FluidTemp:
      return "Fluid Temperature (deg C)";
    case Box::SurfaceRoughness1:
      return "Rigid Duct Surface Roughness (m)";
    case Box::SurfaceRoughness2:
      return "Flexible Duct Surface Roughness (m)";
  }
  return "";
}

std::optional<std::string> OutOfRange(Box box, double value, platform::Where where) {
  for (const Range& range : kRanges) {
    if (range.box != box) continue;
    const double judged = range.whole ? std::nearbyint(value) : value;
    if (judged >= range.low && judged <= range.high) return std::nullopt;
    return std::string(range.whole ? "a whole number" : "a number") + " from " +
           platform::Shortest(range.low, where) + " to " + platform::Shortest(range.high, where);
  }
  return std::nullopt;
}

OptionsPresenter::OptionsPresenter(OptionsView& view, Settings& settings, const SettingsEnv& env,
                                   platform::Screen& screen, OptionsListener& listener)
    : view_(view), settings_(settings), env_(env), screen_(screen), listener_(listener) {}

void OptionsPresenter::Load() {
  view_.PlaceDialog(platform::ToPixelsX(screen_, kDialogLeft),
                    platform::ToPixelsY(screen_, kDialogTop));
  // The file is read again so that the dialog shows what is stored, not the calculator's
  // working values. When the file has gone, the defaults path has told the user and written
  // a new one; the dialog stays open on the defaults so they can be adjusted at once.
  settings::LoadSettingsAndTell(settings_, env_);
  view_.SetHeading(settings_.ConfigFile);
  view_.SetText(Box::DefPath, settings_.DefPath);
  // Only an edited file holds a basis without an option here; it is kept as it is, so that
  // OK writes it back unchanged.
  const int basis = settings_.CalcBasis;
  view_.CheckOption(basis);
  if (basis >= 0 && basis < kBasisOptions) BasisClicked(basis);
  for (Box box : kNumberBoxes) {
    view_.SetText(box, box == Box::RoundOff ? std::to_string(settings_.RoundOff)
                                            : platform::Shortest(settings_.*NumberField(box)));
  }
}

void OptionsPresenter::BasisClicked(int index) {
  // Stored at once, not on OK: the calculator's next calculation follows the choice even when
  // the dialog is cancelled.
  settings_.CalcBasis = static_cast<std::int16_t>(index);
}

void OptionsPresenter::FocusArrived(Box box) {
  switch (box) {
    case Box::RoundOff:
    case Box::FluidTemp:
    case Box::SurfaceRoughness1:
    case Box::SurfaceRoughness2:
      view_.SelectAll(box);
      break;
    default:
      break;
  }
}

void OptionsPresenter::OkClicked() {
  // Every box is checked before anything is stored, so a fault leaves the record and the file
  // exactly as they were.
  Settings updated = settings_;
  updated.DefPath = view_.Text(Box::DefPath);
  if (!StorableFolder(updated.DefPath)) {
    const bool quoted = updated.DefPath.find('"') != std::string::npos;
    env_.dialogs.MessageBox(quoted ? kQuotedPathMessage : kBrokenPathMessage, kTitle,
                            platform::Buttons::Ok, platform::Icon::Exclamation);
    view_.Focus(Box::DefPath);
    view_.SelectAll(Box::DefPath);
    return;
  }
  for (Box box : kNumberBoxes) {
    const std::string text = view_.Text(box);
    std::string fault;
    if (box == Box::RoundOff) {
      if (const auto roundOff = WholeRoundOff(text)) {
        updated.RoundOff = *roundOff;
      } else {
        fault = " must be " + *OutOfRange(Box::RoundOff, 0) + ".";
      }
    } else if (const auto value = platform::Parse(text)) {
      if (const auto range = OutOfRange(box, *value)) {
        fault = " must be " + *range + ".";
      } else {
        updated.*NumberField(box) = *value;
      }
    } else {
      fault = " must be a number.";
    }
    if (!fault.empty()) {
      env_.dialogs.MessageBox(Caption(box) + fault, kTitle, platform::Buttons::Ok,
                              platform::Icon::Exclamation);
      view_.Focus(box);
      view_.SelectAll(box);
      return;
    }
  }
  settings_ = updated;

  const auto saved = settings::SaveSettings(settings_, env_.programDir);
  if (!saved) {
    // The new values stay in force for this session; only the file keeps the old ones.
    env_.dialogs.MessageBox("The settings could not be saved to " +
                                (env_.programDir / settings_.ConfigFile).string() + ": " +
                                platform::FailureText(saved.error()),
                            kTitle, platform::Buttons::Ok, platform::Icon::Critical);
  }
  view_.Close();
  if (listener_.CalculatorOnScreen()) listener_.ApplyToCalculator();
}

void OptionsPresenter::CancelClicked() {
  view_.Hide();
  view_.Close();
}

}  // namespace ventaro::settings
