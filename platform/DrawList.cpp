#include "platform/DrawList.h"

#include <utility>

namespace ventaro::platform {

void DrawList::SetSize(double widthTwips, double heightTwips) {
  if (widthTwips != width_ || heightTwips != height_) kept_ = false;
  width_ = widthTwips;
  height_ = heightTwips;
}

void DrawList::Clear(Colour background) {
  kept_ = false;
  commands_.emplace_back(DrawClear{background});
}

void DrawList::Keep() {
  if (!keeps) return;
  commands_.emplace_back(DrawKeep{});
  kept_ = true;
}

bool DrawList::RestoreKept() {
  if (!keeps || !kept_) return false;
  commands_.emplace_back(DrawRestoreKept{});
  return true;
}

void DrawList::SetOrientation(Orientation orientation) {
  if (orientation != orientation_) SetSize(height_, width_);
  orientation_ = orientation;
  commands_.emplace_back(DrawOrientation{orientation});
}

PageSize DrawList::SizeTurned(Orientation orientation) const {
  if (orientation == orientation_) return {width_, height_};
  return {height_, width_};
}

}  // namespace ventaro::platform
