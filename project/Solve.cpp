#include "project/Solve.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/Checked.h"
#include "calc/Rounding.h"
#include "calc/Sizing.h"
#include "platform/Workers.h"

namespace ventaro::project {
namespace {

// Ducts sized between two commits: enough to keep every core busy for a while, few enough that
// a fault near the start of a large project is met before much work is spent past it (the
// chunk after the one being committed is sized meanwhile, and no further).
constexpr int kChunkDucts = 4096;

class Busy {
 public:
  explicit Busy(SolveListener& listener) : listener_(listener) { listener_.Busy(true); }
  ~Busy() { listener_.Busy(false); }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  SolveListener& listener_;
};

// A field as the Duct Parameters dialog holds it: the number its shortest text of at most 15
// significant digits reads as. That is the field itself for anything typed or loaded from a
// file, and nothing for a value that rounds past the largest double.
std::optional<double> AsShown(double value) {
  const double shown = calc::RoundToDigits(value, 15);
  if (!std::isfinite(shown)) return std::nullopt;
  return shown;
}

// A result as its box shows it: raised to the roundoff first, whatever its unit, then rounded
// to the pattern's decimals.
double AsResult(double value, std::int16_t roundOff, int decimals) {
  return calc::RoundToPattern(calc::RoundOffSize(value, roundOff), decimals);
}

// A cap as the sizing takes it, in single precision; nothing past that range.
std::optional<float> Cap(double value) {
  if (std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(value);
}

// The duct cannot be sized, and the solution stops there like a zero value.
platform::Failure CannotBeSized(const DuctRecord& duct, std::int16_t number,
                                const std::string& why) {
  return {
      "Duct " + DuctLabel(duct, number) + " cannot be sized (" + why + ").  Solution incomplete.",
      {},
      0,
      number};
}

unsigned WorkerCount(unsigned asked) {
  return asked != 0 ? asked : platform::CpuCount();
}

using Sized = std::optional<platform::Result<DuctRecord>>;

// How often the calling thread, waiting for the workers, reports and asks whether to stop.
constexpr std::chrono::milliseconds kWaitTick{40};

// Sizes ducts first to last into the results Finish returns, from [0] on (connections are left
// empty), on the workers of the solve's pool, which start on them at once; Finish waits for
// them on the calling thread, or sizes them there when the pool has none. A chunk given up
// before Finish, or stopped, leaves the ducts its workers had not begun empty too.
class ChunkSizer {
 public:
  ChunkSizer(const Project& project, int first, int last, const settings::Settings& s,
             platform::WorkerPool& pool)
      : pool_(pool), first_(first), sized_(static_cast<size_t>(last - first + 1)) {
    pool_.Start(sized_.size(), [this, &project, &s](std::size_t item, unsigned) {
      const int k = first_ + static_cast<int>(item);
      const DuctRecord& duct = project.Ducts[static_cast<size_t>(k)];
      if (!IsConnection(duct))
        sized_[item].emplace(SolveDuct(duct, static_cast<std::int16_t>(k), s));
      done_.fetch_add(1, std::memory_order_relaxed);
    });
  }
  ~ChunkSizer() {
    if (finished_) return;
    pool_.SkipRest();
    try {
      pool_.Wait();
    } catch (...) {
      // Left unfinished only on the way out of SolveProject, with its failure, a stop or an
      // exception already under way: a destructor must not throw, and what these workers met
      // after that (short memory at worst) would only hide the reason the user is given.
    }
  }
  ChunkSizer(const ChunkSizer&) = delete;
  ChunkSizer& operator=(const ChunkSizer&) = delete;

  // While the workers size, the calling thread reports the ducts sized so far (first - 1 and
  // the chunk's) every tick and stops them when the listener asks for a stop. Anything but a
  // calculation error that a worker met is raised again here, once every worker has stopped.
  std::vector<Sized>& Finish(SolveListener& listener) {
    finished_ = true;
    pool_.Wait(kWaitTick, [&] {
      listener.Sizing(first_ - 1 + done_.load(std::memory_order_relaxed));
      // A tight loss cap can make one duct's search take a good part of a second: a stop is
      // seen between ducts.
      if (listener.StopRequested()) pool_.SkipRest();
    });
    return sized_;
  }

 private:
  platform::WorkerPool& pool_;
  const int first_;
  std::vector<Sized> sized_;
  std::atomic<int> done_{0};
  bool finished_ = false;
};

}  // namespace

platform::Result<DuctRecord> SolveDuct(const DuctRecord& duct, std::int16_t number,
                                       const settings::Settings& s) {
  if (IsConnection(duct)) return duct;
  const auto flow = AsShown(duct.Flow);
  auto sized = calc::Checked([&]() -> platform::Result<DuctRecord> {
    const double Q = flow.value_or(0) / 1000;
    const double H = AsShown(duct.Height).value_or(0) / 1000;
    const auto lossCap = Cap(AsShown(duct.LossPerMetre).value_or(0));
    const auto velocityCap = Cap(AsShown(duct.Velocity).value_or(0));
    if (!lossCap || !velocityCap) return CannotBeSized(duct, number, "overflow in a cap");
    const float Lt = *lossCap;
    const float Vt = *velocityCap;
    if (Q == 0 || H == 0 || Lt == 0 || Vt == 0) {
      platform::Failure zero{kZeroValueMessage, {}, 0, number};
      zero.recordUnnamed = true;  // the window shows the duct in Duct Parameters
      return zero;
    }
    const double eps = duct.Colour == RigidColour ? s.SurfaceRoughness1 : s.SurfaceRoughness2;
    const auto r =
        calc::SizeRectangle(calc::Mode::Capped, Q, H, eps, Lt, Vt, {s.RoundOff, s.FluidTemp});
    // Sizes in whole millimetres; velocity and loss to two decimals, after the roundoff has
    // raised them as it raises a size.
    const auto width = AsResult(r.W * 1000, s.RoundOff, 0);
    const auto height = AsResult(H * 1000, s.RoundOff, 0);
    const auto velocity = AsResult(r.V, s.RoundOff, 2);
    const auto loss = AsResult(r.L, s.RoundOff, 2);
    const auto De = AsResult(r.De * 1000, s.RoundOff, 0);

    // The fields take their shown values in the dialog's box order; from the first that does
    // not read back as a number on, the record keeps what it had, as a stored dialog does.
    const std::optional<double> shown[] = {flow,     width, height, AsShown(duct.Length),
                                           velocity, loss,  De};
    DuctRecord out = duct;
    for (size_t i = 0; i < std::size(kBoxFields); ++i) {
      if (!shown[i]) return out;
      out.*kBoxFields[i] = *shown[i];
    }
    // The coefficient as its 7-digit text keeps it; a NaN or an infinity stays as it is.
    const double coefficient = calc::RoundSingleToDigits(duct.Coefficient, 7);
    if (std::isfinite(coefficient)) out.Coefficient = static_cast<float>(coefficient);
    return out;
  });
  // The checked arithmetic met a negative flow or height, a roundoff of 0 or a cap that drives
  // the design velocity below zero.
  if (!sized) return CannotBeSized(duct, number, sized.error().reason);
  return std::move(*sized);
}

std::string StoppedMessage(const std::string& ductLabel) {
  return "Solution stopped by the user at duct " + ductLabel + ".  Solution incomplete.";
}

platform::Result<void> SolveProject(Project& project, const settings::Settings& s,
                                    SolveListener& listener, unsigned asked) {
  Busy busy(listener);
  const int N = project.DuctCount();  // an int: a 16-bit counter could never pass duct 32,767
  const unsigned workers = WorkerCount(asked);
  // One worker commits each duct as soon as it is sized, so nothing is sized past a fault. More
  // size on their own threads while this one waits for them, keeping the window alive.
  const int chunk = workers == 1 ? 1 : kChunkDucts;
  // One pool for the whole solve; its workers sleep while this thread commits.
  platform::WorkerPool pool(workers == 1 ? 0 : workers);

  auto show = [&](int k) {
    project.ChainOpen = false;  // as whenever the dialog moves to another duct
    listener.ShowDuct(static_cast<std::int16_t>(k));
  };
  auto fail = [&](platform::Failure failure) -> platform::Result<void> {
    project.SolveAborted = true;
    return failure;
  };
  auto stopped = [&](int k) {
    const DuctRecord& duct = project.Ducts[static_cast<size_t>(k)];
    return fail({StoppedMessage(DuctLabel(duct, k)), {}, 0, k});
  };

  // While this thread commits one chunk (and the window shows the ducts it passes), the other
  // workers size the next; the commits stay in duct order and stop at the first failure, or at
  // the first duct a stop left unsized.
  auto start = [&](int first) {
    return first > N ? nullptr
                     : std::make_unique<ChunkSizer>(project, first, std::min(N, first + chunk - 1),
                                                    s, pool);
  };
  std::unique_ptr<ChunkSizer> sizing = start(1);
  for (int first = 1; first <= N; first += chunk) {
    const int last = std::min(N, first + chunk - 1);
    if (listener.StopRequested()) {
      sizing.reset();  // nothing more is sized while the user reads the message
      show(first);
      return stopped(first);
    }
    std::vector<Sized>& sized = sizing->Finish(listener);
    std::unique_ptr<ChunkSizer> next = start(last + 1);
    for (int k = first; k <= last; ++k) {
      show(k);
      auto& result = sized[static_cast<size_t>(k - first)];
      if (!result && IsConnection(project.Ducts[static_cast<size_t>(k)])) continue;
      if (!result || !result->ok()) {
        next.reset();  // nothing is sized past a failure, not even while the user reads it
        return result ? fail(result->error()) : stopped(k);
      }
      project.Ducts[static_cast<size_t>(k)] = std::move(*result).value();
    }
    sizing = std::move(next);
  }
  if (N > 1) show(1);
  return {};
}

platform::Result<void> SolveProject(Project& project, const settings::Settings& s,
                                    unsigned workers) {
  NullSolveListener nobody;
  return SolveProject(project, s, nobody, workers);
}

}  // namespace ventaro::project
