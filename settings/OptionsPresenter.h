// The Options dialog's logic: it reloads the configuration file, shows its values, lets the
// user pick the calculator's default basis and edit the engineering defaults, and writes them
// back on OK. The Qt form (OptionsDialog) implements OptionsView and forwards its events here.
// Invariant: OK stores either every box or, when one of them is not acceptable, none at all.
#pragma once

#include <optional>
#include <string>

#include "platform/NumberText.h"
#include "platform/Screen.h"
#include "settings/Config.h"
#include "settings/Settings.h"
#include "settings/SettingsPresenter.h"

namespace ventaro::settings {

// The dialog's text boxes.
enum class Box {
  DefPath,            // txtDefPath
  MaxLPM,             // txtMaxLPM
  MaxVelocity,        // txtMaxVelocity
  Analysis,           // txtAnalysis
  RoundOff,           // txtRoundOff
  FluidTemp,          // txtFluidTemp
  SurfaceRoughness1,  // txtSurfaceRoughness1
  SurfaceRoughness2,  // txtSurfaceRoughness2
};

// The caption of the label beside a box; messages about a box name it by this caption.
const char* Caption(Box box);

// The number boxes in the order OK reads them, the first wrong one being reported; the
// configuration file holds their fields in the same order, on lines 3 to 9.
inline constexpr Box kNumberBoxes[] = {
    Box::MaxLPM,    Box::MaxVelocity,       Box::Analysis,         Box::RoundOff,
    Box::FluidTemp, Box::SurfaceRoughness1, Box::SurfaceRoughness2};

// What a number box must hold ("a whole number from 1 to 32767", "a number from 0 to 0.1"),
// when value is outside it; nothing when the box takes it. The configuration file's lines are
// held to the same, so that what OK stores always reads back at the next start. A whole-number
// box is judged on the value rounded halves to even, as it is stored.
std::optional<std::string> OutOfRange(Box box, double value,
                                      platform::Where where = platform::Where::Screen);

inline constexpr const char* kTitle = "Options";
inline constexpr const char* kQuotedPathMessage =
    "The default file path cannot contain a double quote (\").";
inline constexpr const char* kBrokenPathMessage =
    "The default file path cannot contain a line break.";
inline constexpr double kDialogLeft = 4000;  // [twips] from the screen's left edge
inline constexpr double kDialogTop = 3000;   // [twips] from the screen's top edge
inline constexpr int kBasisOptions = 4;      // optCalcBasis(0) to (3); basis 4 is never a default
inline constexpr int kMaxRoundOff = 32767;

class OptionsView {
 public:
  virtual ~OptionsView() = default;
  virtual std::string Text(Box box) const = 0;
  virtual void SetText(Box box, const std::string& text) = 0;
  virtual void SelectAll(Box box) = 0;
  virtual void Focus(Box box) = 0;
  virtual void SetHeading(const std::string& text) = 0;  // lblConfigFile
  // Checks optCalcBasis(index) without raising its click handling; an index outside 0 to 3
  // leaves every option unchecked.
  virtual void CheckOption(int index) = 0;
  // Moves the dialog's outer top-left corner to this point, in pixels from the screen's
  // top-left corner.
  virtual void PlaceDialog(int leftPixels, int topPixels) = 0;
  virtual void Hide() = 0;
  virtual void Close() = 0;
};

// The calculator, as OK reaches it outside the settings.
class OptionsListener {
 public:
  virtual ~OptionsListener() = default;
  virtual bool CalculatorOnScreen() const = 0;
  // Makes the calculator take the new defaults; called after OK only while it is on screen.
  virtual void ApplyToCalculator() = 0;
};

// Where no calculator listens: it is never on screen.
class NullOptionsListener final : public OptionsListener {
 public:
  bool CalculatorOnScreen() const override { return false; }
  void ApplyToCalculator() override {}
};

class OptionsPresenter {
 public:
  OptionsPresenter(OptionsView& view, Settings& settings, const SettingsEnv& env,
                   platform::Screen& screen, OptionsListener& listener);

  // Places the dialog, reloads the configuration file and fills the controls from it.
  void Load();
  void BasisClicked(int index);
  void FocusArrived(Box box);
  void OkClicked();
  void CancelClicked();

 private:
  OptionsView& view_;
  Settings& settings_;
  SettingsEnv env_;
  platform::Screen& screen_;
  OptionsListener& listener_;
};

}  // namespace ventaro::settings
