// The single-duct calculator window's logic: set-up, basis selection, the basis boxes, the
// results display, collapse and expansion, always on top, the keystrokes of its boxes and the
// menu commands. The basis in force is the Settings field CalcBasis; the window keeps none.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lite/CalculationLog.h"
#include "lite/CalculatorView.h"
#include "lite/ResultsPresenter.h"
#include "settings/Settings.h"
#include "shell/platform/Dialogs.h"
#include "shell/platform/Screen.h"

namespace lite {

inline constexpr double kCollapsedHeight = 3950;  // [twips]
inline constexpr double kExpandedHeight = 6050;   // [twips]
inline constexpr double kWindowWidth = 3625;      // [twips]
inline constexpr double kWindowTop = 300;         // [twips]

inline constexpr const char* kInputAFlowCaption = "Flow &Rate (L/s)";
inline constexpr const char* kInputAWidthCaption = "&Width (mm)";
inline constexpr const char* kInputBCaption = "&Height (mm)";

extern const char* const kHelpMessage;

// What the calculator reaches outside itself.
struct CalculatorHooks {
  std::function<void()> checkReminder;      // first step of every calculation
  std::function<void()> showAbout;          // the About box, modal
  std::function<void()> showOptions;        // the Options dialog, modal
  std::function<void()> openProjectSolver;  // called after the calculator hides itself
  std::function<void()> hide;               // hides the calculator window
  std::function<void()> quit;               // ends the program at once
  // The log's clock and viewer; without them the log commands do nothing.
  const platform::Clock* clock = nullptr;
  platform::Viewer* viewer = nullptr;
  // Where User Manual looks for the manual, in order; it opens in the same viewer.
  std::vector<std::filesystem::path> manualPlaces;
};

class CalculatorLogic {
 public:
  CalculatorLogic(CalculatorView& view, Settings& settings, platform::Dialogs& dialogs,
                  platform::Screen& screen, CalculatorHooks hooks);

  void SetUp();
  void ResetGrid();
  // Checks option i and runs its selection, as choosing it does.
  void SelectBasis(int index);
  void BasisSelected(int index);
  void BasisBoxChanged(int index);
  void FocusArrived(Box box);
  void MoreInfoClicked();
  bool IsCollapsed() const;
  void ToggleOnTop();

  // A character typed into a box; returns true when the box must not take it (Enter).
  bool CharacterTyped(Box box, int charCode);
  // A key released in a box, with its key code (38 Up, 40 Down).
  void KeyReleased(Box box, std::int16_t keyCode);
  // Reads the inputs and the basis box in force and calculates when all three are numbers.
  void CalculationRequest();
  // Runs the reminder, then the basis in force on inputs A and B and the number c its box
  // holds, and shows the result. A sizing basis whose box holds no number (the arrow keys
  // recalculate whatever it holds) calculates nothing.
  void Calculate(double a, double b, std::optional<double> c);
  // The results on screen since the grids were last cleared.
  const ShownResults& Shown() const { return shown_; }

  // Appends result row i to the calculation log (the log buttons "&1" to "&5").
  void LogButtonClicked(int row);
  calclog::MinorLogState& Log() { return log_; }

  // After the Options dialog's OK: the basis and the basis boxes take the new settings.
  void ApplySettings();

  // Menu commands.
  void ProjectSolverCommand();
  void RecordLogCommand();
  void OpenLogCommand();
  void ExitCommand();
  void OptionsCommand();
  void HelpCommand();
  void ManualCommand();
  void AboutCommand();

  CalculatorView& View() { return view_; }
  Settings& settings() { return settings_; }

 private:
  void FillBasisBoxes();

  CalculatorView& view_;
  Settings& settings_;
  platform::Dialogs& dialogs_;
  platform::Screen& screen_;
  CalculatorHooks hooks_;
  calclog::MinorLogState log_;
  ShownResults shown_;
};

}  // namespace lite
