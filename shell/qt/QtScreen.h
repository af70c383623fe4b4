// The screen port on Qt: the primary screen's size and logical DPI, and the busy pointer.
#pragma once

#include "shell/platform/Screen.h"

namespace qtshell {

class QtScreen final : public platform::Screen {
 public:
  QtScreen() = default;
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
  bool busy_ = false;
};

}  // namespace qtshell
