#include "project/Solve.h"

#include <cmath>
#include <limits>

#include "calc/CalcError.h"
#include "calc/Sizing.h"
#include "shell/platform/NumberText.h"

namespace solver {
namespace {

class BusyPointer {
 public:
  explicit BusyPointer(platform::Screen* screen) : screen_(screen) {
    if (screen_) screen_->SetBusyPointer(true);
  }
  ~BusyPointer() {
    if (screen_) screen_->SetBusyPointer(false);
  }

 private:
  platform::Screen* screen_;
};

double BoxNumber(const ParameterBoxes& boxes, int box) {
  return numtext::Parse(boxes.Text(box)).value_or(0);
}

float BoxSingle(const ParameterBoxes& boxes, int box) {
  const double value = BoxNumber(boxes, box);
  if (std::fabs(value) > std::numeric_limits<float>::max()) throw CalcError("overflow in a cap");
  return static_cast<float>(value);
}

}  // namespace

void WriteDuctResults(ParameterBoxes& boxes, std::int16_t roundOff, double width, double height,
                      double velocity, double loss, double De) {
  using sizing::RoundOffSize;
  boxes.SetText(2, numtext::Pattern(RoundOffSize(width, roundOff), 0));
  boxes.SetText(3, numtext::Pattern(RoundOffSize(height, roundOff), 0));
  boxes.SetText(5, numtext::Pattern(RoundOffSize(velocity, roundOff), 2));
  boxes.SetText(6, numtext::Pattern(RoundOffSize(loss, roundOff), 2));
  boxes.SetText(7, numtext::Pattern(RoundOffSize(De, roundOff), 0));
}

SolveOutcome SolveProject(const SolveEnv& env) {
  Project& project = env.project;
  ParameterBoxes& boxes = env.boxes;
  const Settings& s = env.settings;
  BusyPointer busy(env.screen);
  const std::int16_t N = project.DuctCount;

  auto fail = [&](int k, const std::string& message) {
    env.dialogs.MessageBox(message, "Error", platform::Buttons::Ok, platform::Icon::Critical);
    project.SolveAborted = true;
    if (env.redrawGrid) env.redrawGrid();
    return SolveOutcome{false, static_cast<std::int16_t>(k), message};
  };

  // An int counter: a 16-bit one could never pass the last of 32,767 ducts.
  for (int k = 1; k <= N; ++k) {
    boxes.SetScrollValue(k);
    ScrollChanged(project, boxes, k, env.highlight);
    boxes.Repaint();
    const DuctRecord& duct = project.Ducts[static_cast<size_t>(k)];
    if (IsConnection(duct)) continue;
    try {
      const double Q = BoxNumber(boxes, 1) / 1000;
      const double H = BoxNumber(boxes, 3) / 1000;
      const float Lt = BoxSingle(boxes, 6);
      const float Vt = BoxSingle(boxes, 5);
      if (Q == 0 || H == 0 || Lt == 0 || Vt == 0) return fail(k, kZeroValueMessage);
      const double eps = duct.Colour == RigidColour ? s.SurfaceRoughness1 : s.SurfaceRoughness2;
      const auto r =
          sizing::SizeRectangle(sizing::Mode::Capped, Q, H, eps, Lt, Vt, {s.RoundOff, s.FluidTemp});
      WriteDuctResults(boxes, s.RoundOff, r.W * 1000, H * 1000, r.V, r.L, r.De * 1000);
    } catch (const CalcError& error) {
      // A negative flow or height, a roundoff of 0 or a cap that drives the design velocity
      // below zero: the duct cannot be sized, and the solution stops there like a zero value.
      return fail(k, "Duct " + TypeLetter(duct) + std::to_string(k) + " cannot be sized (" +
                         error.what() + ").  Solution incomplete.");
    }
    StoreDuctParameters(project, boxes, static_cast<std::int16_t>(k));
  }
  if (boxes.ScrollValue() != 1) {
    boxes.SetScrollValue(1);
    ScrollChanged(project, boxes, 1, env.highlight);
  }
  return {};
}

}  // namespace solver
