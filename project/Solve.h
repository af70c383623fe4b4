// Solving a project: every duct but the connections is sized on its own, from its flow and
// height under its velocity and loss caps, with the roughness of its kind. A record keeps its
// results as the Duct Parameters dialog shows them (whole millimetres, two decimals for
// velocity and loss), so what is stored is what the user reads.
// Invariants: a duct's new record depends only on its old record and the settings, so ducts
// may be sized on any thread in any order; they are committed strictly in duct order, and the
// first failure leaves that duct and every later one untouched.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "project/ProjectModel.h"
#include "settings/Settings.h"
#include "shell/platform/Dialogs.h"
#include "shell/platform/Result.h"
#include "shell/platform/Screen.h"

namespace solver {

inline constexpr const char* kZeroValueMessage =
    "Unexpected zero value encountered.  Solution incomplete.";

// The message of a solution the user stopped at the duct given by its label ("R12"): that
// duct and every later one keep what they had.
std::string StoppedMessage(const std::string& ductLabel);

// Duct `number` sized: the record with its width, height, velocity, loss and equivalent
// diameter replaced by the rounded results, or the failure with the message the user is shown
// and the duct as its record. A connection comes back unchanged.
platform::Result<DuctRecord> SolveDuct(const DuctRecord& duct, std::int16_t number,
                                       const Settings& s);

// What the Project Solver window does while a project is solved; any of them may be empty.
struct SolveHooks {
  platform::Screen* screen = nullptr;  // the busy pointer; none in the command-line tool
  std::function<void()> redrawGrid;
  // The Duct Parameters dialog moves to duct k as the solution passes it, and back to duct 1
  // at the end.
  std::function<void(std::int16_t)> showDuct;
  // The duct at which the solution stops, before the user is told; a window that shows only
  // some of the ducts as they pass shows this one.
  std::function<void(std::int16_t)> stoppedAt;
  // While the calling thread waits for the workers, a few times a second: how many ducts are
  // sized or committed so far. The workers take the ducts nearly in order, so it is the duct
  // the solution has about reached. A window keeps its event loop alive here.
  std::function<void(int sized)> sizing;
  // True once the user asks the solution to stop. Asked on the calling thread only, before each
  // round of ducts and each time `sizing` is called; the workers then stop at their next duct
  // and nothing is committed past the first duct not yet sized.
  std::function<bool()> stopRequested;
  // Threads that size ducts; 0 for one per CPU the process may run on (platform::CpuCount).
  // 1 sizes every duct on the calling thread.
  unsigned workers = 0;
};

// Sizes every duct in order. A zero flow, height or cap, or a duct that cannot be sized, stops
// it there: the message is shown, SolveAborted is set, the grid redrawn and the dialog stays on
// that duct; the ducts before it keep their results. The failure carries the message as shown
// and the duct as its record. A stop the user asks for takes the same path, at the first duct
// not yet committed, with StoppedMessage.
platform::Result<void> SolveProject(Project& project, const Settings& s, platform::Dialogs& dialogs,
                                    const SolveHooks& hooks = {});

}  // namespace solver
