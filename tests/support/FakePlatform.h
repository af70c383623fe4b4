// Sound, screen and canvas that record what the program asked of them, for tests that check
// the program's side of a port without a desktop. None of them needs Qt.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "shell/platform/Canvas.h"
#include "shell/platform/Screen.h"
#include "shell/platform/Sound.h"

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

// Records each drawing call as one line of text, numbers as written and colours as #RRGGBB:
//   Clear #FFFFFF
//   Line 0 0 1440 720 #FF0000
//   Rectangle 10 10 20 20 #000000
//   PenWidth 2
//   LineStyle Dashed
//   TextPosition 100 200
//   Text 100 200 "Sans Serif" 8.25 bold #000000 "450 x 250"
//   Refresh
// Text records where it was printed; the text position then moves down by the font's height,
// taken as its point size in twips (20 twips a point), as the real canvas moves by a line.
class RecordingCanvas : public platform::Canvas {
 public:
  explicit RecordingCanvas(double widthTwips = 9000, double heightTwips = 6000)
      : width_(widthTwips), height_(heightTwips) {}

  std::vector<std::string> calls;
  double textX = 0, textY = 0;

  double WidthTwips() const override { return width_; }
  double HeightTwips() const override { return height_; }
  // The picture resized by its window, as a window's logic sizing it to the screen does.
  void SetSize(double widthTwips, double heightTwips) {
    if (widthTwips != width_ || heightTwips != height_) kept_ = false;
    width_ = widthTwips;
    height_ = heightTwips;
  }
  // Set, the canvas keeps what it shows as the screen's picture does: "Keep" and
  // "RestoreKept" are recorded, and RestoreKept holds while nothing cleared or resized it.
  bool keeps = false;
  void Keep() override {
    if (!keeps) return;
    calls.push_back("Keep");
    kept_ = true;
  }
  bool RestoreKept() override {
    if (!keeps || !kept_) return false;
    calls.push_back("RestoreKept");
    return true;
  }
  void Clear(platform::Colour background) override {
    textX = textY = 0;
    kept_ = false;
    calls.push_back("Clear " + Hex(background));
  }
  void Line(double x1, double y1, double x2, double y2, platform::Colour colour) override {
    calls.push_back("Line " + Numbers({x1, y1, x2, y2}) + " " + Hex(colour));
  }
  void Rectangle(double x1, double y1, double x2, double y2, platform::Colour colour) override {
    calls.push_back("Rectangle " + Numbers({x1, y1, x2, y2}) + " " + Hex(colour));
  }
  void SetPenWidth(int pixels) override { calls.push_back("PenWidth " + std::to_string(pixels)); }
  void SetLineStyle(platform::LineStyle style) override {
    calls.push_back(style == platform::LineStyle::Dashed ? "LineStyle Dashed" : "LineStyle Solid");
  }
  void SetTextPosition(double x, double y) override {
    textX = x;
    textY = y;
    calls.push_back("TextPosition " + Numbers({x, y}));
  }
  void PrintText(const std::string& text, const platform::Font& font,
                 platform::Colour colour) override {
    calls.push_back("Text " + Numbers({textX, textY}) + " \"" + font.name + "\" " +
                    Numbers({font.points}) + (font.bold ? " bold " : " regular ") + Hex(colour) +
                    " \"" + text + "\"");
    textY += font.points * 20;
  }
  void Refresh() override { calls.push_back("Refresh"); }

  // The recorded calls whose line starts with prefix, e.g. "Text".
  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& call : calls)
      if (call.rfind(prefix, 0) == 0) found.push_back(call);
    return found;
  }

 private:
  static std::string Numbers(std::initializer_list<double> values) {
    std::ostringstream out;
    out.precision(10);
    const char* gap = "";
    for (double value : values) {
      out << gap << value;
      gap = " ";
    }
    return out.str();
  }
  static std::string Hex(platform::Colour colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return text;
  }

  double width_, height_;
  bool kept_ = false;
};
