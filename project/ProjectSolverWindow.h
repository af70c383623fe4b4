// The Project Solver window "Ventaro": owns the toolbar and the grid picture, gives each
// control its control name, and forwards every event to the window's logic (ProjectSolver).
// It owns the Duct Parameters dialog, which goes with it.
#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "project/ProjectSolver.h"
#include "project/SolverView.h"

class QAbstractButton;
class QPushButton;
class QToolButton;
class DuctParametersDialog;
class SystemWindow;

namespace qtshell {
class CanvasWidget;
class ProgressBox;
}  // namespace qtshell

class ProjectSolverWindow : public QWidget,
                            private solver::SolverView,
                            private solver::SolveProgress {
  Q_OBJECT

 public:
  // Loads the window (the grid takes the work area, the dialog is loaded hidden); the caller
  // shows it. screen measures the work area the window fills; host answers what the window asks
  // of the program around it, and outlives the window.
  ProjectSolverWindow(solver::Project& project, Settings& settings, pressure::PathState& path,
                      platform::Dialogs& dialogs, platform::Sound& sound, platform::Screen& screen,
                      solver::SolverHost& host, solver::SolverSetup setup = {});
  ~ProjectSolverWindow() override;

  solver::ProjectSolver& Logic() { return *logic_; }
  DuctParametersDialog& Parameters() { return *parameters_; }
  SystemWindow& System() { return *system_; }
  qtshell::CanvasWidget& Picture() { return *picGrid_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // solver::SolverView
  void PlaceWindow(double left, double top, double width, double height) override;
  double CloseWidthTwips() const override;
  void SetCloseLeft(double leftTwips) override;
  void SetPictureSize(double widthTwips, double heightTwips) override;
  double PictureTopTwips() const override;
  platform::Colour FaceColour() const override;
  bool LabelsChecked() const override;
  bool ParamChecked() const override;
  void CheckDuctKind(int index) override;
  void SetCalcPressureVisible(bool visible) override;
  void SetPlacingFan(bool placing) override;
  // solver::SolveProgress, on the solve's progress box
  void Report(int done, int total) override;
  bool StopRequested() override;

  solver::SolverView& View() { return *this; }
  solver::SolveProgress& Progress() { return *this; }
  void BuildControls();

  platform::Screen& screen_;
  std::unique_ptr<DuctParametersDialog> parameters_;
  std::unique_ptr<solver::ProjectSolver> logic_;
  // Destroyed before the logic it forwards to.
  std::unique_ptr<SystemWindow> system_;
  qtshell::CanvasWidget* picGrid_ = nullptr;
  std::array<QToolButton*, 3> optDuct_{};
  QToolButton* chkLabels_ = nullptr;
  QToolButton* chkParam_ = nullptr;
  QToolButton* cmdPip_ = nullptr;
  QToolButton* cmdCalcPressure_ = nullptr;
  QToolButton* cmdPlaceFan_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
  // A solve's progress: nothing for its first half second, then a modal box with Stop.
  std::unique_ptr<qtshell::ProgressBox> solveProgress_;
};
