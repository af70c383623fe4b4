// Solving a project: every duct but the connections is sized on its own, from its flow and
// height under its velocity and loss caps, with the roughness of its kind. The work goes
// through the parameter boxes, so the record holds exactly what the dialog shows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "project/ParameterBoxes.h"
#include "project/ProjectModel.h"
#include "settings/Settings.h"
#include "shell/platform/Dialogs.h"
#include "shell/platform/Screen.h"

namespace solver {

inline constexpr const char* kZeroValueMessage =
    "Unexpected zero value encountered.  Solution incomplete.";

struct SolveEnv {
  Project& project;
  ParameterBoxes& boxes;
  const Settings& settings;
  platform::Dialogs& dialogs;
  platform::Screen* screen = nullptr;  // the busy pointer; none in the command-line tool
  std::function<void()> redrawGrid;
  HighlightDuct highlight;
};

struct SolveOutcome {
  bool complete = true;
  std::int16_t duct = 0;  // the duct the solution stopped at
  std::string message;    // as shown
};

// Writes a duct's results into boxes 2, 3, 5, 6 and 7, each passed through the roundoff first.
// width, height, De [mm]; velocity [m/s]; loss [Pa/m].
void WriteDuctResults(ParameterBoxes& boxes, std::int16_t roundOff, double width, double height,
                      double velocity, double loss, double De);

// Sizes every duct in order. A zero flow, height or cap, or a duct that cannot be sized, stops
// it there with a message: SolveAborted is set, the grid redrawn and the boxes stay on that
// duct; the ducts before it keep their results.
SolveOutcome SolveProject(const SolveEnv& env);

}  // namespace solver
