// Solving a project of the largest size a project can have, 32,767 ducts, through the boxes.
#include <benchmark/benchmark.h>

#include <random>

#include "project/Solve.h"
#include "shell/platform/NullDialogs.h"

namespace {

// Ducts of office-building sizes: flows 50 to 2000 L/s, heights 150 to 600 mm, velocity caps
// 3 to 7 m/s and loss caps 0.6 to 1.5 Pa/m, with a connection every tenth record.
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
      d.Velocity = std::round(pick(3, 7) * 10) / 10;
      d.Coefficient = static_cast<float>(std::round(pick(0.1, 1.5) * 10) / 10);
      continue;
    }
    d.Flow = std::round(pick(50, 2000));
    d.Height = 150 + 25 * std::floor(pick(0, 19));
    d.Velocity = std::round(pick(3, 7) * 10) / 10;
    d.LossPerMetre = std::round(pick(0.6, 1.5) * 10) / 10;
  }
  return project;
}

void BM_SolveLargeProject(benchmark::State& state) {
  const auto original = LargeProject();
  Settings settings;
  platform::NullDialogs dialogs;
  for (auto _ : state) {
    auto project = original;  // a copy costs about a millisecond, next to seconds of solving
    solver::MemoryParameterBoxes boxes;
    const auto outcome = solver::SolveProject({project, boxes, settings, dialogs, nullptr, {}, {}});
    if (!outcome.complete) state.SkipWithError(outcome.message.c_str());
  }
}
BENCHMARK(BM_SolveLargeProject)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
