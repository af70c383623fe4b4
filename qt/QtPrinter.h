// The printer port on QPrinter and QPainter. A document is kept as it is drawn and sent to the
// printer at EndDoc, one job per document; so a page's orientation may still change after it
// has been begun, and a printout that stops half-way sends nothing.
//
// Units: twips from the top-left corner of the printable area (the printer's paint rect,
// full page off), converted with the printer's resolution. A pen width is in "printer pixels"
// of 1/300 inch whatever the resolution: at 600 or 1200 dpi a device pixel is too thin for
// the drawing's 1, 3 and 5 to read on paper.
//
// Output to a file (the print dialog's PDF printer, the command-line tool) is written safely:
// a hidden temporary beside the chosen file, renamed over it once painting has succeeded. The
// printouts print their copies as documents of their own; to a file each EndDoc writes the
// file again with every document so far, so the copies follow one another as pages of one PDF
// and none overwrites the one before. Memory running short while the document is written ends
// EndDoc with a failure saying "not enough memory"; the file then keeps what it had. The
// output carries the document's name as its title and the program with its version as its
// creator.
#pragma once

#include <QPageLayout>
#include <string>
#include <utility>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Printer.h"

class QPainter;
class QPrinter;

namespace ventaro::qt {

class QtPrinter final : public platform::Printer {
 public:
  // One printer per print command: the documents written to a file accumulate in it.
  explicit QtPrinter(QPrinter& printer);
  ~QtPrinter() override;

  double WidthTwips() const override;
  double HeightTwips() const override;
  void Clear(platform::Colour background) override;
  void Line(double x1, double y1, double x2, double y2, platform::Colour colour) override;
  void Rectangle(double x1, double y1, double x2, double y2, platform::Colour colour) override;
  void SetPenWidth(int pixels) override;
  void SetLineStyle(platform::LineStyle style) override;
  void SetTextPosition(double x, double y) override;
  void PrintText(const std::string& text, const platform::Font& font,
                 platform::Colour colour) override;
  void Refresh() override {}

  void SetOrientation(platform::Orientation orientation) override;
  platform::PageSize SizeTurned(platform::Orientation orientation) const override;
  void SetColourMode(bool colour) override;
  void SetDocumentName(const std::string& name) override { name_ = name; }
  void SetTabStops(std::vector<double> stops) override;
  void NewPage() override;
  platform::Result<void> EndDoc() override;
  void MonitorSending(platform::PrintMonitor* monitor) override { monitor_ = monitor; }

  // What a pen width of one printer pixel is, in inches.
  static constexpr double kPrinterPixelInches = 1.0 / 300;

 private:
  // A page as drawn: its orientation when it is sent, and the list of what was drawn on it.
  struct Page {
    QPageLayout::Orientation orientation;
    platform::DrawList list;
  };
  struct Document {
    bool colour = true;
    std::vector<Page> pages;
  };

  class ShapedTexts;

  QRectF PaintRectTwips(QPageLayout::Orientation orientation) const;
  bool Play(const std::vector<Document>& documents);
  struct PlayState;
  void PlayPage(QPainter& painter, const Page& page, PlayState& state, ShapedTexts& shaped);
  // A new document's first page, which draws with the pen the last one left.
  void StartDocument(QPageLayout::Orientation orientation);

  QPrinter& printer_;
  platform::PrintMonitor* monitor_ = nullptr;
  Document document_;
  std::vector<Document> written_;  // the documents already in the output file
  int penWidth_ = 1;
  platform::LineStyle style_ = platform::LineStyle::Solid;
  std::string name_;  // empty: the printer's own
};

}  // namespace ventaro::qt
