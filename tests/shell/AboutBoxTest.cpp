/*
 * Checks the about box without a window: its drawn intro, palette, random source, texts and the
 * single run on first activation. RecordingCanvas keeps what PlayIntro draws, and Cycle replaces
 * chance with a fixed list, so that coordinates and colours can be computed by hand. RecordingView
 * holds such a canvas and logs the calls that Activate makes, which lets a test compare their
 * order with the progress of the drawing.
 */
#include "shell/AboutBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/CloseTo.h"

using about::Control;
using platform::Colour;

namespace {

// Remembers every line and rectangle drawn and every refresh.
class RecordingCanvas : public platform::Canvas {
 public:
  struct Shape {
    enum Kind { Line, Rectangle } kind;
    double x1, y1, x2, y2;
    Colour colour;
  };
  double width = 5370, height = 4890;
  std::vector<Shape> shapes;
  std::vector<int> penWidths;
  int refreshes = 0;
  int failAfterShapes = -1;

  double WidthTwips() const override { return width; }
  double HeightTwips() const override { return height; }
  void Clear(Colour) override {}
  void Line(double x1, double y1, double x2, double y2, Colour colour) override {
    Add({Shape::Line, x1, y1, x2, y2, colour});
  }
  void Rectangle(double x1, double y1, double x2, double y2, Colour colour) override {
    Add({Shape::Rectangle, x1, y1, x2, y2, colour});
  }
  void SetPenWidth(int pixels) override { penWidths.push_back(pixels); }
  void SetLineStyle(platform::LineStyle) override {}
  void SetTextPosition(double, double) override {}
  void PrintText(const std::string&, const platform::Font&, Colour) override {}
  void Refresh() override { ++refreshes; }

  std::vector<Shape> Of(Shape::Kind kind) const {
    std::vector<Shape> found;
    for (const auto& shape : shapes)
      if (shape.kind == kind) found.push_back(shape);
    return found;
  }

 private:
  void Add(const Shape& shape) {
    // A negative limit means never fail. The throw comes before the shape is stored, so with a
    // limit of 10 the eleventh shape fails and exactly 10 remain.
    if (failAfterShapes >= 0 && static_cast<int>(shapes.size()) >= failAfterShapes)
      throw std::runtime_error("device lost");
    shapes.push_back(shape);
  }
};

// A random source that cycles through a fixed list.
std::function<double()> Cycle(std::vector<double> values) {
  // The position is shared, so copies of the returned function continue one sequence instead of
  // each starting over. The list must not be empty, because the index is taken modulo its size.
  auto next = std::make_shared<size_t>(0);
  return [values, next] { return values[(*next)++ % values.size()]; };
}

TEST(AboutBoxIntro, TwoThousandChainedLinesThenFiveHundredTwelveGrowingRectangles) {
  RecordingCanvas canvas;
  // A line takes three numbers: x, y and colour. Seven values do not divide by three, so
  // neighbouring lines get different points.
  about::PlayIntro(canvas, Cycle({0.3, 0.8, 0.6, 0.9, 0.1, 0.2, 0.55}));

  const auto lines = canvas.Of(RecordingCanvas::Shape::Line);
  const auto rects = canvas.Of(RecordingCanvas::Shape::Rectangle);
  ASSERT_EQ(lines.size(), 2000u);
  ASSERT_EQ(rects.size(), 512u);
  EXPECT_EQ(canvas.shapes.front().kind, RecordingCanvas::Shape::Line);
  EXPECT_EQ(canvas.shapes[2000].kind, RecordingCanvas::Shape::Rectangle);
  EXPECT_EQ(canvas.refreshes, 2512);  // each step shows as it is drawn
  EXPECT_EQ(canvas.penWidths, std::vector<int>{1});

  EXPECT_DOUBLE_EQ(lines[0].x1, 0);
  EXPECT_DOUBLE_EQ(lines[0].y1, 0);
  EXPECT_DOUBLE_EQ(lines[0].x2, 0.3 * 5370);
  EXPECT_DOUBLE_EQ(lines[0].y2, 0.8 * 4890);
  for (size_t i = 1; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].x1, lines[i - 1].x2) << i;
    ASSERT_EQ(lines[i].y1, lines[i - 1].y2) << i;
  }

  // The first rectangle has no size and lies at the centre: 5370 / 2 = 2685 and 4890 / 2 = 2445.
  const auto& first = rects.front();
  EXPECT_DOUBLE_EQ(first.x1, 2685);
  EXPECT_DOUBLE_EQ(first.x2, 2685);
  EXPECT_DOUBLE_EQ(first.y1, 2445);
  EXPECT_DOUBLE_EQ(first.y2, 2445);
  const auto& last = rects.back();
  // After 511 steps of 5 twips each way, 2685 - 2555 = 130 and 2685 + 2555 = 5240. The vertical
  // step is scaled by height over width, so the rectangles keep the proportions of the canvas.
  EXPECT_TRUE(IsCloseTo(last.x1, 130, 1e-14));
  EXPECT_TRUE(IsCloseTo(last.x2, 5240, 1e-14));
  EXPECT_TRUE(IsCloseTo(last.y1, 2445 - 511 * 5 * 4890.0 / 5370, 1e-12));  // about 118
  EXPECT_TRUE(IsCloseTo(last.y2, 4890 - last.y1, 1e-14));                  // about 4772
  for (const auto& rect : rects) ASSERT_EQ(rect.colour, platform::Rgb(0, 0, 0));
}

TEST(AboutBoxIntro, TheColourIndexRoundsHalvesToEven) {
  struct Case {
    double r;
    int index;
  };
  // The index is r * 15 rounded, with ties going to the even neighbour. Rounding halves up would
  // give 1 for 1/30 and 11 for 0.7. As r stays below 1, the index is at most 15, the last palette
  // entry.
  const Case cases[] = {
      {0.0, 0},    {1.0 / 30, 0},  // 0.5 -> 0
      {0.1, 2},                    // 1.5 -> 2
      {0.5, 8},                    // 7.5 -> 8
      {0.7, 10},                   // 10.5 -> 10
      {0.999, 15}, {0.96, 14},     // 14.4 -> 14
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    RecordingCanvas canvas;
    about::PlayIntro(canvas, Cycle({0.5, 0.5, c.r}));
    EXPECT_EQ(canvas.shapes.front().colour, about::Palette()[static_cast<size_t>(c.index)]);
  }
}

TEST(AboutBoxIntro, ThePaletteIsTheSixteenStandardColours) {
  const auto& palette = about::Palette();
  EXPECT_EQ(palette[0], platform::Rgb(0, 0, 0));
  EXPECT_EQ(palette[1], platform::Rgb(0, 0, 128));  // navy: blue in the high byte
  EXPECT_EQ(palette[1], 0x800000u);
  EXPECT_EQ(palette[7], platform::Rgb(192, 192, 192));
  EXPECT_EQ(palette[8], platform::Rgb(128, 128, 128));
  EXPECT_EQ(palette[12], 0x0000FFu);  // red in the low byte
  EXPECT_EQ(palette[14], platform::Rgb(255, 255, 0));
  EXPECT_EQ(palette[15], platform::Rgb(255, 255, 255));
}

TEST(AboutBoxIntro, FailuresEndTheIntroQuietly) {
  RecordingCanvas failing;
  failing.failAfterShapes = 10;
  // PlayIntro swallows the exception and keeps what was already drawn.
  EXPECT_NO_THROW(about::PlayIntro(failing, Cycle({0.5})));
  EXPECT_EQ(failing.shapes.size(), 10u);

  RecordingCanvas canvas;
  int calls = 0;
  EXPECT_NO_THROW(about::PlayIntro(canvas, [&calls]() -> double {
    // Thirty good calls at three a line make 10 lines; the 31st call throws before an eleventh is
    // drawn.
    if (++calls > 30) throw std::runtime_error("entropy exhausted");
    return 0.25;
  }));
  EXPECT_EQ(canvas.shapes.size(), 10u);

  RecordingCanvas empty;  // a window not laid out yet
  empty.width = empty.height = 0;
  EXPECT_NO_THROW(about::PlayIntro(empty, Cycle({0.5})));
  // With no area the rectangles stop after one instead of reaching 512.
  EXPECT_EQ(empty.Of(RecordingCanvas::Shape::Rectangle).size(), 1u);
}

TEST(AboutBoxIntro, TheProductionRandomSourceRepeatsForTheSameSecond) {
  const platform::LocalTime at{2005, 4, 1, 13, 45, 7};
  auto a = about::IntroRandom(at);
  auto b = about::IntroRandom(at);
  auto later = about::IntroRandom({2005, 4, 1, 13, 45, 8});
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    const double r = a();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    ASSERT_EQ(r, b());
    // Once a difference is found, later() is no longer called, since one is enough.
    differs = differs || r != later();
  }
  EXPECT_TRUE(differs);
}

TEST(AboutBoxTexts, TheStoredTexts) {
  EXPECT_EQ(about::TitleText(), " Ventaro v1.02");
  EXPECT_FALSE(about::NoticeText().empty());
  EXPECT_LE(about::NoticeText().size(), 45u);  // one line of lblCR

  const std::string main = about::MainText();
  std::vector<std::string> lines;
  size_t start = 0;
  // Empty pieces are kept, so blank lines hold their place in the count. The text after the last
  // line feed is added below the loop: 15 line feeds make 16 lines.
  for (size_t end; (end = main.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(main.substr(start, end - start));
  lines.push_back(main.substr(start));
  ASSERT_EQ(lines.size(), 16u);
  for (const int blank : {0, 2, 6, 9, 12, 14}) EXPECT_EQ(lines[blank], "") << blank;
  EXPECT_EQ(lines[3], "Ventaro remains in a paused state of development until I generate");
  EXPECT_EQ(lines[5], "the software, add their name to it, develop && support it.");
  EXPECT_EQ(lines[8], "calculations - air, water, gas, ducts, pipes etc.");
  EXPECT_EQ(lines[11], "what Ventaro does best - save you time in sizing ductwork.");
  EXPECT_EQ(main.find('\r'), std::string::npos);
}

TEST(AboutBoxTexts, AmpersandsAsAWindowShowsThem) {
  // A pair becomes one ampersand and a single one is dropped. Read from the left, a&&&b is a pair
  // and then a single before b, giving a&b. At the end of the text a single one has nothing to
  // mark, so it stays.
  const std::pair<const char*, const char*> cases[] = {
      {"develop && support it.", "develop & support it."},
      {"&Help", "Help"},
      {"a&&&b", "a&b"},
      {"tail&", "tail&"},
      {"", ""},
  };
  for (const auto& [stored, shown] : cases) EXPECT_EQ(about::AsShown(stored), shown) << stored;
}

// Records what the rule asks of the window, in order.
class RecordingView : public about::AboutView {
 public:
  RecordingCanvas canvas;
  std::vector<std::string> calls;
  about::ShownTexts texts;
  bool pictureVisible = false;

  bool IsPictureVisible() const override { return pictureVisible; }
  platform::Canvas& IntroCanvas() override { return canvas; }
  void SetTexts(const about::ShownTexts& shown) override {
    // 2000 lines and 512 rectangles are 2512 shapes, so the entry tells whether the intro had
    // finished when the texts were set.
    calls.push_back(canvas.shapes.size() == 2512 ? "texts after intro" : "texts");
    texts = shown;
  }
  void ShowControl(Control control) override {
    // Indexed by the value of the enumerator, so the order of the names has to follow that of
    // Control.
    static const char* const names[] = {"lblVentaro", "lblCR", "lblStuff", "picPip"};
    calls.push_back(names[static_cast<int>(control)]);
    // Activate can see through IsPictureVisible that the picture was shown; this is what makes the
    // second activation in the test below do nothing.
    if (control == Control::Picture) pictureVisible = true;
  }
  void PlaySound() override { calls.push_back("sound"); }
};

TEST(AboutBoxActivation, TheFirstActivationPlaysTheIntroAndLaterOnesNothing) {
  RecordingView view;
  about::Activate(view, Cycle({0.25, 0.75}));
  EXPECT_EQ(view.calls, (std::vector<std::string>{"texts after intro", "lblVentaro", "lblCR",
                                                  "lblStuff", "picPip", "sound"}));
  EXPECT_EQ(view.texts.title, " Ventaro v1.02");
  EXPECT_EQ(view.texts.notice, about::NoticeText());
  // The main text is stored with a doubled ampersand; the view must receive it already converted,
  // as AsShown does.
  EXPECT_NE(view.texts.main.find("develop & support it."), std::string::npos);
  EXPECT_EQ(view.texts.main.find("&&"), std::string::npos);

  about::Activate(view, Cycle({0.25, 0.75}));
  EXPECT_EQ(view.calls.size(), 6u);
  EXPECT_EQ(view.canvas.shapes.size(), 2512u);
}

}  // namespace
