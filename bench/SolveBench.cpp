// Solving a project of the largest size a project can have, 32,767 ducts, on 1, 2, 4 and all
// cores (the last argument, 0, is one worker per core).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <thread>

#include "project/Solve.h"
#include "shell/platform/NullDialogs.h"

namespace {

// Ducts of office-building sizes: flows 50 to 2000 L/s, heights 150 to 500 mm, velocity caps
// 3 to 8 m/s and loss caps 0.5 to 1.5 Pa/m, every third duct flexible and every tenth record a
// connection.
solver::Project LargeProject() {
  using namespace solver;
  std::mt19937 random(2026);
  auto pick = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  Project project;
  for (int k = 1; k <= kMaxDucts; ++k) {
    const float colour =
        k % 10 == 0 ? ConnectionColour : (k % 3 == 0 ? FlexibleColour : RigidColour);
    project.AppendDuct(colour, pick(0, 1), pick(0, 1), pick(0, 1), pick(0, 1));
    DuctRecord& d = project.Ducts.back();
    d.Length = std::round(pick(500, 12000));
    if (colour == ConnectionColour) {
      d.Velocity = std::round(pick(3, 8) * 10) / 10;
      d.Coefficient = static_cast<float>(std::round(pick(0.1, 1.5) * 10) / 10);
      continue;
    }
    d.Flow = std::round(pick(50, 2000));
    d.Height = 150 + 25 * std::floor(pick(0, 15));
    d.Velocity = std::round(pick(3, 8) * 10) / 10;
    d.LossPerMetre = std::round(pick(0.5, 1.5) * 10) / 10;
  }
  return project;
}

void BM_SolveLargeProject(benchmark::State& state) {
  const auto original = LargeProject();
  const Settings settings;
  platform::NullDialogs dialogs;
  solver::SolveHooks hooks;
  hooks.workers = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    auto project = original;  // a copy costs about a millisecond, next to the solving
    const auto solved = solver::SolveProject(project, settings, dialogs, hooks);
    if (!solved) state.SkipWithError(solved.error().reason.c_str());
  }
  state.counters["workers"] =
      hooks.workers != 0 ? hooks.workers : std::thread::hardware_concurrency();
}
BENCHMARK(BM_SolveLargeProject)
    ->ArgName("workers")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace
