// The fast search against the full one: every width, every result double bit for bit, every
// failure with the same reason, on random and extreme inputs of every mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>

#include "calc/CalcError.h"
#include "calc/Sizing.h"

using namespace ventaro;
using namespace ventaro::calc;

#ifndef VENTARO_EQUIVALENCE_SHARE
#define VENTARO_EQUIVALENCE_SHARE 1  // the sanitizer build runs a quarter of the cases
#endif

namespace {

constexpr int kShare = VENTARO_EQUIVALENCE_SHARE;

bool Same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// A width or a search's result, or the reason it failed.
template <typename T>
struct Outcome {
  T value{};
  std::string failure;
};

template <typename F>
auto Try(F&& f) -> Outcome<decltype(f())> {
  try {
    return {f(), {}};
  } catch (const CalcError& error) {
    return {{}, std::string("failed: ") + error.what()};
  }
}

std::string Describe(const Outcome<SizedRectangle>& o) {
  if (!o.failure.empty()) return o.failure;
  std::ostringstream text;
  text.precision(17);
  text << "W " << o.value.W << " V " << o.value.V << " L " << o.value.L << " De " << o.value.De
       << " f " << o.value.f << " steps " << o.value.steps;
  return text.str();
}

bool SameOutcome(const Outcome<SizedRectangle>& a, const Outcome<SizedRectangle>& b) {
  if (a.failure != b.failure) return false;
  return Same(a.value.W, b.value.W) && Same(a.value.V, b.value.V) && Same(a.value.L, b.value.L) &&
         Same(a.value.De, b.value.De) && Same(a.value.f, b.value.f) &&
         a.value.steps == b.value.steps;
}

// E(t): the equivalent diameter OtherSide inverts, of sides a and t [m].
double Huebscher(double a, double t) {
  return 1.3 * std::pow(a * t, 0.625) / std::pow(a + t, 0.25);
}

class Draw {
 public:
  explicit Draw(std::uint64_t seed) : random_(seed) {}
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(random_); }
  double LogUniform(double lo, double hi) { return std::exp(Uniform(std::log(lo), std::log(hi))); }
  int Int(int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(random_); }
  bool Chance(double p) { return Uniform(0, 1) < p; }
  template <typename T, size_t N>
  T Pick(const T (&values)[N]) {
    return values[Int(0, N - 1)];
  }

  std::int16_t RoundOff() {
    const std::int16_t usual[] = {1, 5, 10, 25, 50, 100, 250};
    return Chance(0.5) ? Pick(usual) : static_cast<std::int16_t>(Int(1, 250));
  }
  double Roughness() {
    const double kinds[] = {0.00015, 0.002};
    return Chance(0.7) ? Pick(kinds) : LogUniform(1e-6, 0.01);
  }
  // [m]: a typed height, whole millimetres on the roundoff or anywhere from 20 to 3,000 mm.
  double Height(std::int16_t roundOff) {
    if (Chance(0.5))
      return std::max(1.0, std::round(LogUniform(20, 3000) / roundOff)) * roundOff / 1000;
    return LogUniform(20, 3000) / 1000;
  }

 private:
  std::mt19937_64 random_;
};

TEST(SearchEquivalence, EveryWidthNearAndAwayFromTheCellEnds) {
  Draw draw(20);
  const int runs = 20000 / kShare;
  int widths = 0, full = 0;
  for (int run = 0; run < runs; ++run) {
    const std::int16_t R = draw.RoundOff();
    const double a = draw.Chance(0.02) ? draw.LogUniform(1e-4, 1e4) : draw.Height(R);
    const double b0 = draw.Chance(0.5) ? a : 1e50;
    RoundedWidth width(a, R, b0);
    // A search's diameters: drifting a little at each step, now and then jumping, and now and
    // then put a relative 1e-13 to 1e-3 off a cell end or right on one.
    auto side = [&] {
      return draw.Chance(0.9) ? draw.LogUniform(0.001, 30) : draw.LogUniform(1e-5, 1e4);
    };
    double De = Huebscher(a, side());
    for (int step = 0; step < 10; ++step) {
      if (draw.Chance(0.2)) {
        const double end = (std::round(side() * 1000 / R) * R + 0.5) / 1000;
        const double off = draw.Chance(0.1) ? 0 : draw.LogUniform(1e-13, 1e-3);
        De = Huebscher(a, end * (1 + (draw.Chance(0.5) ? off : -off)));
      } else if (draw.Chance(0.05)) {
        De = Huebscher(a, side());
      } else {
        De *= 1 + draw.Uniform(-0.003, 0.003);
      }
      const auto fast = Try([&] { return width(De); });
      const auto reference = Try([&] { return RoundedWidthFull(a, De, b0, R); });
      ++widths;
      ASSERT_TRUE(Same(fast.value, reference.value) && fast.failure == reference.failure)
          << "a " << a << " R " << R << " b0 " << b0 << " De " << De << ": " << fast.value << " "
          << fast.failure << " against " << reference.value << " " << reference.failure;
    }
    full += width.fullRuns();
  }
  // Sides on a cell end, below half a millimetre or past a kilometre, and heights out of range
  // take the full iteration by design, some quarter of these widths; the rest must come from
  // the cells, or the comparison would prove little.
  EXPECT_LT(full, widths / 3) << full << " of " << widths;
}

void ExpectSameSearch(Mode mode, double Q, double H, double eps, float Lt, float Vt,
                      const SizingParams& params) {
  const auto fast = Try([&] { return SizeRectangle(mode, Q, H, eps, Lt, Vt, params); });
  const auto full = Try([&] { return SizeRectangleFull(mode, Q, H, eps, Lt, Vt, params); });
  ASSERT_TRUE(SameOutcome(fast, full))
      << "mode " << static_cast<int>(mode) << " Q " << Q << " H " << H << " eps " << eps << " Lt "
      << Lt << " Vt " << Vt << " R " << params.RoundOff << " T " << params.FluidTemp << ": "
      << Describe(fast) << " against " << Describe(full);
}

TEST(SearchEquivalence, RandomSearchesOfEveryMode) {
  Draw draw(2026);
  const int searches = 8000 / kShare;
  for (int n = 0; n < searches; ++n) {
    const auto mode = static_cast<Mode>(n % 3);
    const std::int16_t R = draw.RoundOff();
    const double Q = draw.LogUniform(0.5, 60000) / 1000;
    const double H = draw.Height(R);
    const double eps = draw.Roughness();
    const SizingParams params{R, draw.Chance(0.8) ? 26.0 : draw.Uniform(-20, 60)};
    // Targets as typed: two decimals, in single precision.
    const auto typed = [&](double lo, double hi) {
      return static_cast<float>(std::round(draw.LogUniform(lo, hi) * 100) / 100);
    };
    const float Lt = typed(0.3, 5);
    const float Vt = mode == Mode::Capped ? typed(2, 15) : typed(1, 25);
    ExpectSameSearch(mode, Q, H, eps, Lt, Vt, params);
    if (HasFatalFailure()) return;
  }
}

TEST(SearchEquivalence, ExtremeAndFailingSearches) {
  Draw draw(7);
  const Mode modes[] = {Mode::Loss, Mode::Velocity, Mode::Capped};
  // Inputs at and past the ends of what a user types: tiny and huge flows, heights, caps and
  // roundoffs, a zero or negative value, a loss cap no velocity meets.
  const double flows[] = {0.0005, 0.001, 0.5, 60, 1e3, 0, -0.5};
  const double heights[] = {0.02, 3, 1e-4, 1e-3, 0.0005, 1e3, 2e3, 1e4, 0, -0.3};
  const float losses[] = {0.1f, 0.01f, 1e-6f, 0, -1, 50};
  const float velocities[] = {0.1f, 0.02f, 60, 0, -5};
  const std::int16_t roundOffs[] = {1, 250, 32000, 0, -25, 3};
  const int searches = 2000 / kShare;
  for (int n = 0; n < searches; ++n) {
    const auto mode = draw.Pick(modes);
    const double Q = draw.Chance(0.5) ? draw.Pick(flows) : draw.LogUniform(0.0005, 60);
    const double H = draw.Chance(0.5) ? draw.Pick(heights) : draw.LogUniform(1e-4, 1e4);
    const float Lt =
        draw.Chance(0.5) ? draw.Pick(losses) : static_cast<float>(draw.LogUniform(0.1, 5));
    const float Vt =
        draw.Chance(0.5) ? draw.Pick(velocities) : static_cast<float>(draw.LogUniform(0.5, 30));
    const std::int16_t R = draw.Chance(0.5) ? draw.Pick(roundOffs) : draw.RoundOff();
    ExpectSameSearch(mode, Q, H, draw.Roughness(), Lt, Vt, {R, 26});
    if (HasFatalFailure()) return;
  }
}

TEST(SearchEquivalence, SlowCapsOfTheProjectSolver) {
  // A loss cap of 0.1 Pa/m under a velocity cap of 999 m/s: the design velocity falls from
  // 999 m/s in steps of 0.01, through every cell of a wide range of widths.
  Draw draw(999);
  const int searches = kShare > 1 ? 2 : 6;
  for (int n = 0; n < searches; ++n) {
    const double Q = std::round(draw.LogUniform(100, 2000)) / 1000;
    const double H = (150 + 25 * std::floor(draw.Uniform(0, 15))) / 1000;
    const double eps = n % 2 == 0 ? 0.00015 : 0.002;
    ExpectSameSearch(Mode::Capped, Q, H, eps, 0.1f, 999, {25, 26});
    if (HasFatalFailure()) return;
  }
}

}  // namespace
