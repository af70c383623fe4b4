#include "report/PageLayout.h"

#include <gtest/gtest.h>

#include "support/RecordingPrinter.h"

using namespace ventaro;
using namespace ventaro::report;

namespace {

TEST(PageLayout, TheContentIsThePageLessTheMarginsAndTheFooterBand) {
  const struct {
    const char* page;
    platform::PageSize size;
    Margins margins;
    PageArea content, band;
  } cases[] = {
      // The PDF printer's Letter and A4 pages on their side, its margins about 10 pt all round.
      {"Letter", {15436.8, 11836.8}, {}, {0, 0, 15436.8, 11476.8}, {0, 11476.8, 15436.8, 360}},
      {"A4", {16430.4, 11505.6}, {}, {0, 0, 16430.4, 11145.6}, {0, 11145.6, 16430.4, 360}},
      {"margins of its own",
       {12000, 16000},
       {100, 200, 300, 400},
       {100, 200, 11600, 15040},
       {100, 15240, 11600, 360}},
      // Too short for the band: no content, and the band takes what there is.
      {"a strip", {12000, 300}, {}, {0, 0, 12000, 0}, {0, 0, 12000, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    const PageLayout layout(c.size, c.margins);
    EXPECT_EQ(layout.Content(), c.content);
    EXPECT_EQ(layout.FooterBand(), c.band);
  }
}

// The printer's page as it would be turned, the printer left as it stands.
TEST(PageLayout, OfAPrinterTakesItsPageTurned) {
  RecordingPrinter printer;
  EXPECT_EQ(
      PageLayout::Of(printer, platform::Orientation::Landscape).Content(),
      (PageArea{0, 0, RecordingPrinter::kLongSide, RecordingPrinter::kShortSide - kFooterBand}));
  EXPECT_EQ(
      PageLayout::Of(printer, platform::Orientation::Portrait).Content(),
      (PageArea{0, 0, RecordingPrinter::kShortSide, RecordingPrinter::kLongSide - kFooterBand}));
  EXPECT_TRUE(printer.Empty());
}

// A drawing on the content lands in the content's area and sees its size.
TEST(PageLayout, TheContentCanvasPlacesTheDrawingInTheArea) {
  RecordingPrinter printer;
  const PageLayout layout({12000, 16000}, {100, 200, 300, 400});
  ContentCanvas content(printer, layout.Content());
  EXPECT_EQ(content.WidthTwips(), 11600);
  EXPECT_EQ(content.HeightTwips(), 15040);
  content.Line(0, 0, content.WidthTwips(), content.HeightTwips(), 0);
  content.Rectangle(10, 20, 30, 40, 0);
  content.SetTextPosition(0, 0);
  content.PrintText("a", platform::Font{"Arial", 9, false}, 0);
  EXPECT_EQ(Lines(printer),
            (Calls{"Line 100 200 11700 15240 #000000", "Rectangle 110 220 130 240 #000000",
                   "TextPosition 100 200", "Text 100 200 \"Arial\" 9 regular #000000 \"a\""}));
}

}  // namespace
