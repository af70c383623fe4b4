#include "project/NetworkDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/DrawnLines.h"

using namespace ventaro;
using namespace ventaro::project;
using Calls = std::vector<std::string>;

TEST(DrawnColour, AnyStoredSingleBecomesA24BitColour) {
  const std::pair<float, platform::Colour> cases[] = {
      {255, 255}, {65535.5f, 65536}, {-3, 0}, {1e9f, 16777215}, {std::nanf(""), 0}};
  for (const auto& [stored, drawn] : cases)
    EXPECT_EQ(project::DrawnColour(stored), drawn) << stored;
}

// The grid and the fan stand where the surface's own size puts them, the screen's picture or a
// page; the marks keep their size in twips on either.
TEST(NetworkDrawing, TheGridAndTheFanFollowTheSurfacesSize) {
  for (const double scale : {1.0, 2.5}) {
    SCOPED_TRACE(scale);
    platform::DrawList surface{4000 * scale, 3000 * scale};
    project::DrawGridLines(surface, 0xC0C0C0);
    ASSERT_EQ(Lines(surface).size(), 1u + 39 + 29);
    EXPECT_EQ(Lines(surface)[0], "PenWidth 1");
    const auto step = [&](double cells) { return std::to_string(static_cast<int>(cells * scale)); };
    EXPECT_EQ(Lines(surface)[1],
              "Line " + step(100) + " 0 " + step(100) + " " + step(3000) + " #C0C0C0");
    EXPECT_EQ(Lines(surface)[40],
              "Line 0 " + step(100) + " " + step(4000) + " " + step(100) + " #C0C0C0");

    surface.Forget();
    project::DrawFanMark(surface, {20, 15});
    const double x = 2000 * scale, y = 1500 * scale;
    platform::DrawList expected{9000, 6000};
    expected.SetPenWidth(2);
    expected.Line(x - project::kFanMark, y, x, y - project::kFanMark, project::kFanColour);
    EXPECT_EQ(Lines(surface).front(), Lines(expected)[0]);
    EXPECT_EQ(Lines(surface)[1], Lines(expected)[1]);
    EXPECT_EQ(Lines(surface).back(),
              "Text " + std::to_string(static_cast<int>(x + project::kFanMark)) + " " +
                  std::to_string(static_cast<int>(y - 2 * project::kFanMark)) +
                  " \"Arial\" 8.25 regular #FF00FF \"Fan\"");
  }
}

// A duct is its two black end squares, then its line in its own colour; its label sits at the
// middle of its line, in whole twips.
TEST(NetworkDrawing, ADuctIsItsEndsThenItsLineAndItsLabelAtTheMiddle) {
  platform::DrawList surface{10000, 6000};
  project::DrawNetworkDuct(surface, 1000, 600, 3000, 600, project::FlexibleColour);
  platform::DrawList line{9000, 6000};
  line.Line(1000, 600, 3000, 600, project::DrawnColour(project::FlexibleColour));
  EXPECT_EQ(Lines(surface), (Calls{"Rectangle 950 550 1050 650 #000000",
                                   "Rectangle 2950 550 3050 650 #000000", Lines(line)[0]}));

  surface.Forget();
  project::DuctRecord duct;
  duct.Colour = project::ConnectionColour;
  duct.StartX = 0.1f;
  duct.EndX = 0.3f;
  duct.StartY = duct.EndY = 0.1f;
  project::PrintDuctLabel(surface, duct, 7, project::kPictureFont, project::kPictureText);
  EXPECT_EQ(Lines(surface), (Calls{"TextPosition 2000 600",
                                   "Text 2000 600 \"Arial\" 8.25 regular #000000 \"C7\""}));
}
