/*
 * Holds the About box's texts and carries out what an activation of the box does, knowing the
 * window only as an AboutView. Activate draws the intro on the view's canvas, passes the three
 * texts through LabelText, shows the controls and then sounds the pip. Whether the picture is
 * visible is the one state it goes by, so showing the picture is what turns later activations
 * away.
 */
#include "app/AboutBox.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <random>

namespace ventaro::app {

using platform::Rgb;

std::string TitleText() {
  return " Ventaro v1.02";
}

std::string NoticeText() {
  return "Ventaro is written by the Ventaro team.";
}

std::string MainText() {
  static constexpr std::array<const char*, 16> kLines = {
      "",
      "Ventaro is the creation of the Ventaro team and is free to use.",
      "",
      "Ventaro remains in a paused state of development until I generate",
      "enough spare time to complete it, or someone else decides to own",
      "the software, add their name to it, develop && support it.",
      "",
      "The code is structured to allow adaption to many fluid flow",
      "calculations - air, water, gas, ducts, pipes etc.",
      "",
      "Many other features can also be expanded to provide even more of",
      "what Ventaro does best - save you time in sizing ductwork.",
      "",
      "For more information, write to the Ventaro team.",
      "",
      "Telephone: +00 000 000 000",
  };
  std::string text;
  for (size_t i = 0; i < kLines.size(); ++i) {
    if (i > 0) text += '\n';
    text += kLines[i];
  }
  return text;
}

// Looks one character ahead at each "&": "develop && support" becomes "develop & support" and
// "&Open" becomes "Open". An "&" that ends the text has nothing after it to mark, so it is kept.
std::string LabelText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&' || i + 1 == text.size()) {
      shown += text[i];
    } else if (text[i + 1] == '&') {
      shown += '&';
      ++i;
    }
  }
  return shown;
}

const std::array<platform::Colour, 16>& Palette() {
  static constexpr std::array<platform::Colour, 16> kPalette = {
      Rgb(0, 0, 0),       Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
      Rgb(128, 0, 0),     Rgb(128, 0, 128), Rgb(128, 128, 0), Rgb(192, 192, 192),
      Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
      Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255),
  };
  return kPalette;
}

platform::Result<void> PlayIntro(platform::Canvas& canvas, platform::RandomSource& random) {
  try {
    const double width = canvas.WidthTwips();
    const double height = canvas.HeightTwips();
    const auto& palette = Palette();
    canvas.SetPenWidth(1);

    double fromX = 0, fromY = 0;
    for (int round = 0; round < 2000; ++round) {
      const double x = random.Uniform01() * width;
      const double y = random.Uniform01() * height;
      // Halves go to the even index, as the default rounding mode does.
      const double index = std::clamp(std::nearbyint(random.Uniform01() * 15), 0.0, 15.0);
      // Rounding a draw times 15 gives the two end indexes, black and white, half the share of the
      // other colours: index 0 takes draws up to 0.5/15, index 1 those from there to 1.5/15.
      canvas.Line(fromX, fromY, x, y, palette[static_cast<size_t>(index)]);
      fromX = x;
      fromY = y;
      canvas.Refresh();
    }

    // Both corners start at the centre and move out in the picture's own proportions: at 5000 by
    // 4000, x1 goes 2500, 2495 and y1 goes 2000, 1996. The loop ends once x1 is 128 or less.
    double x1 = width / 2, y1 = height / 2;
    do {
      canvas.Rectangle(x1, y1, width - x1, height - y1, palette[0]);
      const double previous = x1;
      x1 -= 5;
      y1 -= 5 * height / width;
      canvas.Refresh();
      if (!(x1 < previous)) break;  // a canvas too wide for a step of 5 would never end
    } while (x1 > 128);
  } catch (const std::exception& e) {
    // What a canvas or a random source raises is a standard exception (short memory, a device
    // lost); anything else is a fault of the program and is left to stop it.
    return platform::Fail(std::string("the intro stopped: ") + e.what());
  }
  return {};
}

// The seed for 23:59:59 is 86399 * 128 = 11059072, so the product stays well inside 32 bits. Two
// generators made within the same second draw the same numbers.
IntroRandom::IntroRandom(const platform::LocalTime& now)
    : generator_(static_cast<std::uint32_t>(now.hour * 3600 + now.minute * 60 + now.second) *
                 128u) {}

double IntroRandom::Uniform01() {
  return std::uniform_real_distribution<double>(0, 1)(generator_);
}

void Activate(AboutView& view, platform::RandomSource& random) {
  if (view.IsPictureVisible()) return;
  (void)PlayIntro(view.IntroCanvas(), random);
  view.SetTexts({LabelText(TitleText()), LabelText(NoticeText()), LabelText(MainText())});
  for (const Control control : {Control::Title, Control::Notice, Control::Main, Control::Picture})
    view.ShowControl(control);
  view.PlaySound();
}

}  // namespace ventaro::app
