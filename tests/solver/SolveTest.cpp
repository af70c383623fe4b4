#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <thread>

#include "calc/Sizing.h"
#include "platform/NumberText.h"
#include "project/ProjectFile.h"
#include "project/Solve.h"
#include "solver/DuctParameterBoxes.h"
#include "support/FakePlatform.h"
#include "support/MemoryDuctParametersView.h"

using namespace ventaro;
using namespace ventaro::project;

namespace {

// A project solved as the Project Solver window solves it: the dialog's scroll bar follows the
// solution through the boxes.
struct Solver final : project::SolveListener {
  project::Project project;
  MemoryDuctParametersView boxes;
  settings::Settings settings;
  FakeScreen screen;
  std::vector<int> shown;  // the ducts the dialog was moved to, in order
  int sized = 0;           // the most the workers reported sized while this thread waited
  std::function<bool()> stopRequested;
  unsigned workers = 0;

  void Busy(bool busy) override { screen.SetBusyPointer(busy); }
  void ShowDuct(std::int16_t k) override {
    shown.push_back(k);
    boxes.SetScrollValue(k);
    ScrollChanged(project, boxes, k);
  }
  void Sizing(int n) override { sized = std::max(sized, n); }
  bool StopRequested() override { return stopRequested && stopRequested(); }

  project::DuctRecord& Add(float colour, double flow, double height, double velocity, double loss) {
    (void)project.AppendDuct(colour, 0, 0, 1, 1);
    project::DuctRecord& d = project.Ducts.back();
    d.Flow = flow;
    d.Height = height;
    d.Velocity = velocity;
    d.LossPerMetre = loss;
    d.Length = 3000;
    return d;
  }
  platform::Result<void> Solve() {
    return project::SolveProject(project, settings, *this, workers);
  }
};

// Ducts of every kind with inputs spread over office sizes, a connection every seventh.
project::Project MixedProject(int count) {
  std::mt19937 random(7);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  project::Project p;
  for (int k = 1; k <= count; ++k) {
    const float colour = k % 7 == 0 ? project::ConnectionColour
                                    : (k % 3 == 0 ? project::FlexibleColour : project::RigidColour);
    (void)p.AppendDuct(colour, 0, 0, 1, 1);
    project::DuctRecord& d = p.Ducts.back();
    d.Length = pick(500, 9000);
    d.Velocity = pick(30, 80) / 10.0;
    if (colour == project::ConnectionColour) {
      d.Coefficient = static_cast<float>(pick(1, 15) / 10.0);
      continue;
    }
    d.Flow = pick(50, 2000);
    d.Height = 25 * pick(6, 20);
    d.LossPerMetre = pick(5, 15) / 10.0;
  }
  return p;
}

}  // namespace

TEST(SolveProject, RigidAndFlexibleExamples) {
  Solver s;
  s.Add(project::RigidColour, 500, 300, 5, 0.8);
  s.Add(project::FlexibleColour, 500, 300, 5, 0.8);
  s.Add(project::RigidColour, 200, 200, 4, 1.0);
  EXPECT_TRUE(s.Solve().ok());
  const auto& d = s.project.Ducts;
  EXPECT_EQ(d[1].Width, 375);
  EXPECT_EQ(d[1].Height, 300);
  EXPECT_EQ(d[1].Velocity, 4.7);
  EXPECT_EQ(d[1].LossPerMetre, 0.7);
  EXPECT_EQ(d[1].EquivDiameter, 375);
  EXPECT_EQ(d[1].Flow, 500);
  EXPECT_EQ(d[1].Length, 3000);
  EXPECT_EQ(d[2].Width, 450);
  EXPECT_EQ(d[3].Width, 275);
  EXPECT_EQ(d[3].Height, 200);
  EXPECT_EQ(d[3].Velocity, 3.85);
  EXPECT_EQ(d[3].LossPerMetre, 0.75);
  EXPECT_EQ(d[3].EquivDiameter, 275);
  EXPECT_EQ(s.boxes.scrollValue, 1);
  EXPECT_EQ(s.boxes.label, "R1");
  EXPECT_EQ(s.screen.busyCalls, (std::vector<bool>{true, false}));
}

TEST(SolveProject, AZeroFlowStopsAtThatDuct) {
  Solver s;
  s.Add(project::RigidColour, 500, 300, 5, 0.8);
  s.Add(project::RigidColour, 0, 300, 5, 0.8);
  const project::DuctRecord third = s.Add(project::RigidColour, 400, 300, 5, 0.8);
  const project::DuctRecord second = s.project.Ducts[2];
  const auto outcome = s.Solve();
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error().record, 2);
  EXPECT_EQ(outcome.error().reason, project::kZeroValueMessage);
  EXPECT_TRUE(s.project.SolveAborted);
  EXPECT_EQ(s.project.Ducts[1].Width, 375);
  EXPECT_EQ(s.project.Ducts[2], second);
  EXPECT_EQ(s.project.Ducts[3], third);
  EXPECT_EQ(s.boxes.scrollValue, 2);
  EXPECT_EQ(outcome.error().reason, "Unexpected zero value encountered.  Solution incomplete.");
  EXPECT_EQ(s.screen.busyCalls, (std::vector<bool>{true, false}));
}

TEST(SolveProject, EachZeroInputStopsTheSolutionAtItsDuct) {
  struct Case {
    const char* input;
    double project::DuctRecord::*field;
  };
  const Case cases[] = {{"flow", &project::DuctRecord::Flow},
                        {"height", &project::DuctRecord::Height},
                        {"velocity cap", &project::DuctRecord::Velocity},
                        {"loss cap", &project::DuctRecord::LossPerMetre}};
  for (const auto& c : cases) {
    Solver s;
    s.Add(project::RigidColour, 500, 300, 5, 0.8);
    s.Add(project::FlexibleColour, 500, 300, 5, 0.8).*c.field = 0;
    s.Add(project::RigidColour, 200, 200, 4, 1.0);
    const project::Project before = s.project;
    const auto outcome = s.Solve();
    ASSERT_FALSE(outcome.ok()) << c.input;
    EXPECT_EQ(outcome.error().reason, project::kZeroValueMessage) << c.input;
    EXPECT_EQ(outcome.error().record, 2) << c.input;
    EXPECT_TRUE(s.project.SolveAborted) << c.input;
    EXPECT_EQ(s.project.Ducts[1].Width, 375) << c.input;
    EXPECT_EQ(s.project.Ducts[1].Velocity, 4.7) << c.input;
    EXPECT_EQ(s.project.Ducts[2], before.Ducts[2]) << c.input;
    EXPECT_EQ(s.project.Ducts[3], before.Ducts[3]) << c.input;
    EXPECT_EQ(s.shown, (std::vector<int>{1, 2})) << c.input;
  }
}

TEST(SolveProject, ADuctThatCannotBeSizedTakesTheSamePathAndIsNamed) {
  struct Case {
    double flow, height;
    std::int16_t roundOff;
  };
  for (const Case c : {Case{-500, 300, 25}, Case{500, -300, 25}, Case{500, 300, 0}}) {
    Solver s;
    s.settings.RoundOff = c.roundOff;
    s.Add(project::ConnectionColour, 0, 0, 5, 0);
    s.Add(project::RigidColour, c.flow, c.height, 5, 0.8);
    const auto outcome = s.Solve();
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error().record, 2);
    EXPECT_TRUE(s.project.SolveAborted);
    EXPECT_EQ(outcome.error().reason.rfind("Duct R2 cannot be sized", 0), 0u)
        << outcome.error().reason;
  }
}

TEST(SolveProject, ConnectionsAreSkippedWithAllTheirFields) {
  Solver s;
  project::DuctRecord& c = s.Add(project::ConnectionColour, 0, 0, 5, 0);
  c.Coefficient = 0.5f;
  const project::DuctRecord before = c;
  s.Add(project::RigidColour, 500, 300, 5, 0.8);
  EXPECT_TRUE(s.Solve().ok());
  EXPECT_EQ(s.project.Ducts[1], before);
  EXPECT_EQ(s.project.Ducts[2].Width, 375);
}

TEST(SolveProject, EachDuctUsesItsOwnStoredParameters) {
  Solver s;
  s.Add(project::RigidColour, 500, 300, 5, 0.8);
  s.Add(project::RigidColour, 200, 200, 4, 1.0);
  // The boxes show something else when the solution starts.
  s.boxes.SetScrollValue(2);
  s.boxes.SetText(1, "9999");
  EXPECT_TRUE(s.Solve().ok());
  EXPECT_EQ(s.project.Ducts[1].Width, 375);
  EXPECT_EQ(s.project.Ducts[2].Width, 275);
}

TEST(SolveProject, TheDialogFollowsEachDuctAndReturnsToTheFirst) {
  struct Case {
    int ducts;
    int zeroFlowAt;  // 0 for none; duct 2 is a connection
    std::vector<int> shown;
  };
  const Case cases[] = {
      {0, 0, {}}, {1, 0, {1}}, {3, 0, {1, 2, 3, 1}}, {3, 3, {1, 2, 3}}, {3, 1, {1}}};
  for (const auto& c : cases) {
    Solver s;
    s.project.ChainOpen = true;
    for (int k = 1; k <= c.ducts; ++k) {
      s.Add(k == 2 ? project::ConnectionColour : project::RigidColour, k == c.zeroFlowAt ? 0 : 500,
            300, 5, 0.8);
    }
    (void)s.Solve();
    EXPECT_EQ(s.shown, c.shown) << c.ducts << " ducts, zero flow at " << c.zeroFlowAt;
    EXPECT_EQ(s.project.ChainOpen, c.ducts == 0);
    EXPECT_EQ(s.screen.busyCalls, (std::vector<bool>{true, false}));
  }
}

TEST(SolveDuct, VelocityAndLossAreRaisedToTheRoundoffFirst) {
  // The capped search gives 4.676 m/s and 0.6898 Pa/m for this duct; the solution raises both
  // to the next multiple of 25 / 1000 before rounding them to two decimals.
  const settings::Settings s;
  const auto r = calc::SizeRectangle(calc::Mode::Capped, 0.5, 0.3, s.SurfaceRoughness1, 0.8f, 5.0f,
                                     {s.RoundOff, s.FluidTemp});
  EXPECT_EQ(platform::Pattern(r.V, 2), "4.68");
  EXPECT_EQ(platform::Pattern(r.L, 2), "0.69");

  project::DuctRecord duct;
  duct.Colour = project::RigidColour;
  duct.Flow = 500;
  duct.Height = 300;
  duct.Velocity = 5;
  duct.LossPerMetre = 0.8;
  const auto solved = project::SolveDuct(duct, 1, s);
  ASSERT_TRUE(solved.ok());
  EXPECT_EQ(solved->Width, 375);
  EXPECT_EQ(solved->Height, 300);
  EXPECT_EQ(solved->Velocity, 4.7);
  EXPECT_EQ(solved->LossPerMetre, 0.7);
  EXPECT_EQ(solved->EquivDiameter, 375);
}

TEST(SolveDuct, ResultsDoNotDependOnTheScreensDecimalSeparator) {
  project::Project p = MixedProject(200);
  const settings::Settings s;
  std::vector<project::DuctRecord> withPoint;
  for (int k = 1; k <= p.DuctCount(); ++k) {
    withPoint.push_back(
        *project::SolveDuct(p.Ducts[static_cast<size_t>(k)], static_cast<std::int16_t>(k), s));
  }
  platform::SetScreenDecimalSeparator(',');
  for (int k = 1; k <= p.DuctCount(); ++k) {
    const auto solved =
        project::SolveDuct(p.Ducts[static_cast<size_t>(k)], static_cast<std::int16_t>(k), s);
    ASSERT_TRUE(solved.ok());
    EXPECT_EQ(*solved, withPoint[static_cast<size_t>(k - 1)]) << k;
  }
  platform::SetScreenDecimalSeparator('.');
}

TEST(SolveDuct, InputsAreReadAsTheDialogShowsThem) {
  // A field is held as its text of at most 15 significant digits shows it; a cap is single
  // precision, and one past that range is a fault even before a zero input is noticed.
  constexpr double kMax = std::numeric_limits<double>::max();
  struct Case {
    const char* what;
    double flow, height, velocity, loss;
    const char* failure;  // nullptr when the duct is sized
    double width, height_;
  };
  const Case cases[] = {
      {"a height 15 digits show as 300", 500, 300.00000000000006, 5, 0.8, nullptr, 375, 300},
      {"a flow past what 15 digits can show", kMax, 300, 5, 0.8, project::kZeroValueMessage, 0, 0},
      {"a velocity cap past single precision", 500, 300, 1e39, 0.8,
       "Duct R4 cannot be sized (overflow in a cap).  Solution incomplete.", 0, 0},
      {"a loss cap past single precision, with no flow", 0, 300, 5, 1e39,
       "Duct R4 cannot be sized (overflow in a cap).  Solution incomplete.", 0, 0},
      {"a loss cap below single precision", 500, 300, 5, 1e-50, project::kZeroValueMessage, 0, 0},
  };
  for (const auto& c : cases) {
    project::DuctRecord duct;
    duct.Colour = project::RigidColour;
    duct.Flow = c.flow;
    duct.Height = c.height;
    duct.Velocity = c.velocity;
    duct.LossPerMetre = c.loss;
    const auto solved = project::SolveDuct(duct, 4, settings::Settings{});
    if (c.failure) {
      ASSERT_FALSE(solved.ok()) << c.what;
      EXPECT_EQ(solved.error().reason, c.failure) << c.what;
      EXPECT_EQ(solved.error().record, 4) << c.what;
    } else {
      ASSERT_TRUE(solved.ok()) << c.what;
      EXPECT_EQ(solved->Width, c.width) << c.what;
      EXPECT_EQ(solved->Height, c.height_) << c.what;
    }
  }
}

// A solved record holds its length as the dialog's box shows it: the length's shortest text of
// at most 15 significant digits, read back.
TEST(SolveDuct, TheLengthIsKeptAsItsBoxShowsIt) {
  const struct {
    double length, kept;
  } cases[] = {
      {3000, 3000},
      {0.1 + 0.2, 0.3},
      {1.23456789012345678, 1.23456789012346},
      {-0.0, 0.0},  // shown as "0"
      {1e-320, 1e-320},
      {1.79769313486231e308, 1.79769313486231e308},
  };
  for (const auto& c : cases) {
    project::DuctRecord duct;
    duct.Colour = project::RigidColour;
    duct.Flow = 500;
    duct.Height = 300;
    duct.Velocity = 5;
    duct.LossPerMetre = 0.8;
    duct.Length = c.length;
    const auto solved = project::SolveDuct(duct, 1, settings::Settings{});
    ASSERT_TRUE(solved.ok()) << c.length;
    EXPECT_EQ(solved->Length, c.kept) << c.length;
    EXPECT_FALSE(std::signbit(solved->Length)) << c.length;
  }
}

TEST(SolveDuct, ALengthTheDialogCannotShowKeepsTheLaterFields) {
  // Storing the boxes stops at the first that does not read back: flow, width and height are
  // stored, length, velocity, loss, diameter and coefficient keep their old values.
  project::DuctRecord duct;
  duct.Colour = project::RigidColour;
  duct.Flow = 500;
  duct.Height = 300;
  duct.Velocity = 5;
  duct.LossPerMetre = 0.8;
  duct.Length = std::numeric_limits<double>::max();
  duct.EquivDiameter = 12;
  const auto solved = project::SolveDuct(duct, 1, settings::Settings{});
  ASSERT_TRUE(solved.ok());
  EXPECT_EQ(solved->Width, 375);
  EXPECT_EQ(solved->Height, 300);
  EXPECT_EQ(solved->Length, duct.Length);
  EXPECT_EQ(solved->Velocity, 5);
  EXPECT_EQ(solved->LossPerMetre, 0.8);
  EXPECT_EQ(solved->EquivDiameter, 12);
}

TEST(SolveProject, AnyNumberOfWorkersGivesTheSameProject) {
  const project::Project original = MixedProject(9000);
  std::string serialText;
  std::vector<project::DuctRecord> serial;
  for (const unsigned workers : {1u, 2u, 4u, 0u}) {
    Solver s;
    s.project = original;
    s.workers = workers;
    ASSERT_TRUE(s.Solve().ok()) << workers;
    if (workers == 1) {
      serial = s.project.Ducts;
      serialText = project::ProjectFileText(s.project);
      EXPECT_NE(serial, original.Ducts);
      continue;
    }
    EXPECT_EQ(s.project.Ducts, serial) << workers;
    EXPECT_EQ(project::ProjectFileText(s.project), serialText) << workers;
    EXPECT_EQ(s.shown.size(), 9001u) << workers;
  }
}

// Threads of this process now, as the kernel lists them.
int ThreadsRunning() {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                        std::filesystem::directory_iterator{}));
}

// By default a solve sizes on as many threads as the CPUs it may run on (taskset, a cpuset or a
// container's limit), however many the machine has.
TEST(SolveProject, ItsWorkersAreTheCpusItMayRunOn) {
  cpu_set_t all, two;
  CPU_ZERO(&all);
  CPU_ZERO(&two);
  ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &two);
      ++taken;
    }
  }
  // Enough ducts for two chunks, so that workers size one while the other is committed.
  const project::Project original = MixedProject(4500);
  int before = 0, most = 0;
  bool solved = false;
  std::thread([&] {
    ASSERT_EQ(::sched_setaffinity(0, sizeof two, &two), 0);
    Solver s;
    s.project = original;
    before = ThreadsRunning();
    struct Counting final : project::SolveListener {
      int& most;
      explicit Counting(int& m) : most(m) {}
      void Busy(bool) override {}
      void ShowDuct(std::int16_t) override { most = std::max(most, ThreadsRunning()); }
      void Sizing(int) override {}
      bool StopRequested() override { return false; }
    } counting(most);
    solved = project::SolveProject(s.project, s.settings, counting).ok();
  }).join();
  EXPECT_TRUE(solved);
  if (CPU_COUNT(&two) > 1) {
    EXPECT_GT(most, before);
  }
  EXPECT_LE(most - before, CPU_COUNT(&two));
}

TEST(SolveProject, AFaultInALaterChunkStopsThereWithAnyNumberOfWorkers) {
  project::Project original = MixedProject(9000);
  Solver complete;
  complete.project = original;
  ASSERT_TRUE(complete.Solve().ok());
  for (const int faulty : {2, 5000, 8999}) {
    project::Project input = original;
    input.Ducts[static_cast<size_t>(faulty)].Height = 0;
    for (const unsigned workers : {1u, 3u, 4u}) {
      Solver s;
      s.project = input;
      s.workers = workers;
      const auto outcome = s.Solve();
      ASSERT_FALSE(outcome.ok()) << faulty << " " << workers;
      EXPECT_EQ(outcome.error().record, faulty);
      EXPECT_EQ(outcome.error().reason, project::kZeroValueMessage);
      EXPECT_EQ(s.shown.back(), faulty);
      EXPECT_EQ(s.shown.size(), static_cast<size_t>(faulty));
      for (int k = 1; k <= input.DuctCount(); ++k) {
        const auto& expected = k < faulty ? complete.project.Ducts : input.Ducts;
        ASSERT_EQ(s.project.Ducts[static_cast<size_t>(k)], expected[static_cast<size_t>(k)])
            << "duct " << k << ", fault at " << faulty << ", " << workers << " workers";
      }
    }
  }
}

TEST(SolveProject, TheLargestProjectIsSolvedToItsLastDuct) {
  Solver s;
  for (int k = 1; k < project::kMaxDucts; ++k) s.Add(project::ConnectionColour, 0, 0, 5, 0);
  s.Add(project::RigidColour, 500, 300, 5, 0.8);
  EXPECT_TRUE(s.Solve().ok());
  EXPECT_EQ(s.project.Ducts[project::kMaxDucts].Width, 375);
}

// A stopped solution fails at the first duct it did not commit, with the stop's own message:
// every duct before it solved, that one and every later one as it was.
void ExpectStoppedAt(const Solver& s, const platform::Result<void>& outcome,
                     const project::Project& input, const std::vector<project::DuctRecord>& solved,
                     int at, const std::string& label) {
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error().record, at);
  EXPECT_EQ(outcome.error().reason,
            "Solution stopped by the user at duct " + label + ".  Solution incomplete.");
  EXPECT_TRUE(s.project.SolveAborted);
  EXPECT_EQ(s.shown.back(), at);
  for (int k = 1; k <= input.DuctCount(); ++k) {
    const auto& expected = k < at ? solved : input.Ducts;
    ASSERT_EQ(s.project.Ducts[static_cast<size_t>(k)], expected[static_cast<size_t>(k)])
        << "duct " << k << ", stopped at " << at;
  }
}

TEST(SolveProject, AStopBetweenRoundsKeepsTheDuctsCommittedBeforeIt) {
  const project::Project input = MixedProject(9000);
  Solver complete;
  complete.project = input;
  ASSERT_TRUE(complete.Solve().ok());
  const struct {
    unsigned workers;
    size_t stopAfter;  // ducts the dialog has passed when the user stops
    int at;
    const char* label;
  } cases[] = {
      {1, 0, 1, "R1"},           // before anything is sized
      {1, 5, 6, "F6"},           // one worker: the very next duct
      {4, 4096, 4097, "R4097"},  // several: the round after the one committed
  };
  for (const auto& c : cases) {
    Solver s;
    s.project = input;
    s.workers = c.workers;
    s.stopRequested = [&s, &c] { return s.shown.size() >= c.stopAfter; };
    const auto outcome = s.Solve();
    ExpectStoppedAt(s, outcome, input, complete.project.Ducts, c.at, c.label);
  }
}

TEST(SolveProject, AStopInsideALongRoundCommitsNothingPastTheFirstUnsizedDuct) {
  // Searches of a good part of a second each: unstopped, this round would take seconds.
  Solver s;
  for (int k = 1; k <= 64; ++k) s.Add(project::RigidColour, 400 + 10 * k, 300, 999, 0.1);
  const project::Project input = s.project;
  s.workers = 4;
  // The user stops once the workers have sized a few ducts, while they are busy with more.
  s.stopRequested = [&s] { return s.sized >= 6; };
  const auto outcome = s.Solve();
  ASSERT_FALSE(outcome.ok());
  const int at = static_cast<int>(outcome.error().record);
  ASSERT_GE(at, 1);
  ASSERT_LT(at, 64);
  std::vector<project::DuctRecord> solved = input.Ducts;
  for (int k = 1; k < at; ++k) {
    const auto duct = project::SolveDuct(input.Ducts[static_cast<size_t>(k)],
                                         static_cast<std::int16_t>(k), s.settings);
    ASSERT_TRUE(duct.ok());
    solved[static_cast<size_t>(k)] = duct.value();
  }
  ExpectStoppedAt(s, outcome, input, solved, at, "R" + std::to_string(at));
}
