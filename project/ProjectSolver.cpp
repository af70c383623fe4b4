#include "project/ProjectSolver.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "network/SumFlows.h"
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

std::string SumFlowsQuestion(std::size_t changed) {
  return "Sum Flows will change the flow of " + std::to_string(changed) +
         (changed == 1 ? " duct" : " ducts") + ". Go on?";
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
      grid_(project, picture, view, screen, sound, dialogs, parameters_),
      system_(project, settings, path, picture, grid_, parameters_, dialogs, hooks_.store, fan_) {
  grid_.SetFanPoint([this]() -> std::optional<FanPoint> {
    const auto fan = fan_ ? fan_ : network::DefaultFan(project_);
    if (!fan) return std::nullopt;
    return FanPoint{fan->column, fan->row};
  });
}

void ProjectSolver::ForgetProject() {
  fan_.reset();
  typed_.clear();
  typed_.shrink_to_fit();
  if (placingFan_) {
    placingFan_ = false;
    view_.SetPlacingFan(false);
  }
}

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
  ForgetProject();
  system_.ProjectChanged();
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
    // The fan picked belongs to the drawing it was picked on; the redraw of a new project's
    // network marks the new default.
    hooks.redrawGrid = [this] {
      ForgetProject();
      grid_.RedrawGrid();
    };
    const bool loaded = LoadProject(project_, settings_, dialogs_, hooks);
    if (loaded && project_.HoldsResults) view_.SetCalcPressureVisible(true);
    if (loaded) system_.ProjectChanged();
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
  if (hooks_.progress) hooks_.progress(progressShown_, project_.DuctCount());
}

void ProjectSolver::Solve() {
  if (project_.DuctCount() < 1) return;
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
    system_.ProjectChanged();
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
  // Edit Again gives these back: the records now hold results where caps were typed.
  typed_ = std::move(typed);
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

void ProjectSolver::PlaceFan() {
  placingFan_ = !placingFan_;
  view_.SetPlacingFan(placingFan_);
  // The fan is picked on the network, not on a plot.
  if (placingFan_ && project_.PlotShown) grid_.RedrawGrid();
}

void ProjectSolver::GridMouseDown(int button, double x, double y) {
  if (!placingFan_) {
    grid_.MouseDown(button, x, y);
    return;
  }
  placingFan_ = false;
  view_.SetPlacingFan(false);
  // The click was the fan's: a chain being drawn ends here, as a redraw would end it.
  project_.ChainOpen = false;
  if (button != kLeftButton) return;
  const auto point = network::NearestGridPoint(x, y, picture_.WidthTwips(), picture_.HeightTwips());
  if (!point) return;
  // The fan must stand at the end of a record; the tree's own check words why not.
  bool onEnd = false;
  for (int k = 1; k <= project_.DuctCount() && !onEnd; ++k) {
    const DuctRecord& duct = project_.Ducts[static_cast<std::size_t>(k)];
    onEnd = network::StartPoint(duct) == point || network::EndPoint(duct) == point;
  }
  if (!onEnd) {
    const auto tree = network::BuildTree(project_, point);
    const std::string reason = tree ? std::string() : tree.error().reason;
    dialogs_.MessageBox(
        reason.empty() ? "The fan at " + network::PointText(*point) + " is not the end of any duct."
                       : reason,
        kPlaceFanTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
    return;
  }
  fan_ = point;
  grid_.RedrawGrid();
  system_.ProjectChanged();
}

void ProjectSolver::SumFlows() {
  if (project_.ProjectSolved) {
    sound_.Beep();
    return;
  }
  Guarded(kSumFlowsTitle, "The flows could not be summed.", [this] {
    const auto sums = network::SumFlows(project_, fan_);
    if (!sums) {
      dialogs_.MessageBox(sums.error().reason, kSumFlowsTitle, platform::Buttons::Ok,
                          platform::Icon::Exclamation);
      if (sums.error().record > 0)
        grid_.HighlightDuct(static_cast<std::int16_t>(sums.error().record));
      return;
    }
    std::string warnings;
    for (const auto& warning : sums->tree.warnings) warnings += "\n" + warning.text;
    if (sums->changed.empty()) {
      dialogs_.MessageBox("Every duct already carries the flow of the ducts beyond it." + warnings,
                          kSumFlowsTitle, platform::Buttons::Ok, platform::Icon::Information);
      return;
    }
    if (dialogs_.MessageBox(SumFlowsQuestion(sums->changed.size()), kSumFlowsTitle,
                            platform::Buttons::YesNo,
                            platform::Icon::Question) != platform::Answer::Yes) {
      return;
    }
    network::ApplySummedFlows(project_, *sums);
    // The boxes show the duct they showed, with its new flow.
    if (project_.DuctCount() > 0)
      parameters_.ShowDuct(static_cast<std::int16_t>(boxes_.ScrollValue()));
    system_.ProjectChanged();
    if (!warnings.empty()) {
      dialogs_.MessageBox("The flows are summed, with these warnings:" + warnings, kSumFlowsTitle,
                          platform::Buttons::Ok, platform::Icon::Exclamation);
    }
  });
}

void ProjectSolver::ShowSystemAnalysis() {
  system_.Open();
}

void ProjectSolver::EditAgain() {
  if (!project_.ProjectSolved) {
    sound_.Beep();
    return;
  }
  // Only a solve makes a project solved (a file opens unsolved), so the copy is the one it took.
  if (typed_.size() == project_.Ducts.size()) project_.Ducts.swap(typed_);
  typed_.clear();
  typed_.shrink_to_fit();
  project_.ProjectSolved = false;
  project_.HoldsResults = false;
  system_.ProjectChanged();
  grid_.RedrawGrid();
  if (project_.DuctCount() > 0) {
    // Shown again, the boxes of the same duct open for typing.
    const auto n = static_cast<std::int16_t>(boxes_.ScrollValue());
    parameters_.ShowDuct(n >= 1 && n <= project_.DuctCount() ? n : std::int16_t{1});
  }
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
