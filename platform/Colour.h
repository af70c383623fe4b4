// Colours as the program holds them, and the named colours more than one part of it uses.
#pragma once

#include <cstdint>

namespace ventaro::platform {

// A 24-bit colour laid out as 0x00BBGGRR (red in the low byte).
using Colour = std::uint32_t;

constexpr Colour Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return red | (green << 8) | (blue << 16);
}

inline constexpr Colour kWhite = Rgb(255, 255, 255);
inline constexpr Colour kGreen = Rgb(0, 255, 0);
inline constexpr Colour kDarkGreen = Rgb(0, 128, 0);
inline constexpr Colour kYellow = Rgb(255, 255, 0);
inline constexpr Colour kOrange = Rgb(255, 174, 0);
inline constexpr Colour kRed = Rgb(255, 0, 0);

}  // namespace ventaro::platform
