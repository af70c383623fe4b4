#include "report/PageFooter.h"

#include <cmath>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/NumberText.h"
#include "pressure/PressurePlot.h"
#include "project/NetworkDrawing.h"

namespace ventaro::report {

using pressure::LabelExtent;

namespace {

// Between the file name and the date, when a long name has to give way.
constexpr double kFooterGap = 240;  // [twips]
constexpr const char* kCut = "...";

std::string TwoDigits(int value) {
  return (value < 10 ? "0" : "") + platform::Pattern(value, 0, platform::Where::File);
}

std::string FileNameOf(const PrintedDocument& document) {
  return document.fileName.empty() ? kUntitled : document.fileName;
}

double WidthOf(const std::string& text) {
  return LabelExtent(text, kFooterFont).width;
}

// Drops the last character, of however many bytes: up to and with the byte that starts it.
void DropLastCharacter(std::string& text) {
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((byte & 0xC0) != 0x80) return;
  }
}

// The name as it fits in width, cut short at a whole character with kCut when it does not.
std::string Fitted(std::string name, double width) {
  if (WidthOf(name) <= width) return name;
  while (!name.empty()) {
    DropLastCharacter(name);
    if (WidthOf(name + kCut) <= width) return name + kCut;
  }
  return WidthOf(kCut) <= width ? kCut : "";
}

// Draws what was drawn on a page, in order, on the printer below.
void Play(const platform::DrawList& page, platform::Printer& to) {
  for (const platform::DrawCommand& command : page.Commands()) {
    std::visit(
        [&to](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, platform::DrawClear>) {
            to.Clear(c.background);
          } else if constexpr (std::is_same_v<T, platform::DrawLine>) {
            to.Line(c.x1, c.y1, c.x2, c.y2, c.colour);
          } else if constexpr (std::is_same_v<T, platform::DrawRectangle>) {
            to.Rectangle(c.x1, c.y1, c.x2, c.y2, c.colour);
          } else if constexpr (std::is_same_v<T, platform::DrawPenWidth>) {
            to.SetPenWidth(c.pixels);
          } else if constexpr (std::is_same_v<T, platform::DrawLineStyle>) {
            to.SetLineStyle(c.style);
          } else if constexpr (std::is_same_v<T, platform::DrawTextPosition>) {
            to.SetTextPosition(c.x, c.y);
          } else if constexpr (std::is_same_v<T, platform::DrawText>) {
            to.PrintText(c.text, c.font, c.colour);
          } else if constexpr (std::is_same_v<T, platform::DrawOrientation>) {
            to.SetOrientation(c.orientation);
          } else if constexpr (std::is_same_v<T, platform::DrawColourMode>) {
            to.SetColourMode(c.colour);
          } else if constexpr (std::is_same_v<T, platform::DrawTabStops>) {
            to.SetTabStops(c.stops);
          }
          // Nothing else is kept on a page: refreshes and kept pictures are the screen's, and
          // the page and document ends are this printer's own.
        },
        command);
  }
}

}  // namespace

std::string DocumentName(const PrintedDocument& document) {
  return FileNameOf(document) + " \u2014 Ventaro";
}

std::string PrintedDate(const platform::LocalTime& time) {
  return platform::Pattern(time.year, 0, platform::Where::File) + "-" + TwoDigits(time.month) +
         "-" + TwoDigits(time.day);
}

std::string PageOf(int page, int pages) {
  return "Page " + platform::Pattern(page, 0, platform::Where::File) + " of " +
         platform::Pattern(pages, 0, platform::Where::File);
}

FooterPrinter::FooterPrinter(platform::Printer& to, PrintedDocument document)
    : to_(to), document_(std::move(document)) {
  pages_.emplace_back();
  to_.SetDocumentName(DocumentName(document_));
}

// The page as the printout has turned it, though the page below is turned only as the page is
// passed on.
platform::PageSize FooterPrinter::Size() const {
  return orientation_ ? to_.SizeTurned(*orientation_)
                      : platform::PageSize{to_.WidthTwips(), to_.HeightTwips()};
}

platform::PageSize FooterPrinter::SizeTurned(platform::Orientation orientation) const {
  return to_.SizeTurned(orientation);
}

void FooterPrinter::SetOrientation(platform::Orientation orientation) {
  orientation_ = orientation;
  Page().SetOrientation(orientation);
}

void FooterPrinter::StampFooter(int page, int pages, const std::string& date) {
  // The band of the page below, as the page just passed on has set it up; the line sits on the
  // band's foot.
  const PageArea band = PageLayout({to_.WidthTwips(), to_.HeightTwips()}).FooterBand();
  const double top = band.Bottom() - LabelExtent("", kFooterFont).height;
  const std::string number = PageOf(page, pages);
  const double dateLeft = std::round((band.width - WidthOf(date)) / 2);
  const auto print = [&](double x, const std::string& text) {
    if (text.empty()) return;
    to_.SetTextPosition(band.left + x, top);
    to_.PrintText(text, kFooterFont, project::kBlack);
  };
  print(0, Fitted(FileNameOf(document_), dateLeft - kFooterGap));
  print(dateLeft, date);
  print(std::floor(band.width - WidthOf(number)), number);
}

platform::Result<void> FooterPrinter::EndDoc() {
  std::vector<platform::DrawList> pages = std::exchange(pages_, {});
  pages_.emplace_back();
  static const platform::SystemClock systemClock;
  const platform::Clock& clock = document_.clock ? *document_.clock : systemClock;
  const std::string date = PrintedDate(clock.Now());
  const int count = static_cast<int>(pages.size());
  for (int n = 1; n <= count; ++n) {
    if (n > 1) to_.NewPage();
    Play(pages[static_cast<std::size_t>(n - 1)], to_);
    // Passed on: a long printout need not be held twice.
    pages[static_cast<std::size_t>(n - 1)] = {};
    StampFooter(n, count, date);
  }
  return to_.EndDoc();
}

}  // namespace ventaro::report
