/*
 * Wires the program together: it fills the ports, loads the settings and opens and closes the
 * calculator, the Project Solver and the About boxes. The windows and the reminder do not know
 * Program; they call small link objects, each holding a reference to it, which pass the request on
 * to its methods. Both windows work on the same settings_, and the solver also on project_ and
 * path_. Windows are held in QPointers, which turn null when Qt deletes the window, so the methods
 * test them before use.
 */
#include "app/Program.h"

#include <QApplication>
#include <chrono>
#include <ctime>
#include <exception>
#include <random>

#include "app/AboutWindow.h"
#include "app/PipSound.h"
#include "lite/CalculatorPresenter.h"
#include "lite/CalculatorWindow.h"
#include "qt/DialogReporter.h"
#include "qt/QtDialogs.h"
#include "qt/QtScreen.h"
#include "qt/QtSound.h"
#include "qt/QtViewer.h"
#include "settings/OptionsDialog.h"
#include "solver/ProjectSolverWindow.h"
#include "solver/RecentProjectsPresenter.h"

namespace ventaro::app {
namespace {

// Local time in whole seconds, used as a seed: 01:02:03 gives 3723.
double SecondsSinceMidnight() {
  const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  localtime_r(&now, &parts);
  return parts.tm_hour * 3600.0 + parts.tm_min * 60.0 + parts.tm_sec;
}

}  // namespace

// The adapters the program made itself, for the ports it was not given.
struct Program::Adapters {
  // Each pointer here stays null when the caller gave that port, except reporter, which is made in
  // every case.
  std::unique_ptr<platform::Dialogs> dialogs;
  std::unique_ptr<platform::Reporter> reporter;  // boxes through the dialogs, given or made
  std::unique_ptr<platform::Screen> screen;
  std::unique_ptr<platform::Sound> sound;
  std::unique_ptr<platform::UserStore> store;
  std::unique_ptr<platform::Clock> clock;
  std::unique_ptr<platform::Viewer> viewer;
  std::unique_ptr<platform::Screen> workArea;
  std::mt19937 reminderRandom;
};

// Returns a given port untouched and leaves it with its caller, own staying null; otherwise makes
// the adapter, keeps it in own and returns a plain pointer to it. Port and Adapter are named at
// the call, the constructor's arguments are deduced.
template <class Port, class Adapter, class... Args>
static Port* Fill(Port* given, std::unique_ptr<Port>& own, Args&&... args) {
  if (given) return given;
  own = std::make_unique<Adapter>(std::forward<Args>(args)...);
  return own.get();
}

// What the calculator asks of the program.
class Program::CalculatorLinks final : public lite::CalculatorHost {
 public:
  explicit CalculatorLinks(Program& program) : program_(program) {}
  void PlayPipSound() override {
    // The app:: is needed: a bare PlayPipSound would find this method, which hides the free
    // function of the same name.
    app::PlayPipSound(*program_.ports_.sound, program_.ports_.soundFile);
  }
  void CheckReminder() noexcept override {
    try {
      // A month stamp that cannot be kept only means asking again next time.
      (void)app::CheckReminder(program_.reminderEnv_);
    } catch (const std::exception&) {
      // What the toolkit's dialogs or the About box raise (short memory, a display gone) ends
      // the courtesy here, and the calculation that called it goes on.
    }
  }
  void ShowAbout() override { program_.ShowAboutModal(); }
  // data() is null once the calculator is gone, and the dialog is then asked for without a parent.
  void ShowOptions() override { program_.ShowOptions(program_.calculator_.data()); }
  void HideCalculator() override {
    if (program_.calculator_) program_.calculator_->hide();
  }
  void OpenProjectSolver() override { program_.OpenProjectSolver(); }
  void Quit() override { QApplication::quit(); }
  std::vector<platform::RecentFile> RecentProjects() override {
    return project::RecentProjectItems(program_.RecentProjectFiles());
  }
  void OpenRecentProject(const std::string& path) override { program_.OpenRecentProject(path); }
  void OpenProjectFile(const std::string& path) override { program_.OpenProjectFile(path); }

 private:
  Program& program_;
};

// What the Project Solver window asks of the program.
class Program::SolverLinks final : public solver::SolverHost {
 public:
  explicit SolverLinks(Program& program) : program_(program) {}
  void ShowOptions() override { program_.ShowOptions(program_.solver_.data()); }
  void PlayPip() override { app::PlayPipSound(*program_.ports_.sound, program_.ports_.soundFile); }
  void Closed() override { program_.CloseProjectSolver(); }
  void ProjectFileUsed(const std::string& path) override {
    // A list that cannot be kept costs the user nothing of the project itself.
    (void)program_.recent_->Add(path);
    // Runs whether or not the list could be kept, so that both windows' menus are built from what
    // the list now holds.
    program_.RecentProjectsChanged();
  }
  std::vector<platform::RecentFile> RecentProjects() override {
    return project::RecentProjectItems(program_.RecentProjectFiles());
  }
  void OpenRecentProject(const std::string& path) override { program_.OpenRecentProject(path); }

 private:
  Program& program_;
};

// What the defaults path asks of the program once User.cfg is written.
class Program::DefaultsLinks final : public settings::DefaultsListener {
 public:
  explicit DefaultsLinks(Program& program) : program_(program) {}
  void DefaultsWritten() override {
    (void)app::StampMonth(*program_.ports_.store, *program_.ports_.clock);
  }

 private:
  Program& program_;
};

// What the monthly reminder asks of the program: the About box, and the number that picks its
// question.
class Program::ReminderLinks final : public app::ReminderHost, public platform::RandomSource {
 public:
  explicit ReminderLinks(Program& program) : program_(program) {}
  void ShowAboutModeless() override { program_.ShowAboutModeless(); }
  // The same object serves the reminder as host and as source of numbers, which is why
  // reminderEnv_ is given it twice.
  double Uniform01() override { return program_.ReminderRandom(); }

 private:
  Program& program_;
};

// The window the dialogs belong to: the one the user works in.
class Program::DialogLinks final : public qt::DialogParent {
 public:
  explicit DialogLinks(Program& program) : program_(program) {}
  QWidget* DialogOwner() const override {
    // Looked up at each call, because the dialogs adapter is made before any window and the
    // windows come and go during its life.
    return qt::WorkingWindow(QApplication::activeWindow(),
                             {program_.solver_.data(), program_.calculator_.data()});
  }

 private:
  Program& program_;
};

// A viewer that turns out to be missing is told of once xdg-open gives up.
class Program::ViewerLinks final : public qt::ViewerFailures {
 public:
  explicit ViewerLinks(Program& program) : program_(program) {}
  void ViewerFailed(const std::string& path) override {
    lite::ShowNoViewer(*program_.ports_.dialogs, path);
  }

 private:
  Program& program_;
};

// Members are made in the order the header declares them, and that order matters. own_ and the
// links come before ports_, whose lambda uses them; ports_ comes before settingsEnv_, reminderEnv_
// and recent_, which are given references to the filled ports. The links can be made this early
// because their constructors only store the reference to Program and do not yet use it.
Program::Program(ProgramPorts ports)
    : own_(std::make_unique<Adapters>()),
      calculatorLinks_(std::make_unique<CalculatorLinks>(*this)),
      solverLinks_(std::make_unique<SolverLinks>(*this)),
      defaultsLinks_(std::make_unique<DefaultsLinks>(*this)),
      reminderLinks_(std::make_unique<ReminderLinks>(*this)),
      dialogLinks_(std::make_unique<DialogLinks>(*this)),
      viewerLinks_(std::make_unique<ViewerLinks>(*this)),
      ports_([&] {
        ProgramPorts p = std::move(ports);
        // The dialogs are filled first, since the reporter on the next line is built on whichever
        // dialogs were chosen.
        p.dialogs = Fill<platform::Dialogs, qt::QtDialogs>(
            p.dialogs, own_->dialogs, static_cast<const qt::DialogParent&>(*dialogLinks_));
        own_->reporter = std::make_unique<qt::DialogReporter>(*p.dialogs);
        p.screen = Fill<platform::Screen, qt::QtScreen>(p.screen, own_->screen);
        p.sound = Fill<platform::Sound, qt::QtSound>(p.sound, own_->sound);
        p.store = Fill<platform::UserStore, platform::FileUserStore>(
            p.store, own_->store, platform::FileUserStore::DefaultRoot());
        // Written out because Fill needs one Port type for both pointers, while ProgramPorts holds
        // a const Clock and Adapters owns one that is not const.
        if (!p.clock) {
          own_->clock = std::make_unique<platform::SystemClock>();
          p.clock = own_->clock.get();
        }
        p.viewer = Fill<platform::Viewer, qt::QtViewer>(
            p.viewer, own_->viewer, static_cast<qt::ViewerFailures*>(viewerLinks_.get()));
        p.workArea = Fill<platform::Screen, qt::QtScreen>(p.workArea, own_->workArea,
                                                          qt::QtScreen::Area::Available);
        return p;
      }()),
      settingsEnv_{ports_.programDir, *ports_.dialogs, *defaultsLinks_},
      reminderEnv_{*ports_.store,   *ports_.clock,   *ports_.dialogs,
                   *own_->reporter, *reminderLinks_, *reminderLinks_},
      recent_(std::make_unique<project::RecentProjects>(*ports_.store)) {}

Program::~Program() {
  // The windows were given references to the settings, the ports and the links, so they have to go
  // here, before the members are destroyed. A window Qt has already deleted gives null, and
  // deleting null does nothing.
  delete solver_.data();
  delete about_.data();
  delete calculator_.data();
}

double Program::ReminderRandom() {
  if (ports_.random) return ports_.random->Uniform01();
  // Seeded again at each draw, so the number depends only on the second of the day: two calls
  // within the same second return the same one. A random source given in the ports skips this.
  own_->reminderRandom.seed(static_cast<unsigned>(SecondsSinceMidnight()));
  return std::uniform_real_distribution<double>(0, 1)(own_->reminderRandom);
}

bool Program::Start() {
  if (const auto& failure = ports_.programDirFailure) {
    // An empty file name means there is no home folder, and Start gives up before any window is
    // made. With a name, the program goes on with the defaults, as only keeping them is
    // impossible.
    if (failure->file.empty()) {
      settings::ShowCannotStart(*ports_.dialogs, *failure);
      return false;
    }
    // No folder, so no configuration file: the defaults, and the reason they cannot be kept.
    settings_ = settings::DefaultSettings(ports_.programDir);
    settings_.ConfigFile = settings::kDefaultConfigFile;
    (void)app::StampMonth(*ports_.store, *ports_.clock);
    settings::ShowDefaultsSet(
        *ports_.dialogs,
        platform::Fail("the folder " + failure->file + " could not be made: " + failure->reason));
  } else {
    settings::LoadSettingsAndTell(settings_, settingsEnv_);
  }

  // Comes after both branches above, since the calculator is built on settings_ and they must be
  // settled by then. The manual's places are handed over here too.
  calculator_ = new lite::CalculatorWindow(
      settings_, *ports_.dialogs, *ports_.screen, *calculatorLinks_,
      lite::CalculatorServices{*ports_.clock, *ports_.viewer, manualPlaces_});
  // Closing the calculator deletes it and turns calculator_ null, which is why the other methods
  // test it each time.
  calculator_->setAttribute(Qt::WA_DeleteOnClose);
  calculator_->show();
  calculator_->activateWindow();
  return true;
}

lite::CalculatorWindow* Program::Calculator() const {
  return calculator_.data();
}

app::AboutWindow* Program::ReminderAbout() const {
  return about_.data();
}

solver::ProjectSolverWindow* Program::Solver() const {
  return solver_.data();
}

void Program::OpenProjectSolver() {
  // With a window already there nothing may happen: StartEmptyProject would otherwise run on the
  // project that window is working on.
  if (solver_) return;
  solver::StartEmptyProject(project_);
  solver_ =
      new solver::ProjectSolverWindow(project_, settings_, path_, *ports_.dialogs, *own_->reporter,
                                      *ports_.sound, *ports_.workArea, *solverLinks_,
                                      {.workers = ports_.solveWorkers,
                                       .store = ports_.store,
                                       .printProgressAfter = ports_.printProgressAfter,
                                       .solveProgressAfter = ports_.solveProgressAfter,
                                       .clock = ports_.clock});
  solver_->show();
  solver_->activateWindow();
}

void Program::OpenProjectFile(const std::string& path) {
  // Hides the calculator only when the solver has to be opened; with the solver there already, the
  // calculator is left as it is. After this block solver_ is set in both cases.
  if (!solver_) {
    if (calculator_) calculator_->hide();
    OpenProjectSolver();
  }
  solver_->raise();
  solver_->activateWindow();
  // Loading goes through the window's own logic, after the window is raised, so the question
  // whether to clear the present project comes with the solver in front.
  solver_->Logic().OpenFile(path);
}

void Program::OpenRecentProject(const std::string& path) {
  if (!solver::RecentProjectStillThere(*recent_, *ports_.dialogs, path)) {
    // The missing file has just been taken off the list, so the menus are built again to drop it
    // there too.
    RecentProjectsChanged();
    return;
  }
  OpenProjectFile(path);
}

std::vector<std::string> Program::RecentProjectFiles() const {
  return recent_->List();
}

void Program::RecentProjectsChanged() {
  // Either window may be absent: at the first project opened from the calculator there may be no
  // solver yet, and the calculator may have been closed.
  if (calculator_) calculator_->RefreshRecentProjects();
  if (solver_) solver_->RefreshRecentProjects();
}

// Reached from the window itself through SolverLinks::Closed, so its code is still running here:
// it is hidden at once and its deletion left to the event loop. project_ is not touched.
void Program::CloseProjectSolver() {
  if (!solver_) return;
  solver_->hide();
  // The window and its dialog are unloaded once the close that asked for this has ended.
  solver_->deleteLater();
  // Brings back the calculator that HideCalculator or OpenProjectFile put away; one the user has
  // closed is null and stays closed.
  if (calculator_) {
    calculator_->show();
    calculator_->activateWindow();
  }
}

void Program::ShowAboutModeless() {
  // One box is reused while it is open. It deletes itself on closing, which turns about_ null, so
  // the next reminder makes a new one that plays its intro again.
  if (!about_) about_ = new app::AboutWindow(*ports_.screen, *ports_.sound, ports_.soundFile);
  about_->show();
  about_->raise();
  about_->activateWindow();
  // Lets the box handle its activation and the call its showEvent queued, so the intro runs now;
  // without it both would wait until the calculation returned to the event loop.
  QApplication::processEvents();
  // The box opens behind the calculator, which keeps the focus for the calculation under way.
  if (calculator_) calculator_->activateWindow();
}

void Program::ShowAboutModal() {
  // A new local box each time, so the intro plays at each opening; exec() returns once the box is
  // closed.
  app::AboutWindow box(*ports_.screen, *ports_.sound, ports_.soundFile, calculator_);
  box.exec();
}

void Program::ShowOptions(QWidget* parent) {
  // The calculator takes the new defaults at once while it is on screen.
  class Calculator final : public settings::OptionsListener {
   public:
    // Refers to the program's QPointer and not to the window, so a calculator deleted while the
    // dialog is open reads as null in both methods.
    explicit Calculator(const QPointer<lite::CalculatorWindow>& window) : window_(window) {}
    // A calculator hidden behind the Project Solver counts as not on screen, as does one that is
    // gone.
    bool CalculatorOnScreen() const override { return window_ && window_->isVisible(); }
    void ApplyToCalculator() override {
      if (window_) window_->Logic().ApplySettings();
    }

   private:
    const QPointer<lite::CalculatorWindow>& window_;
  };
  Calculator calculator(calculator_);
  settings::ShowOptionsDialog(settings_, settingsEnv_, *ports_.screen, calculator, parent);
}

}  // namespace ventaro::app
