// Solving a project: every duct but the connections is sized on its own, from its flow and
// height under its velocity and loss caps, with the roughness of its kind. A record keeps its
// results as the Duct Parameters dialog shows them (whole millimetres, two decimals for
// velocity and loss), so what is stored is what the user reads.
// Invariants: a duct's new record depends only on its old record and the settings, so ducts
// may be sized on any thread in any order; they are committed strictly in duct order, and the
// first failure leaves that duct and every later one untouched.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Result.h"
#include "project/ProjectModel.h"
#include "settings/Settings.h"

namespace ventaro::project {

inline constexpr const char* kZeroValueMessage =
    "Unexpected zero value encountered.  Solution incomplete.";

// The message of a solution the user stopped at the duct given by its label ("R12"): that
// duct and every later one keep what they had.
std::string StoppedMessage(const std::string& ductLabel);

// Duct `number` sized: the record with its width, height, velocity, loss and equivalent
// diameter replaced by the rounded results, or the failure with the message the user is shown
// and the duct as its record. A connection comes back unchanged.
platform::Result<DuctRecord> SolveDuct(const DuctRecord& duct, std::int16_t number,
                                       const settings::Settings& s);

// What the one who runs a solve hears of it while it runs, and may answer. A solve run with
// nobody watching (the command-line tool, a benchmark) passes NullSolveListener.
class SolveListener {
 public:
  virtual ~SolveListener() = default;
  // True as the solve starts and false as it ends, however it ends: the busy pointer.
  virtual void Busy(bool busy) = 0;
  // The Duct Parameters dialog moves to duct k as the solution passes it, and back to duct 1
  // at the end.
  virtual void ShowDuct(std::int16_t k) = 0;
  // While the calling thread waits for the workers, a few times a second: how many ducts are
  // sized or committed so far. The workers take the ducts nearly in order, so it is the duct
  // the solution has about reached. A window keeps its event loop alive here.
  virtual void Sizing(int sized) = 0;
  // True once the user asks the solution to stop. Asked on the calling thread only, before each
  // round of ducts and each time Sizing is called; the workers then stop at their next duct
  // and nothing is committed past the first duct not yet sized.
  virtual bool StopRequested() = 0;

 protected:
  SolveListener() = default;
  SolveListener(const SolveListener&) = default;
  SolveListener& operator=(const SolveListener&) = default;
};

class NullSolveListener final : public SolveListener {
 public:
  void Busy(bool) override {}
  void ShowDuct(std::int16_t) override {}
  void Sizing(int) override {}
  bool StopRequested() override { return false; }
};

// Sizes every duct in order, on `workers` threads (0 for one per CPU the process may run on,
// platform::CpuCount; 1 sizes every duct on the calling thread). A zero flow, height or cap, or
// a duct that cannot be sized, stops it there: SolveAborted is set and the failure carries the
// message the user is to be shown and the duct as its record; the dialog was last moved to that
// duct, and the ducts before it keep their results. A stop the user asks for takes the same
// path, at the first duct not yet committed, with StoppedMessage. Nothing is shown here: the
// caller tells the user.
platform::Result<void> SolveProject(Project& project, const settings::Settings& s,
                                    SolveListener& listener, unsigned workers = 0);
// The same with nobody watching.
platform::Result<void> SolveProject(Project& project, const settings::Settings& s,
                                    unsigned workers = 0);

}  // namespace ventaro::project
