// A printer handed out by a test's print dialog that draws on a printer the test keeps, so the
// test can read what was printed once the printout has let its printer go.
#pragma once

#include <string>
#include <vector>

#include "platform/Printer.h"

using namespace ventaro;

class LentPrinter final : public platform::Printer {
 public:
  explicit LentPrinter(platform::Printer& to) : to_(to) {}

  double WidthTwips() const override { return to_.WidthTwips(); }
  double HeightTwips() const override { return to_.HeightTwips(); }
  void Clear(platform::Colour background) override { to_.Clear(background); }
  void Line(double x1, double y1, double x2, double y2, platform::Colour colour) override {
    to_.Line(x1, y1, x2, y2, colour);
  }
  void Rectangle(double x1, double y1, double x2, double y2, platform::Colour colour) override {
    to_.Rectangle(x1, y1, x2, y2, colour);
  }
  void SetPenWidth(int pixels) override { to_.SetPenWidth(pixels); }
  void SetLineStyle(platform::LineStyle style) override { to_.SetLineStyle(style); }
  void SetTextPosition(double x, double y) override { to_.SetTextPosition(x, y); }
  void PrintText(const std::string& text, const platform::Font& font,
                 platform::Colour colour) override {
    to_.PrintText(text, font, colour);
  }
  void Refresh() override { to_.Refresh(); }
  void Keep() override { to_.Keep(); }
  bool RestoreKept() override { return to_.RestoreKept(); }

  void SetOrientation(platform::Orientation orientation) override {
    to_.SetOrientation(orientation);
  }
  platform::PageSize SizeTurned(platform::Orientation orientation) const override {
    return to_.SizeTurned(orientation);
  }
  void SetColourMode(bool colour) override { to_.SetColourMode(colour); }
  void SetDocumentName(const std::string& name) override { to_.SetDocumentName(name); }
  void SetTabStops(std::vector<double> stops) override { to_.SetTabStops(std::move(stops)); }
  void NewPage() override { to_.NewPage(); }
  platform::Result<void> EndDoc() override { return to_.EndDoc(); }
  void MonitorSending(platform::PrintMonitor* monitor) override { to_.MonitorSending(monitor); }

 private:
  platform::Printer& to_;
};
