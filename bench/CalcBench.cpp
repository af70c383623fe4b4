// Speed of the formulas and searches, with the worked examples' inputs.
#include <benchmark/benchmark.h>

#include "ExampleInputs.h"
#include "calc/Formulas.h"
#include "calc/Sizing.h"

using namespace ventaro;

namespace {

void BM_FrictionFactor(benchmark::State& state) {
  for (auto _ : state) {
    double f = 1.0;
    benchmark::DoNotOptimize(calc::FrictionFactor(0.5, 0.4, 0.00015, f, 1.0, 26));
  }
}
BENCHMARK(BM_FrictionFactor);

void BM_SizeRectangle(benchmark::State& state) {
  const auto mode = static_cast<calc::Mode>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        calc::SizeRectangle(mode, 0.5, 0.3, 0.00015, mode == calc::Mode::Capped ? 0.5f : 0.8f,
                            mode == calc::Mode::Capped ? 6.0f : 5.0f, {25, 26}));
  }
}
BENCHMARK(BM_SizeRectangle)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"mode(loss,velocity,capped)"});

// The same searches with every width by the full iteration and nothing reused, as the search
// was first written: the reference the fast search is held to.
void BM_SizeRectangleFull(benchmark::State& state) {
  const auto mode = static_cast<calc::Mode>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        calc::SizeRectangleFull(mode, 0.5, 0.3, 0.00015, mode == calc::Mode::Capped ? 0.5f : 0.8f,
                                mode == calc::Mode::Capped ? 6.0f : 5.0f, {25, 26}));
  }
}
BENCHMARK(BM_SizeRectangleFull)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"mode(loss,velocity,capped)"});

void BM_SizingBasis(benchmark::State& state) {
  const settings::Settings settings;
  const auto basis = static_cast<std::int16_t>(state.range(0));
  const auto inputs = ExampleInputs(basis);
  for (auto _ : state) {
    benchmark::DoNotOptimize(calc::CalculateDuct(inputs, basis, settings));
  }
}
BENCHMARK(BM_SizingBasis)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgNames({"basis"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
