// The pow, log and sqrt calls of each sizing basis, counted, and their bare cost: the same
// calls with the same arguments replayed in a chain (each waits for the one before, as in the
// search), with nothing else around them. Compare with BM_SizingBasis of calc_bench.
#include <benchmark/benchmark.h>

#include <cmath>

#include "ExampleInputs.h"
#include "calc/Checked.h"

namespace {

std::vector<checked::MathCall> Record(std::int16_t basis) {
  checked::mathCalls.clear();
  const auto result = calculator::CalculateDuct(ExampleInputs(basis), basis, Settings{});
  benchmark::DoNotOptimize(result);
  return std::move(checked::mathCalls);
}

void BM_MathCallsOfBasis(benchmark::State& state) {
  const auto calls = Record(static_cast<std::int16_t>(state.range(0)));
  double pow = 0, log = 0, sqrt = 0;
  for (const auto& c : calls) (c.kind == 'p' ? pow : c.kind == 'l' ? log : sqrt) += 1;
  for (auto _ : state) {
    double chain = 0;
    for (const auto& c : calls) {
      // 0 x chain keeps the argument exact and makes every call wait for the previous one.
      const double x = c.x + 0.0 * chain;
      chain = c.kind == 'p' ? std::pow(x, c.y) : c.kind == 'l' ? std::log(x) : std::sqrt(x);
    }
    benchmark::DoNotOptimize(chain);
  }
  state.counters["pow"] = pow;
  state.counters["log"] = log;
  state.counters["sqrt"] = sqrt;
}
BENCHMARK(BM_MathCallsOfBasis)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgNames({"basis"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
