// The largest project there can be, 32,767 records of office-building ducts, for the benchmarks
// that solve, draw or save it. The same fixed seed gives the same project every run.
#pragma once

#include <cmath>
#include <random>

#include "project/ProjectModel.h"

using namespace ventaro;

namespace bench {

// Ducts of office-building sizes: flows 50 to 2000 L/s, heights 150 to 500 mm, velocity caps
// 3 to 8 m/s and loss caps 0.5 to 1.5 Pa/m, every third duct flexible and every tenth record a
// connection.
inline project::Project LargeProject() {
  using namespace ventaro::project;
  std::mt19937 random(2026);
  auto pick = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  project::Project project;
  for (int k = 1; k <= project::kMaxDucts; ++k) {
    const float colour = k % 10 == 0
                             ? project::ConnectionColour
                             : (k % 3 == 0 ? project::FlexibleColour : project::RigidColour);
    (void)project.AppendDuct(colour, pick(0, 1), pick(0, 1), pick(0, 1), pick(0, 1));
    project::DuctRecord& d = project.Ducts.back();
    d.Length = std::round(pick(500, 12000));
    if (colour == project::ConnectionColour) {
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

// Rigid ducts of office flows, heights and lengths whose caps make each duct's search long:
// a loss cap of 0.1 Pa/m under a velocity cap of 999 m/s. The first `count` ducts of the
// largest project.
inline project::Project SlowProject(int count = project::kMaxDucts) {
  using namespace ventaro::project;
  std::mt19937 random(2026);
  auto pick = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  project::Project project;
  for (int k = 1; k <= count; ++k) {
    (void)project.AppendDuct(project::RigidColour, pick(0, 1), pick(0, 1), pick(0, 1), pick(0, 1));
    project::DuctRecord& d = project.Ducts.back();
    d.Length = std::round(pick(500, 12000));
    // From 100 L/s: under so tight a cap the smallest flows in the tallest ducts cannot be
    // sized at all, and the solution would stop there.
    d.Flow = std::round(pick(100, 2000));
    d.Height = 150 + 25 * std::floor(pick(0, 15));
    d.Velocity = 999;
    d.LossPerMetre = 0.1;
  }
  return project;
}

}  // namespace bench
