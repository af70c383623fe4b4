// Drawing kept as values: every call made on a canvas or a printer, in the order made, each a
// plain command with its figures as they were given (twips, colours, pen widths in pixels).
// The screen lists what it is asked to draw and has the list drawn when it is looked at; the
// printer keeps a document as lists of pages until it is sent; tests read what was drawn.
//
// As a canvas the list has the size it is given (SetSize follows a resized window; a turn of
// the page on its side swaps the two). It keeps a picture only when told (keeps): then
// RestoreKept holds, and is listed, from a Keep until the list is cleared or resized, as on
// the screen; otherwise, like paper, it keeps nothing. EndDoc lists its end and succeeds.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "platform/Printer.h"

namespace ventaro::platform {

struct DrawClear {
  Colour background;
};
struct DrawLine {
  double x1, y1, x2, y2;
  Colour colour;
};
struct DrawRectangle {  // an outline
  double x1, y1, x2, y2;
  Colour colour;
};
struct DrawPenWidth {
  int pixels;
};
struct DrawLineStyle {
  LineStyle style;
};
struct DrawTextPosition {
  double x, y;
};
struct DrawText {  // at the text position, which then moves below it
  std::string text;
  Font font;
  Colour colour;
};
struct DrawRefresh {};
struct DrawKeep {};
struct DrawRestoreKept {};
struct DrawOrientation {
  Orientation orientation;
};
struct DrawColourMode {
  bool colour;
};
struct DrawTabStops {
  std::vector<double> stops;
};
struct DrawNewPage {};
struct DrawEndDoc {};

using DrawCommand =
    std::variant<DrawClear, DrawLine, DrawRectangle, DrawPenWidth, DrawLineStyle, DrawTextPosition,
                 DrawText, DrawRefresh, DrawKeep, DrawRestoreKept, DrawOrientation, DrawColourMode,
                 DrawTabStops, DrawNewPage, DrawEndDoc>;

class DrawList : public Printer {
 public:
  DrawList() = default;
  DrawList(double widthTwips, double heightTwips) : width_(widthTwips), height_(heightTwips) {}

  const std::vector<DrawCommand>& Commands() const { return commands_; }
  bool Empty() const { return commands_.empty(); }
  std::size_t Size() const { return commands_.size(); }
  // Lets the commands go, as once they have been drawn; the size and what is kept stay.
  void Forget() { commands_.clear(); }

  // The picture resized by its window.
  void SetSize(double widthTwips, double heightTwips);
  // Set, the list keeps a picture as the screen does (see above).
  bool keeps = false;

  double WidthTwips() const override { return width_; }
  double HeightTwips() const override { return height_; }
  void Clear(Colour background) override;
  void Line(double x1, double y1, double x2, double y2, Colour colour) override {
    commands_.emplace_back(DrawLine{x1, y1, x2, y2, colour});
  }
  void Rectangle(double x1, double y1, double x2, double y2, Colour colour) override {
    commands_.emplace_back(DrawRectangle{x1, y1, x2, y2, colour});
  }
  void SetPenWidth(int pixels) override { commands_.emplace_back(DrawPenWidth{pixels}); }
  void SetLineStyle(LineStyle style) override { commands_.emplace_back(DrawLineStyle{style}); }
  void SetTextPosition(double x, double y) override {
    commands_.emplace_back(DrawTextPosition{x, y});
  }
  void PrintText(const std::string& text, const Font& font, Colour colour) override {
    commands_.emplace_back(DrawText{text, font, colour});
  }
  void Refresh() override { commands_.emplace_back(DrawRefresh{}); }
  void Keep() override;
  bool RestoreKept() override;

  void SetOrientation(Orientation orientation) override;
  PageSize SizeTurned(Orientation orientation) const override;
  void SetColourMode(bool colour) override { commands_.emplace_back(DrawColourMode{colour}); }
  void SetTabStops(std::vector<double> stops) override {
    commands_.emplace_back(DrawTabStops{std::move(stops)});
  }
  void NewPage() override { commands_.emplace_back(DrawNewPage{}); }
  Result<void> EndDoc() override {
    commands_.emplace_back(DrawEndDoc{});
    return {};
  }

 private:
  std::vector<DrawCommand> commands_;
  double width_ = 0, height_ = 0;
  Orientation orientation_ = Orientation::Portrait;
  bool kept_ = false;
};

}  // namespace ventaro::platform
