// The pow, log, sqrt and exp calls of each sizing basis, and of the capped searches of the
// largest project's ducts, counted, and their bare cost: the same calls with the same
// arguments replayed in a chain (each waits for the one before, as in the search), with
// nothing else around them. Compare with BM_SizingBasis of calc_bench.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "ExampleInputs.h"
#include "calc/Sizing.h"
#include "support/LargeProject.h"

using namespace ventaro;

// The calculations, built without the compiler's own pow, log, sqrt and exp, call the maths
// library; this program is linked with each of those calls passed through a wrapper below,
// which records it while a count is on and then calls the library's own.
extern "C" {
double __real_pow(double, double);
double __real_log(double);
double __real_sqrt(double);
double __real_exp(double);
}

namespace {

struct MathCall {
  char kind;  // 'p', 'l', 's' or 'e' (exp)
  double x, y;
};
using Calls = std::vector<MathCall>;

bool counting = false;
Calls counted;

void Count(char kind, double x, double y) {
  if (counting) counted.push_back({kind, x, y});
}

// The calls the calculation makes while f runs.
template <typename F>
Calls Record(F&& f) {
  counted.clear();
  counting = true;
  f();
  counting = false;
  return std::move(counted);
}

}  // namespace

extern "C" {
double __wrap_pow(double x, double y) {
  Count('p', x, y);
  return __real_pow(x, y);
}
double __wrap_log(double x) {
  Count('l', x, 0);
  return __real_log(x);
}
double __wrap_sqrt(double x) {
  Count('s', x, 0);
  return __real_sqrt(x);
}
double __wrap_exp(double x) {
  Count('e', x, 0);
  return __real_exp(x);
}
}

namespace {

Calls RecordBasis(std::int16_t basis) {
  return Record([&] {
    const auto result = calc::CalculateDuct(ExampleInputs(basis), basis, settings::Settings{});
    benchmark::DoNotOptimize(result);
  });
}

// The first `count` ducts of the largest project, sized as the solution sizes them.
Calls RecordDucts(int count, int& sized, int& fullWidths) {
  const settings::Settings s;
  const auto project = bench::LargeProject();
  sized = 0;
  fullWidths = 0;
  return Record([&] {
    for (int k = 1; k < static_cast<int>(project.Ducts.size()) && sized < count; ++k) {
      const auto& d = project.Ducts[k];
      if (d.Colour == project::ConnectionColour) continue;
      const double eps =
          d.Colour == project::RigidColour ? s.SurfaceRoughness1 : s.SurfaceRoughness2;
      const auto r = calc::SizeRectangle(calc::Mode::Capped, d.Flow / 1000, d.Height / 1000, eps,
                                         static_cast<float>(d.LossPerMetre),
                                         static_cast<float>(d.Velocity), {s.RoundOff, s.FluidTemp});
      fullWidths += r.fullWidths;
      ++sized;
    }
  });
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
      chain = c.kind == 'p'   ? __real_pow(x, c.y)
              : c.kind == 'l' ? __real_log(x)
              : c.kind == 's' ? __real_sqrt(x)
                              : __real_exp(x);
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
