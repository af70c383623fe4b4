#include "app/AboutBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/DrawList.h"
#include "support/CloseTo.h"

using namespace ventaro;

using app::Control;
using platform::Colour;

namespace {

// The intro's picture, the About box's size: a draw list that fails as a lost device does
// once it holds failAfterShapes lines and rectangles.
class IntroPicture : public platform::DrawList {
 public:
  IntroPicture() : DrawList(5370, 4890) {}
  int failAfterShapes = -1;

  void Line(double x1, double y1, double x2, double y2, Colour colour) override {
    Shape();
    DrawList::Line(x1, y1, x2, y2, colour);
  }
  void Rectangle(double x1, double y1, double x2, double y2, Colour colour) override {
    Shape();
    DrawList::Rectangle(x1, y1, x2, y2, colour);
  }

  // The commands of one kind, in order.
  template <class Kind>
  std::vector<Kind> Of() const {
    std::vector<Kind> found;
    for (const auto& command : Commands())
      if (const auto* each = std::get_if<Kind>(&command)) found.push_back(*each);
    return found;
  }
  // The lines and rectangles, in order.
  std::vector<platform::DrawCommand> Shapes() const {
    std::vector<platform::DrawCommand> shapes;
    for (const auto& command : Commands())
      if (std::holds_alternative<platform::DrawLine>(command) ||
          std::holds_alternative<platform::DrawRectangle>(command))
        shapes.push_back(command);
    return shapes;
  }
  std::vector<int> PenWidths() const {
    std::vector<int> widths;
    for (const auto& pen : Of<platform::DrawPenWidth>()) widths.push_back(pen.pixels);
    return widths;
  }

 private:
  void Shape() {
    if (failAfterShapes >= 0 && shapes_ >= failAfterShapes) throw std::runtime_error("device lost");
    ++shapes_;
  }
  int shapes_ = 0;
};

// A random source that cycles through a fixed list.
class Cycle final : public platform::RandomSource {
 public:
  explicit Cycle(std::vector<double> values) : values_(std::move(values)) {}
  double Uniform01() override { return values_[next_++ % values_.size()]; }

 private:
  std::vector<double> values_;
  size_t next_ = 0;
};

TEST(AboutBoxIntro, TwoThousandChainedLinesThenFiveHundredTwelveGrowingRectangles) {
  IntroPicture canvas;
  Cycle random({0.3, 0.8, 0.6, 0.9, 0.1, 0.2, 0.55});
  ASSERT_TRUE(app::PlayIntro(canvas, random).ok());

  const auto lines = canvas.Of<platform::DrawLine>();
  const auto rects = canvas.Of<platform::DrawRectangle>();
  ASSERT_EQ(lines.size(), 2000u);
  ASSERT_EQ(rects.size(), 512u);
  const auto shapes = canvas.Shapes();
  EXPECT_TRUE(std::holds_alternative<platform::DrawLine>(shapes.front()));
  EXPECT_TRUE(std::holds_alternative<platform::DrawRectangle>(shapes[2000]));
  EXPECT_EQ(canvas.Of<platform::DrawRefresh>().size(), 2512u);  // each step shows as drawn
  EXPECT_EQ(canvas.PenWidths(), std::vector<int>{1});

  EXPECT_DOUBLE_EQ(lines[0].x1, 0);
  EXPECT_DOUBLE_EQ(lines[0].y1, 0);
  EXPECT_DOUBLE_EQ(lines[0].x2, 0.3 * 5370);
  EXPECT_DOUBLE_EQ(lines[0].y2, 0.8 * 4890);
  for (size_t i = 1; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].x1, lines[i - 1].x2) << i;
    ASSERT_EQ(lines[i].y1, lines[i - 1].y2) << i;
  }

  const auto& first = rects.front();
  EXPECT_DOUBLE_EQ(first.x1, 2685);
  EXPECT_DOUBLE_EQ(first.x2, 2685);
  EXPECT_DOUBLE_EQ(first.y1, 2445);
  EXPECT_DOUBLE_EQ(first.y2, 2445);
  const auto& last = rects.back();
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
  const Case cases[] = {
      {0.0, 0},    {1.0 / 30, 0},  // 0.5 -> 0
      {0.1, 2},                    // 1.5 -> 2
      {0.5, 8},                    // 7.5 -> 8
      {0.7, 10},                   // 10.5 -> 10
      {0.999, 15}, {0.96, 14},     // 14.4 -> 14
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    IntroPicture canvas;
    Cycle random({0.5, 0.5, c.r});
    ASSERT_TRUE(app::PlayIntro(canvas, random).ok());
    EXPECT_EQ(canvas.Of<platform::DrawLine>().front().colour,
              app::Palette()[static_cast<size_t>(c.index)]);
  }
}

TEST(AboutBoxIntro, ThePaletteIsTheSixteenStandardColours) {
  const auto& palette = app::Palette();
  EXPECT_EQ(palette[0], platform::Rgb(0, 0, 0));
  EXPECT_EQ(palette[1], platform::Rgb(0, 0, 128));  // navy: blue in the high byte
  EXPECT_EQ(palette[1], 0x800000u);
  EXPECT_EQ(palette[7], platform::Rgb(192, 192, 192));
  EXPECT_EQ(palette[8], platform::Rgb(128, 128, 128));
  EXPECT_EQ(palette[12], 0x0000FFu);  // red in the low byte
  EXPECT_EQ(palette[14], platform::Rgb(255, 255, 0));
  EXPECT_EQ(palette[15], platform::Rgb(255, 255, 255));
}

TEST(AboutBoxIntro, FailuresEndTheIntroWithTheirReason) {
  IntroPicture failing;
  failing.failAfterShapes = 10;
  Cycle halves({0.5});
  const auto lost = app::PlayIntro(failing, halves);
  ASSERT_FALSE(lost.ok());
  EXPECT_EQ(lost.error().reason, "the intro stopped: device lost");
  EXPECT_EQ(failing.Shapes().size(), 10u);

  IntroPicture canvas;
  class RunningOut final : public platform::RandomSource {
   public:
    double Uniform01() override {
      if (++calls_ > 30) throw std::runtime_error("entropy exhausted");
      return 0.25;
    }

   private:
    int calls_ = 0;
  } runningOut;
  const auto exhausted = app::PlayIntro(canvas, runningOut);
  ASSERT_FALSE(exhausted.ok());
  EXPECT_EQ(exhausted.error().reason, "the intro stopped: entropy exhausted");
  EXPECT_EQ(canvas.Shapes().size(), 10u);

  IntroPicture empty;  // a window not laid out yet
  empty.SetSize(0, 0);
  EXPECT_TRUE(app::PlayIntro(empty, halves).ok());
  EXPECT_EQ(empty.Of<platform::DrawRectangle>().size(), 1u);
}

// An intro cut short still leaves a working box: texts, controls and the pip.
TEST(AboutBoxActivation, AnIntroCutShortStillShowsTheBox) {
  class FailingView : public app::AboutView {
   public:
    IntroPicture canvas;
    std::vector<Control> shown;
    bool sounded = false;
    std::string main;
    bool IsPictureVisible() const override { return false; }
    platform::Canvas& IntroCanvas() override { return canvas; }
    void SetTexts(const app::ShownTexts& texts) override { main = texts.main; }
    void ShowControl(Control control) override { shown.push_back(control); }
    void PlaySound() override { sounded = true; }
  } view;
  view.canvas.failAfterShapes = 3;
  Cycle halves({0.5});
  EXPECT_NO_THROW(app::Activate(view, halves));
  EXPECT_EQ(view.canvas.Shapes().size(), 3u);
  EXPECT_EQ(view.shown, (std::vector<Control>{Control::Title, Control::Notice, Control::Main,
                                              Control::Picture}));
  EXPECT_TRUE(view.sounded);
  EXPECT_NE(view.main.find("develop & support it."), std::string::npos);
}

TEST(AboutBoxIntro, TheProductionRandomSourceRepeatsForTheSameSecond) {
  const platform::LocalTime at{2005, 4, 1, 13, 45, 7};
  app::IntroRandom a(at);
  app::IntroRandom b(at);
  app::IntroRandom later({2005, 4, 1, 13, 45, 8});
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    const double r = a.Uniform01();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    ASSERT_EQ(r, b.Uniform01());
    differs = differs || r != later.Uniform01();
  }
  EXPECT_TRUE(differs);
}

TEST(AboutBoxTexts, TheStoredTexts) {
  EXPECT_EQ(app::TitleText(), " Ventaro v1.02");
  EXPECT_FALSE(app::NoticeText().empty());
  EXPECT_LE(app::NoticeText().size(), 45u);  // one line of lblCR

  const std::string main = app::MainText();
  std::vector<std::string> lines;
  size_t start = 0;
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
  const std::pair<const char*, const char*> cases[] = {
      {"develop && support it.", "develop & support it."},
      {"&Help", "Help"},
      {"a&&&b", "a&b"},
      {"tail&", "tail&"},
      {"", ""},
  };
  for (const auto& [stored, shown] : cases) EXPECT_EQ(app::LabelText(stored), shown) << stored;
}

// Records what the rule asks of the window, in order.
class RecordingView : public app::AboutView {
 public:
  IntroPicture canvas;
  std::vector<std::string> calls;
  app::ShownTexts texts;
  bool pictureVisible = false;

  bool IsPictureVisible() const override { return pictureVisible; }
  platform::Canvas& IntroCanvas() override { return canvas; }
  void SetTexts(const app::ShownTexts& shown) override {
    calls.push_back(canvas.Shapes().size() == 2512 ? "texts after intro" : "texts");
    texts = shown;
  }
  void ShowControl(Control control) override {
    static const char* const names[] = {"lblVentaro", "lblCR", "lblStuff", "picPip"};
    calls.push_back(names[static_cast<int>(control)]);
    if (control == Control::Picture) pictureVisible = true;
  }
  void PlaySound() override { calls.push_back("sound"); }
};

TEST(AboutBoxActivation, TheFirstActivationPlaysTheIntroAndLaterOnesNothing) {
  RecordingView view;
  Cycle random({0.25, 0.75});
  app::Activate(view, random);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"texts after intro", "lblVentaro", "lblCR",
                                                  "lblStuff", "picPip", "sound"}));
  EXPECT_EQ(view.texts.title, " Ventaro v1.02");
  EXPECT_EQ(view.texts.notice, app::NoticeText());
  EXPECT_NE(view.texts.main.find("develop & support it."), std::string::npos);
  EXPECT_EQ(view.texts.main.find("&&"), std::string::npos);

  app::Activate(view, random);
  EXPECT_EQ(view.calls.size(), 6u);
  EXPECT_EQ(view.canvas.Shapes().size(), 2512u);
}

}  // namespace
