// Every printed page as a page of a document: at its foot, in Arial 8 pt black, the project's
// file name on the left, the date printed in the middle and "Page n of m" on the right, n and
// m counted within the document (one copy) it belongs to. A printout gets it by drawing through
// a FooterPrinter over the printer it was handed. That printer reports the page below as it is:
// the footer prints into the page layout's footer band (PageLayout::FooterBand), which the
// layout has already kept out of every printout's content. It keeps the pages of a document as
// they are drawn and, at EndDoc, passes each on with its footer, then ends the document below.
// It names the output after the file.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/DrawList.h"
#include "platform/Printer.h"
#include "report/PageLayout.h"

namespace ventaro::report {

inline constexpr const char* kUntitled = "Untitled";
inline const platform::Font kFooterFont{"Arial", 8, false};

// What the footer says of the document printed.
struct PrintedDocument {
  std::string fileName;                    // the project's file name; empty: kUntitled
  const platform::Clock* clock = nullptr;  // the date printed; none: the system's
};

// "Office.vpj — Ventaro": what the output is called.
std::string DocumentName(const PrintedDocument& document);
// The date as the footer shows it, year first: "2027-01-04".
std::string PrintedDate(const platform::LocalTime& time);
// "Page 2 of 3".
std::string PageOf(int page, int pages);

class FooterPrinter final : public platform::Printer {
 public:
  FooterPrinter(platform::Printer& to, PrintedDocument document);

  double WidthTwips() const override { return Size().width; }
  double HeightTwips() const override { return Size().height; }
  void Clear(platform::Colour background) override { Page().Clear(background); }
  void Line(double x1, double y1, double x2, double y2, platform::Colour colour) override {
    Page().Line(x1, y1, x2, y2, colour);
  }
  void Rectangle(double x1, double y1, double x2, double y2, platform::Colour colour) override {
    Page().Rectangle(x1, y1, x2, y2, colour);
  }
  void SetPenWidth(int pixels) override { Page().SetPenWidth(pixels); }
  void SetLineStyle(platform::LineStyle style) override { Page().SetLineStyle(style); }
  void SetTextPosition(double x, double y) override { Page().SetTextPosition(x, y); }
  void PrintText(const std::string& text, const platform::Font& font,
                 platform::Colour colour) override {
    Page().PrintText(text, font, colour);
  }
  void Refresh() override {}

  void SetOrientation(platform::Orientation orientation) override;
  platform::PageSize SizeTurned(platform::Orientation orientation) const override;
  void SetColourMode(bool colour) override { Page().SetColourMode(colour); }
  void SetDocumentName(const std::string& name) override { to_.SetDocumentName(name); }
  void SetTabStops(std::vector<double> stops) override { Page().SetTabStops(std::move(stops)); }
  void NewPage() override { pages_.emplace_back(); }
  platform::Result<void> EndDoc() override;
  void MonitorSending(platform::PrintMonitor* monitor) override { to_.MonitorSending(monitor); }

 private:
  platform::DrawList& Page() { return pages_.back(); }
  platform::PageSize Size() const;
  void StampFooter(int page, int pages, const std::string& date);

  platform::Printer& to_;
  PrintedDocument document_;
  // The orientation last set; none: the printer's page as it stood.
  std::optional<platform::Orientation> orientation_;
  std::vector<platform::DrawList> pages_;  // the document so far, its last page being drawn
};

}  // namespace ventaro::report
