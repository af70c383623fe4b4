// The single-duct calculator window's logic: set-up, basis selection, the basis boxes, the
// results display, collapse and expansion, always on top, the keystrokes of its boxes and the
// menu commands. The basis in force is the Settings field CalcBasis; the window keeps none.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "lite/CalculationLog.h"
#include "lite/CalculatorView.h"
#include "lite/ResultsPresenter.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/RecentFile.h"
#include "platform/Screen.h"
#include "platform/Viewer.h"
#include "settings/Settings.h"

namespace ventaro::lite {

inline constexpr double kCollapsedHeight = 3950;  // [twips]
inline constexpr double kExpandedHeight = 6050;   // [twips]
inline constexpr double kWindowWidth = 3625;      // [twips]
inline constexpr double kWindowTop = 300;         // [twips]

inline constexpr const char* kInputAFlowCaption = "Flow &Rate (L/s)";
inline constexpr const char* kInputAWidthCaption = "&Width (mm)";
inline constexpr const char* kInputBCaption = "&Height (mm)";

extern const char* const kHelpMessage;

// Whether a file dropped on the calculator is a project file the Project Solver opens: its
// name ends in ".vpj", in any case.
bool IsDroppedProject(const std::string& path);

// What the calculator asks of the program around it; Program wires it.
class CalculatorHost {
 public:
  virtual ~CalculatorHost() = default;
  virtual void PlayPipSound() = 0;  // as the calculator window is created
  // The first step of every calculation; nothing in the reminder may stop one.
  virtual void CheckReminder() noexcept = 0;
  virtual void ShowAbout() = 0;    // the About box, modal
  virtual void ShowOptions() = 0;  // the Options dialog, modal
  // Project Solver hides the calculator, then opens the Project Solver.
  virtual void HideCalculator() = 0;
  virtual void OpenProjectSolver() = 0;
  virtual void Quit() = 0;  // ends the program at once
  // The recent projects the File menu lists, as {menu text, full path}, most recent first.
  virtual std::vector<platform::RecentFile> RecentProjects() { return {}; }
  // One of them chosen, or a project file dropped on the window: the Project Solver opens on
  // it (the calculator hidden), or the user is told why not.
  virtual void OpenRecentProject(const std::string& /*path*/) {}
  virtual void OpenProjectFile(const std::string& /*path*/) {}
};

// A calculator on its own: it opens silently, no reminder comes, About, Options, Project
// Solver and Exit do nothing, and the calculator stays on screen (hiding it with no Project
// Solver to show would leave no window at all).
class NullCalculatorHost final : public CalculatorHost {
 public:
  void PlayPipSound() override {}
  void CheckReminder() noexcept override {}
  void ShowAbout() override {}
  void ShowOptions() override {}
  void HideCalculator() override {}
  void OpenProjectSolver() override {}
  void Quit() override {}
};

// The log's clock and viewer, and where User Manual looks for the manual, in order; the
// manual opens in the same viewer.
struct CalculatorServices {
  const platform::Clock& clock;
  platform::Viewer& viewer;
  std::vector<std::filesystem::path> manualPlaces;
};

// A viewer that started, then found it could not show the log or the manual at path (xdg-open
// gives up only after it returned): the user is told once it has.
void ShowNoViewer(platform::Dialogs& dialogs, const std::string& path);

class CalculatorPresenter {
 public:
  CalculatorPresenter(CalculatorView& view, settings::Settings& settings,
                      platform::Dialogs& dialogs, platform::Screen& screen, CalculatorHost& host,
                      CalculatorServices services);

  void SetUp();
  void ResetGrid();
  // Checks option i and runs its selection, as choosing it does.
  void SelectBasis(int index);
  void BasisSelected(int index);
  // The text of a basis box has changed: the results go, and the loss and velocity targets
  // keep their number in the settings.
  void BasisBoxChanged(Box box);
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
  MinorLogState& Log() { return log_; }

  // After the Options dialog's OK: the basis and the basis boxes take the new settings.
  void ApplySettings();

  // Menu commands.
  void ProjectSolverCommand();
  void RecentProjectCommand(const std::string& path) { host_.OpenRecentProject(path); }
  // A file dropped on the window, once IsDroppedProject has let it through.
  void ProjectDropped(const std::string& path) { host_.OpenProjectFile(path); }
  std::vector<platform::RecentFile> RecentProjects() { return host_.RecentProjects(); }
  void RecordLogCommand();
  void OpenLogCommand();
  void ExitCommand();
  void OptionsCommand();
  void HelpCommand();
  void ManualCommand();
  void AboutCommand();

  CalculatorView& View() { return view_; }
  settings::Settings& settings() { return settings_; }

 private:
  void FillBasisBoxes();

  CalculatorView& view_;
  settings::Settings& settings_;
  platform::Dialogs& dialogs_;
  platform::Screen& screen_;
  CalculatorHost& host_;
  CalculatorServices services_;
  MinorLogState log_;
  ShownResults shown_;
};

}  // namespace ventaro::lite
