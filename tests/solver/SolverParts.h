// The Project Solver's logic with fakes for everything around it, as its tests drive it: clicks
// on the grid, values typed into the Duct Parameters boxes. Solve and print progress are the
// test's own types, so a test can hear them; the printouts are dated by a fixed clock.
#pragma once

#include <string>

#include "platform/DrawList.h"
#include "pressure/PathPressure.h"
#include "project/ProjectModel.h"
#include "settings/Settings.h"
#include "solver/DuctParametersPresenter.h"
#include "solver/FakeProjectSolverView.h"
#include "solver/ProjectSolverPresenter.h"
#include "support/FakePlatform.h"
#include "support/MemoryDuctParametersView.h"
#include "support/RecordingReporter.h"
#include "support/ScriptedDialogs.h"

namespace ventaro::solver {

template <class SolveProgressType, class PrintProgressType>
struct SolverParts {
  // A left click on grid point (column, row).
  void Click(int column, int row) {
    solver.GridMouseDown(kLeftButton, column * picture.WidthTwips() / 40 + 30,
                         row * picture.HeightTwips() / 30 + 30);
  }
  // Types text into box i of duct n and presses Enter.
  void Type(int n, int box, const std::string& text) {
    parameters.SetScroll(n);
    boxes.SetText(box, text);
    parameters.BoxKeyPress(box, kEnter);
  }

  project::Project project;
  settings::Settings settings;
  pressure::PathState path;
  platform::DrawList picture{15000, 9000};
  FakeProjectSolverView view{&picture};
  FakeScreen screen;
  FakeSound sound;
  MemoryDuctParametersView boxes;
  DuctParametersPresenter parameters{project, boxes, screen};
  ScriptedDialogs dialogs;
  RecordingReporter reporter;
  NullSolverHost host;
  SolveProgressType progress;
  PrintProgressType printProgress;
  FixedClock clock;
  ProjectSolverPresenter solver{
      project, settings,   path,     view,          picture,
      boxes,   parameters, dialogs,  reporter,      sound,
      screen,  host,       progress, printProgress, {.workers = 1, .clock = &clock}};
};

}  // namespace ventaro::solver
