// A printer that records what the printouts asked of it, for tests that check pages without
// a printer. The drawing calls are written as RecordingCanvas writes them; the page set-up
// and the page and document ends add their own lines:
//   ColourMode colour
//   Orientation Landscape
//   TabStops 3600
//   NewPage
//   EndDoc
// The page is US Letter less a quarter inch all round: 11520 x 15120 twips upright, the two
// swapped on its side. It starts upright, as a printer does.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "shell/platform/Printer.h"
#include "support/FakePlatform.h"

class RecordingPrinter : public platform::Printer {
 public:
  static constexpr double kShortSide = 11520;
  static constexpr double kLongSide = 15120;
  using Calls = std::vector<std::string>;

  RecordingCanvas page{kShortSide, kLongSide};
  Calls& calls = page.calls;  // every call, in order
  // The failures EndDoc gives, by the number of the document it ends (from 1); the rest end
  // well. A failed document is recorded like the others.
  std::map<int, platform::Failure> endDocFailures;

  RecordingPrinter() = default;
  RecordingPrinter(const RecordingPrinter&) = delete;
  RecordingPrinter& operator=(const RecordingPrinter&) = delete;

  double WidthTwips() const override { return page.WidthTwips(); }
  double HeightTwips() const override { return page.HeightTwips(); }
  void Clear(platform::Colour background) override { page.Clear(background); }
  void Line(double x1, double y1, double x2, double y2, platform::Colour colour) override {
    page.Line(x1, y1, x2, y2, colour);
  }
  void Rectangle(double x1, double y1, double x2, double y2, platform::Colour colour) override {
    page.Rectangle(x1, y1, x2, y2, colour);
  }
  void SetPenWidth(int pixels) override { page.SetPenWidth(pixels); }
  void SetLineStyle(platform::LineStyle style) override { page.SetLineStyle(style); }
  void SetTextPosition(double x, double y) override { page.SetTextPosition(x, y); }
  void PrintText(const std::string& text, const platform::Font& font,
                 platform::Colour colour) override {
    page.PrintText(text, font, colour);
  }
  void Refresh() override { page.Refresh(); }

  void SetOrientation(platform::Orientation orientation) override {
    const bool landscape = orientation == platform::Orientation::Landscape;
    if (landscape)
      page.SetSize(kLongSide, kShortSide);
    else
      page.SetSize(kShortSide, kLongSide);
    calls.push_back(landscape ? "Orientation Landscape" : "Orientation Portrait");
  }
  void SetColourMode(bool colour) override {
    calls.push_back(colour ? "ColourMode colour" : "ColourMode mono");
  }
  void SetTabStops(std::vector<double> stops) override {
    std::ostringstream out;
    out.precision(10);
    out << "TabStops";
    for (double stop : stops) out << " " << stop;
    calls.push_back(out.str());
  }
  void NewPage() override { calls.push_back("NewPage"); }
  platform::Result<void> EndDoc() override {
    calls.push_back("EndDoc");
    ++ended_;
    if (const auto failure = endDocFailures.find(ended_); failure != endDocFailures.end())
      return failure->second;
    return {};
  }

  // The calls of each document, its EndDoc the last; calls after the last EndDoc are left out.
  std::vector<Calls> Documents() const {
    std::vector<Calls> documents;
    Calls current;
    for (const auto& call : calls) {
      current.push_back(call);
      if (call == "EndDoc") {
        documents.push_back(current);
        current.clear();
      }
    }
    return documents;
  }

  // The calls of each page of a document, split at its NewPage calls (which are left out).
  static std::vector<Calls> Pages(const Calls& document) {
    std::vector<Calls> pages(1);
    for (const auto& call : document) {
      if (call == "NewPage")
        pages.emplace_back();
      else
        pages.back().push_back(call);
    }
    return pages;
  }

  // The texts printed in calls, without their positions and fonts.
  static Calls Texts(const Calls& of) {
    Calls texts;
    for (const auto& call : of) {
      if (call.rfind("Text ", 0) != 0) continue;
      const auto open = call.find(" \"", call.find('"', call.find('"') + 1) + 1);
      texts.push_back(call.substr(open + 2, call.size() - open - 3));
    }
    return texts;
  }

 private:
  int ended_ = 0;
};
