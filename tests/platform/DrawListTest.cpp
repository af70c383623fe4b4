#include "platform/DrawList.h"

#include <gtest/gtest.h>

#include <variant>

#include "support/DrawnLines.h"

using namespace ventaro;

using platform::DrawList;

TEST(DrawList, ListsEveryCallInOrderWithItsFiguresAsGiven) {
  DrawList list(9000, 6000);
  list.Clear(0xFFFFFF);
  list.SetPenWidth(2);
  list.SetLineStyle(platform::LineStyle::Dashed);
  list.Line(0, 0.5, 1440, 720, 0x0000FF);
  list.Rectangle(10, 10, 20, 20, 0x000000);
  list.SetTextPosition(100, 200);
  list.PrintText("R1", {"Arial", 8.25, true}, 0x000000);
  list.PrintText("R2", {"Arial", 8.25, false}, 0x000000);
  list.SetTabStops({3600, 7200});
  list.SetColourMode(false);
  list.NewPage();
  list.Refresh();
  EXPECT_TRUE(list.EndDoc());
  EXPECT_EQ(Lines(list),
            (Calls{"Clear #FFFFFF", "PenWidth 2", "LineStyle Dashed", "Line 0 0.5 1440 720 #FF0000",
                   "Rectangle 10 10 20 20 #000000", "TextPosition 100 200",
                   "Text 100 200 \"Arial\" 8.25 bold #000000 \"R1\"",
                   "Text 100 365 \"Arial\" 8.25 regular #000000 \"R2\"", "TabStops 3600 7200",
                   "ColourMode mono", "NewPage", "Refresh", "EndDoc"}));
  // The commands are plain values: a copy is the same list, and the figures read back.
  const DrawList copy = list;
  ASSERT_EQ(copy.Size(), list.Size());
  const auto* line = std::get_if<platform::DrawLine>(&copy.Commands()[3]);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->y1, 0.5);
  EXPECT_EQ(line->colour, 0x0000FFu);

  list.Forget();
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.WidthTwips(), 9000);
  EXPECT_EQ(copy.Size(), 13u);
}

// A page turned on its side swaps its width and height, and back; the same side again changes
// nothing.
TEST(DrawList, TurningThePageSwapsItsSides) {
  DrawList page(11520, 15120);
  page.SetOrientation(platform::Orientation::Landscape);
  EXPECT_EQ(page.WidthTwips(), 15120);
  EXPECT_EQ(page.HeightTwips(), 11520);
  page.SetOrientation(platform::Orientation::Landscape);
  EXPECT_EQ(page.WidthTwips(), 15120);
  page.SetOrientation(platform::Orientation::Portrait);
  EXPECT_EQ(page.WidthTwips(), 11520);
  EXPECT_EQ(Lines(page),
            (Calls{"Orientation Landscape", "Orientation Landscape", "Orientation Portrait"}));
}

// Like paper, a list keeps nothing unless told; told, a kept picture can be put back until
// the list is cleared or resized.
TEST(DrawList, PutsBackWhatItKeptOnlyWhenItKeepsAndNothingClearedOrResizedIt) {
  DrawList paper(100, 100);
  paper.Keep();
  EXPECT_FALSE(paper.RestoreKept());
  EXPECT_TRUE(paper.Empty());

  DrawList picture(100, 100);
  picture.keeps = true;
  EXPECT_FALSE(picture.RestoreKept());  // nothing kept yet
  picture.Keep();
  EXPECT_TRUE(picture.RestoreKept());
  EXPECT_TRUE(picture.RestoreKept());
  picture.SetSize(100, 100);  // the same size: still kept
  EXPECT_TRUE(picture.RestoreKept());
  picture.SetSize(120, 100);
  EXPECT_FALSE(picture.RestoreKept());
  picture.Keep();
  picture.Clear(0xFFFFFF);
  EXPECT_FALSE(picture.RestoreKept());
  EXPECT_EQ(Lines(picture),
            (Calls{"Keep", "RestoreKept", "RestoreKept", "RestoreKept", "Keep", "Clear #FFFFFF"}));
}
