// Sound and screen that record what the program asked of them, for tests that check
// the program's side of a port without a desktop. None of them needs Qt.
#pragma once

#include <string>
#include <vector>

#include "platform/Screen.h"
#include "platform/Sound.h"

using namespace ventaro;

class FakeSound : public platform::Sound {
 public:
  std::vector<std::string> played;  // every path asked for, in order
  int beeps = 0;

  void PlayFileAsync(const std::string& path) override { played.push_back(path); }
  void Beep() override { ++beeps; }
};

// A screen at 96 DPI, 15 twips a pixel: 1920 x 1080 pixels unless told otherwise.
class FakeScreen : public platform::Screen {
 public:
  static constexpr double kTwipsPerPixel = 15;
  explicit FakeScreen(int widthPixels = 1920, int heightPixels = 1080)
      : widthPixels_(widthPixels), heightPixels_(heightPixels) {}

  std::vector<bool> busyCalls;  // each SetBusyPointer argument, in order

  double WidthTwips() const override { return widthPixels_ * kTwipsPerPixel; }
  double HeightTwips() const override { return heightPixels_ * kTwipsPerPixel; }
  double TwipsPerPixelX() const override { return kTwipsPerPixel; }
  double TwipsPerPixelY() const override { return kTwipsPerPixel; }
  void SetBusyPointer(bool busy) override { busyCalls.push_back(busy); }
  bool Busy() const { return !busyCalls.empty() && busyCalls.back(); }

 private:
  int widthPixels_;
  int heightPixels_;
};
