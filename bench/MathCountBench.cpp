// The pow, log, sqrt and exp calls of each sizing basis, and of the capped searches of the
// largest project's ducts, counted, and their bare cost: the same calls with the same
// arguments replayed in a chain (each waits for the one before, as in the search), with
// nothing else around them. Compare with BM_SizingBasis of calc_bench.
#include <benchmark/benchmark.h>

#include <cmath>

#include "ExampleInputs.h"
#include "bench/LargeProject.h"
#include "calc/Checked.h"
#include "calc/Sizing.h"

namespace {

using Calls = std::vector<checked::MathCall>;

Calls RecordBasis(std::int16_t basis) {
  checked::mathCalls.clear();
  const auto result = calculator::CalculateDuct(ExampleInputs(basis), basis, Settings{});
  benchmark::DoNotOptimize(result);
  return std::move(checked::mathCalls);
}

// The first `count` ducts of the largest project, sized as the solution sizes them.
Calls RecordDucts(int count, int& sized, int& fullWidths) {
  const Settings s;
  const auto project = bench::LargeProject();
  checked::mathCalls.clear();
  sized = 0;
  fullWidths = 0;
  for (int k = 1; k < static_cast<int>(project.Ducts.size()) && sized < count; ++k) {
    const auto& d = project.Ducts[k];
    if (d.Colour == solver::ConnectionColour) continue;
    const double eps = d.Colour == solver::RigidColour ? s.SurfaceRoughness1 : s.SurfaceRoughness2;
    const auto r = sizing::SizeRectangle(sizing::Mode::Capped, d.Flow / 1000, d.Height / 1000, eps,
                                         static_cast<float>(d.LossPerMetre),
                                         static_cast<float>(d.Velocity), {s.RoundOff, s.FluidTemp});
    fullWidths += r.fullWidths;
    ++sized;
  }
  return std::move(checked::mathCalls);
}

void Replay(benchmark::State& state, const Calls& calls, double per) {
  double pow = 0, log = 0, sqrt = 0, exp = 0;
  for (const auto& c : calls) {
    (c.kind == 'p' ? pow : c.kind == 'l' ? log : c.kind == 's' ? sqrt : exp) += 1;
  }
  for (auto _ : state) {
    double chain = 0;
    for (const auto& c : calls) {
      // 0 x chain keeps the argument exact and makes every call wait for the previous one.
      const double x = c.x + 0.0 * chain;
      chain = c.kind == 'p'   ? std::pow(x, c.y)
              : c.kind == 'l' ? std::log(x)
              : c.kind == 's' ? std::sqrt(x)
                              : std::exp(x);
    }
    benchmark::DoNotOptimize(chain);
  }
  state.counters["pow"] = pow / per;
  state.counters["log"] = log / per;
  state.counters["sqrt"] = sqrt / per;
  state.counters["exp"] = exp / per;
  state.counters["calls"] = (pow + log + sqrt + exp) / per;
}

void BM_MathCallsOfBasis(benchmark::State& state) {
  Replay(state, RecordBasis(static_cast<std::int16_t>(state.range(0))), 1);
}
BENCHMARK(BM_MathCallsOfBasis)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgNames({"basis"})
    ->Unit(benchmark::kMicrosecond);

// The counters are per duct; the time is that of all the ducts' calls. fullWidths counts the
// widths that took the full iteration of OtherSide.
void BM_MathCallsPerDuct(benchmark::State& state) {
  int sized = 0, fullWidths = 0;
  const auto calls = RecordDucts(static_cast<int>(state.range(0)), sized, fullWidths);
  Replay(state, calls, sized);
  state.counters["fullWidths"] = static_cast<double>(fullWidths) / sized;
}
BENCHMARK(BM_MathCallsPerDuct)->Arg(500)->ArgNames({"ducts"})->Unit(benchmark::kMillisecond);

}  // namespace
