// The screen port on Qt: the primary screen's size and logical DPI, and the busy pointer.
#pragma once

#include "platform/Screen.h"

namespace ventaro::qt {

class QtScreen final : public platform::Screen {
 public:
  // The whole screen, or the work area that the desktop's panels leave to windows.
  enum class Area { Whole, Available };
  explicit QtScreen(Area area = Area::Whole) : area_(area) {}
  ~QtScreen() override;
  QtScreen(const QtScreen&) = delete;
  QtScreen& operator=(const QtScreen&) = delete;

  double WidthTwips() const override;
  double HeightTwips() const override;
  double TwipsPerPixelX() const override;
  double TwipsPerPixelY() const override;
  // Pushes the wait cursor once and pops it once: a second "not busy" must not take away a
  // cursor some other window set.
  void SetBusyPointer(bool busy) override;

 private:
  Area area_;
  bool busy_ = false;
};

}  // namespace ventaro::qt
