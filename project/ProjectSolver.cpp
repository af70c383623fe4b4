#include "project/ProjectSolver.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "pressure/PressurePlot.h"
#include "project/ProjectFile.h"
#include "project/Solve.h"

namespace solver {
namespace {

// How often the dialog and the grid follow a running solution.
constexpr std::chrono::milliseconds kShowEvery{40};

class Progress {
 public:
  explicit Progress(const std::function<void(int, int)>& report) : report_(report) {}
  ~Progress() {
    if (report_) report_(0, 0);
  }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

 private:
  const std::function<void(int, int)>& report_;
};

}  // namespace

template <class Action>
void ProjectSolver::Guarded(const char* title, const char* failed, Action&& action) {
  try {
    action();
  } catch (const std::bad_alloc&) {
    // What the action held is gone by now, so the message has the little it needs.
    try {
      dialogs_.MessageBox(std::string(failed) + "\n" + kNotEnoughMemory, title,
                          platform::Buttons::Ok, platform::Icon::Critical);
    } catch (const std::bad_alloc&) {
      sound_.Beep();
    }
  }
}

void OpenProjectSolver(Project& project) {
  project.Reset();
}

ProjectSolver::ProjectSolver(Project& project, Settings& settings, pressure::PathState& path,
                             SolverView& view, platform::Canvas& picture,
                             ParameterBoxes& parameterBoxes, DuctParameters& parameters,
                             platform::Dialogs& dialogs, platform::Sound& sound,
                             platform::Screen& screen, SolverHooks hooks)
    : project_(project),
      settings_(settings),
      path_(path),
      view_(view),
      picture_(picture),
      boxes_(parameterBoxes),
      dialogs_(dialogs),
      sound_(sound),
      screen_(screen),
      hooks_(std::move(hooks)),
      parameters_(parameters),
      grid_(project, picture, view, screen, sound, dialogs, parameters_) {}

void ProjectSolver::Load() {
  grid_.InitialiseGrid();
  // The dialog's own load shows it; it stays hidden until chkParam asks for it.
  parameters_.Load(picture_.WidthTwips(), view_.PictureTopTwips());
  parameters_.Hide();
  view_.CheckDuctKind(0);
  grid_.DuctKindClicked(0);
}

void ProjectSolver::ClearModel() {
  if (dialogs_.MessageBox(kClearQuestion, "Load Project", platform::Buttons::YesNo,
                          platform::Icon::Question) != platform::Answer::Yes) {
    return;
  }
  view_.SetCalcPressureVisible(false);
  project_.Reset();  // unsolved and untitled too
  parameters_.Cleared();
  picture_.Clear(kPictureBackground);
  grid_.InitialiseGrid();
}

void ProjectSolver::Open() {
  Guarded("Load Project", "The project could not be opened.", [this] {
    ProjectWindowHooks hooks;
    hooks.hideParameters = [this] {
      parameters_.Hide();
      parameters_.SetScroll(1);
    };
    hooks.redrawGrid = [this] { grid_.RedrawGrid(); };
    hooks.showDuctParameters = [this](std::int16_t n) { parameters_.ShowDuct(n); };
    hooks.parametersWanted = [this] { return view_.ParamChecked(); };
    hooks.showParameters = [this] { parameters_.Show(); };
    if (LoadProject(project_, settings_, dialogs_, hooks) && project_.HoldsResults) {
      view_.SetCalcPressureVisible(true);
    }
  });
}

void ProjectSolver::Save() {
  if (project_.ProjectSolved) {
    sound_.Beep();
    return;
  }
  Guarded("Save", "The project could not be saved.",
          [this] { SaveProject(project_, settings_, dialogs_); });
}

void ProjectSolver::Print() {
  Guarded("Print", "The project could not be printed.", [this] {
    if (!project_.PlotShown) {
      grid_.RedrawGrid();
      if (hooks_.printProject) hooks_.printProject();
    } else if (hooks_.printPlot) {
      hooks_.printPlot();
    }
  });
}

void ProjectSolver::Options() {
  if (hooks_.showOptions) hooks_.showOptions();
}

void ProjectSolver::ShowDuctNow(std::int16_t k) {
  parameters_.SetScroll(k);
  boxes_.Repaint();
}

void ProjectSolver::ShowPassingDuct(std::int16_t k) {
  const auto now = std::chrono::steady_clock::now();
  if (now - lastShown_ < kShowEvery) return;
  lastShown_ = now;
  ShowDuctNow(k);
  picture_.Refresh();
  ReportProgress(k);
}

void ProjectSolver::ReportProgress(int done) {
  // The workers run a chunk ahead of the ducts committed and shown, so the count they give
  // would otherwise step back as the commits pass.
  progressShown_ = std::max(progressShown_, done);
  if (hooks_.progress) hooks_.progress(progressShown_, project_.DuctCount);
}

void ProjectSolver::Solve() {
  if (project_.DuctCount < 1) return;
  if (project_.ProjectSolved) {
    sound_.Beep();
    return;
  }
  project_.SolveAborted = true;
  if (dialogs_.MessageBox(kSolveQuestion, "Solve", platform::Buttons::OkCancel,
                          platform::Icon::None) != platform::Answer::Ok) {
    return;
  }
  Guarded("Error", "The project could not be solved.", [this] {
    SaveProject(project_, settings_, dialogs_);
    if (project_.SolveAborted) return;
    if (!SolveSaved()) return;
    project_.ProjectSolved = true;
    project_.HoldsResults = true;
    parameters_.ShowDuct(1);
    view_.SetCalcPressureVisible(true);
    if (hooks_.playPip) hooks_.playPip();
    dialogs_.MessageBox(kSolvedMessage, kSolverTitle, platform::Buttons::Ok,
                        platform::Icon::Exclamation);
  });
}

bool ProjectSolver::SolveSaved() {
  // What the user typed, put back if the solution does not complete: a project whose solved
  // copy is not on disk is not solved, and its caps must not give way to results.
  std::vector<DuctRecord> typed = project_.Ducts;
  auto restoreTyped = [this, &typed] {
    project_.Ducts.swap(typed);
    project_.SolveAborted = true;
    parameters_.SetHighlight([this](std::int16_t n) { grid_.HighlightDuct(n); });
    parameters_.ShowDuct(1);
    grid_.RedrawGrid();
  };
  try {
    {
      Progress progress(hooks_.progress);
      // While the solution runs, the highlight moves from duct to duct without a full redraw.
      parameters_.SetHighlight([this](std::int16_t n) { grid_.MarkDuct(n); });
      SolveHooks solve;
      solve.screen = &screen_;
      solve.redrawGrid = [this] { grid_.RedrawGrid(); };
      solve.showDuct = [this](std::int16_t k) { ShowPassingDuct(k); };
      solve.stoppedAt = [this](std::int16_t k) {
        ShowDuctNow(k);
        // The progress goes before the user is told why the run stopped.
        if (hooks_.progress) hooks_.progress(0, 0);
      };
      solve.sizing = [this](int sized) { ReportProgress(sized); };
      solve.stopRequested = hooks_.stopRequested;
      solve.workers = hooks_.workers;
      lastShown_ = {};
      progressShown_ = 0;
      const auto solved = SolveProject(project_, settings_, dialogs_, solve);
      // Back on duct 1 as the run ends; the full redraw that highlights it comes once, below.
      if (solved) parameters_.SetScroll(1);
      parameters_.SetHighlight([this](std::int16_t n) { grid_.HighlightDuct(n); });
      if (!solved) {
        // A solve that stops part way gives every duct back as it was typed, so nothing saved
        // or solved next takes a result as a cap; the dialog stays on the duct it stopped at.
        project_.Ducts.swap(typed);
        parameters_.ShowDuct(static_cast<std::int16_t>(boxes_.ScrollValue()));
        return false;
      }
    }
    if (!SaveSolvedCopy(project_, settings_.DefPath, dialogs_)) {
      restoreTyped();
      return false;
    }
  } catch (const std::bad_alloc&) {
    restoreTyped();
    throw;
  }
  return true;
}

void ProjectSolver::SolveKeyPress(int charCode) {
  if (charCode == 'Q' && hooks_.playPip) hooks_.playPip();
}

void ProjectSolver::ShowPressureDrops() {
  // Before a solve the records hold caps, and a sum of caps is no pressure drop.
  if (!project_.HoldsResults) {
    dialogs_.MessageBox(kSolveFirstMessage, pressure::kPressureDropTitle, platform::Buttons::Ok,
                        platform::Icon::Exclamation);
    return;
  }
  const std::string text = pressure::PathPrompt(dialogs_);
  if (text.empty()) return;
  Guarded("Pressure Drop", "The pressure drops could not be worked out.", [this, &text] {
    const auto pressure = pressure::CalcPathPressure(text, project_, settings_, dialogs_, path_);
    if (!pressure || !pressure->PlotRequested) return;
    const auto plotted = pressure::PlotPressure(path_, picture_, project_);
    if (plotted) parameters_.PlotShown(true);
    if (!plotted) {
      dialogs_.MessageBox(plotted.error().reason, pressure::kNoPlotTitle, platform::Buttons::Ok,
                          platform::Icon::Exclamation);
    }
  });
}

void ProjectSolver::ShowNetwork() {
  if (project_.PlotShown) grid_.RedrawGrid();
}

bool ProjectSolver::Close() {
  if (!project_.ProjectSolved) {
    const auto answer = dialogs_.MessageBox(kCloseQuestion, kCloseTitle,
                                            platform::Buttons::YesNoCancel, platform::Icon::None);
    if (answer == platform::Answer::Cancel) return false;
    // The window closes whatever the save's outcome.
    if (answer == platform::Answer::Yes) {
      Guarded("Save", "The project could not be saved.",
              [this] { SaveProject(project_, settings_, dialogs_); });
    }
  }
  if (hooks_.closed) hooks_.closed();
  return true;
}

}  // namespace solver
