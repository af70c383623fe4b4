// A screen at whatever twips a pixel the test asks for.
#pragma once

#include "platform/Screen.h"

class ScaledScreen final : public ventaro::platform::Screen {
 public:
  explicit ScaledScreen(double twipsPerPixel) : twips_(twipsPerPixel) {}
  double WidthTwips() const override { return 800 * twips_; }
  double HeightTwips() const override { return 800 * twips_; }
  double TwipsPerPixelX() const override { return twips_; }
  double TwipsPerPixelY() const override { return twips_; }
  void SetBusyPointer(bool) override {}

 private:
  double twips_;
};
