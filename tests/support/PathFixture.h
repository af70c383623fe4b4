// Paths made up for the plot's tests: elements of a kind, length and drop, numbered in order.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "pressure/PathPressure.h"

using namespace ventaro;

struct PathPiece {
  float colour;
  double length;  // [mm]
  double drop;    // [Pa]
};

inline pressure::PathState MakePath(std::initializer_list<PathPiece> pieces) {
  pressure::PathState path;
  for (const PathPiece& piece : pieces) {
    pressure::PathElement element;
    element.Position = static_cast<std::int16_t>(path.PathElements.size());
    element.Colour = piece.colour;
    element.Length = piece.length;
    element.PressureDrop = piece.drop;
    path.PathElements.push_back(element);
  }
  return path;
}
