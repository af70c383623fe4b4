// Solving a project of the largest size a project can have, 32,767 ducts, on 1, 2, 4 and all
// CPUs the process may run on (the last argument, 0, is one worker each); the same project as
// connections only, which leaves everything but the sizing; and a slice of 1,000 ducts whose
// caps make each search long, on all CPUs.
#include <benchmark/benchmark.h>

#include "platform/Workers.h"
#include "project/Solve.h"
#include "support/LargeProject.h"

using namespace ventaro;

namespace {

void BM_SolveLargeProject(benchmark::State& state) {
  const auto original = bench::LargeProject();
  const settings::Settings settings;
  const auto workers = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    auto project = original;  // a copy costs about a millisecond, next to the solving
    const auto solved = project::SolveProject(project, settings, workers);
    if (!solved) state.SkipWithError(solved.error().reason.c_str());
  }
  state.counters["workers"] = workers != 0 ? workers : platform::CpuCount();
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

// Everything a solve does but the sizing: the largest project with every record a connection,
// which is committed as it is, on all workers. What is left is the pool, the chunks and the
// commits.
void BM_SolveConnectionsOnly(benchmark::State& state) {
  auto original = bench::LargeProject();
  for (auto& duct : original.Ducts) duct.Colour = project::ConnectionColour;
  const settings::Settings settings;
  for (auto _ : state) {
    auto project = original;
    const auto solved = project::SolveProject(project, settings);
    if (!solved) state.SkipWithError(solved.error().reason.c_str());
  }
  state.counters["workers"] = platform::CpuCount();
}
BENCHMARK(BM_SolveConnectionsOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SolveSlowDucts(benchmark::State& state) {
  const auto original = bench::SlowProject(static_cast<int>(state.range(0)));
  const settings::Settings settings;
  for (auto _ : state) {
    auto project = original;
    const auto solved = project::SolveProject(project, settings);
    if (!solved) state.SkipWithError(solved.error().reason.c_str());
  }
  state.counters["ducts"] = static_cast<double>(state.range(0));
  state.counters["workers"] = platform::CpuCount();
}
BENCHMARK(BM_SolveSlowDucts)
    ->ArgName("ducts")
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
