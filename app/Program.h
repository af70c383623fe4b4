// The program as one object: it makes the adapters of every port (or takes the ones a test
// gives it), loads the settings and wires the windows to each other. main() and the UI tests
// both construct it, so the tests drive the wiring the user gets.
#pragma once

#include <QPointer>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/Reminder.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/RandomSource.h"
#include "platform/Result.h"
#include "platform/Screen.h"
#include "platform/Sound.h"
#include "platform/UserStore.h"
#include "platform/Viewer.h"
#include "pressure/PathPressure.h"
#include "project/ProjectModel.h"
#include "project/RecentProjects.h"
#include "settings/Settings.h"
#include "settings/SettingsPresenter.h"

namespace ventaro::app {
class AboutWindow;
}  // namespace ventaro::app

namespace ventaro::lite {
class CalculatorWindow;
}  // namespace ventaro::lite

namespace ventaro::solver {
class ProjectSolverWindow;
}  // namespace ventaro::solver

class QWidget;

namespace ventaro::app {

// What the program reaches outside itself. Every port left empty gets its Qt adapter (or the
// file-backed per-user store); random left empty draws from a generator seeded with the time
// of day, as the reminder picks its question.
struct ProgramPorts {
  std::filesystem::path programDir;  // holds the configuration file
  std::filesystem::path soundFile;   // the shipped "Pip.jpv"
  platform::Dialogs* dialogs = nullptr;
  platform::Screen* screen = nullptr;
  platform::Sound* sound = nullptr;
  platform::UserStore* store = nullptr;
  const platform::Clock* clock = nullptr;
  platform::Viewer* viewer = nullptr;
  platform::RandomSource* random = nullptr;
  // The work area the Project Solver fills; left empty, the screen less the desktop's panels.
  platform::Screen* workArea = nullptr;
  // Threads that size a project's ducts; 0 for one per core.
  unsigned solveWorkers = 0;
  // How long a printout runs before its progress box shows.
  std::chrono::milliseconds printProgressAfter{500};
  // How long a solve runs before its progress box shows.
  std::chrono::milliseconds solveProgressAfter{500};
  // Why programDir cannot be had, when it cannot: no home folder (no file named), or a folder
  // that could not be made (the file names it).
  std::optional<platform::Failure> programDirFailure = {};
};

class Program {
 public:
  explicit Program(ProgramPorts ports);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Loads the settings, or takes the defaults (User.cfg written, the reminder month stamped,
  // the user told), then shows the calculator, whose creation sounds the pip. Without a home
  // folder for the settings the user is told so and false returned: the program cannot start.
  bool Start();
  // Where Help > User Manual looks for the manual, in order; set before Start.
  void SetManualPlaces(std::vector<std::filesystem::path> places) {
    manualPlaces_ = std::move(places);
  }

  // Opens the Project Solver on the project file at path, as Open would load it (asking first
  // whether to clear what is there): the calculator is hidden and the Project Solver opened
  // when it is not open yet. A file that cannot be read is named in a message and the Project
  // Solver stays on the project it has. The file loaded becomes the most recent project.
  void OpenProjectFile(const std::string& path);
  // A file chosen from the recent projects: opened as OpenProjectFile does, or, when it is gone,
  // the user told so and the file taken off the list.
  void OpenRecentProject(const std::string& path);
  // The recent projects, most recent first.
  std::vector<std::string> RecentProjectFiles() const;

  lite::CalculatorWindow* Calculator() const;
  // The About box the monthly reminder opened, while it is open.
  app::AboutWindow* ReminderAbout() const;
  // The Project Solver window, while it is open.
  solver::ProjectSolverWindow* Solver() const;
  settings::Settings& CurrentSettings() { return settings_; }
  project::Project& CurrentProject() { return project_; }

 private:
  struct Adapters;
  class CalculatorLinks;
  class SolverLinks;
  class DefaultsLinks;
  class ReminderLinks;
  class DialogLinks;
  class ViewerLinks;

  void ShowAboutModeless();
  void ShowAboutModal();
  // The Options dialog, modal over the window that asked for it.
  void ShowOptions(QWidget* parent);
  void OpenProjectSolver();
  void CloseProjectSolver();
  double ReminderRandom();
  // The menus that list the recent projects are built again.
  void RecentProjectsChanged();

  std::unique_ptr<Adapters> own_;
  std::unique_ptr<CalculatorLinks> calculatorLinks_;
  std::unique_ptr<SolverLinks> solverLinks_;
  std::unique_ptr<DefaultsLinks> defaultsLinks_;
  std::unique_ptr<ReminderLinks> reminderLinks_;
  std::unique_ptr<DialogLinks> dialogLinks_;
  std::unique_ptr<ViewerLinks> viewerLinks_;
  ProgramPorts ports_;
  settings::Settings settings_;
  settings::SettingsEnv settingsEnv_;
  app::ReminderEnv reminderEnv_;
  // The project outlives its window: closing the Project Solver keeps it until the next opening.
  project::Project project_;
  std::unique_ptr<project::RecentProjects> recent_;
  pressure::PathState path_;
  std::vector<std::filesystem::path> manualPlaces_;
  QPointer<lite::CalculatorWindow> calculator_;
  QPointer<app::AboutWindow> about_;
  QPointer<solver::ProjectSolverWindow> solver_;
};

}  // namespace ventaro::app
