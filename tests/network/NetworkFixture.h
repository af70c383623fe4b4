// Networks drawn on the grid for the network's tests: records placed by grid points, as the
// grid editor stores them (fractions of the picture).
#pragma once

#include <cstdint>

#include "network/Topology.h"
#include "project/ProjectModel.h"

using namespace ventaro;

inline std::int16_t Draw(project::Project& project, float colour, network::GridPoint from,
                         network::GridPoint to) {
  (void)project.AppendDuct(colour, from.column / 40.0, from.row / 30.0, to.column / 40.0,
                           to.row / 30.0);
  return project.DuctCount();
}

inline project::DuctRecord& Record(project::Project& project, std::int16_t duct) {
  return project.Ducts[static_cast<std::size_t>(duct)];
}

// The grid walked row by row, turning at the edges: point k of the 1,271 points, neighbours
// one grid step apart.
inline network::GridPoint SnakePoint(int k) {
  const int column = k / 31;
  const int row = column % 2 == 0 ? k % 31 : 30 - k % 31;
  return {column, row};
}
