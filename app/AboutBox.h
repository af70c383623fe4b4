// The About box without its window: the texts, the sixteen-colour intro drawn on the box's
// picture, and what an activation of the box does. The Qt window only forwards to this.
#pragma once

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Result.h"

namespace ventaro::app {

// The texts as stored; the main text marks a literal ampersand as "&&".
std::string TitleText();   // lblVentaro
std::string NoticeText();  // lblCR
std::string MainText();    // lblStuff: sixteen lines joined by "\n"

// A label text as a window shows it when "&" marks the access key: "&&" is one "&" and a lone
// "&" is dropped.
std::string LabelText(std::string_view text);

// The sixteen standard colours, index 0 black to 15 white.
const std::array<platform::Colour, 16>& Palette();

// The intro: 2000 random lines in random palette colours, then black rectangle outlines
// growing from the centre. A failure of the canvas or of the random source ends it where it
// is, and is returned with what went wrong; the picture drawn so far stays.
platform::Result<void> PlayIntro(platform::Canvas& canvas, platform::RandomSource& random);

// Random numbers in [0, 1) from a generator seeded with the seconds since midnight times 128.
class IntroRandom final : public platform::RandomSource {
 public:
  explicit IntroRandom(const platform::LocalTime& now);
  double Uniform01() override;

 private:
  std::mt19937 generator_;
};

enum class Control { Title, Notice, Main, Picture };  // lblVentaro, lblCR, lblStuff, picPip

struct ShownTexts {
  std::string title;
  std::string notice;
  std::string main;
};

// What the rule needs of the About window.
class AboutView {
 public:
  virtual ~AboutView() = default;
  // The picture shows once the intro has run.
  virtual bool IsPictureVisible() const = 0;
  virtual platform::Canvas& IntroCanvas() = 0;
  virtual void SetTexts(const ShownTexts& texts) = 0;
  virtual void ShowControl(Control control) = 0;
  virtual void PlaySound() = 0;
};

// On every activation: the first one after the window was made plays the intro, fills and
// shows the controls (title, notice, main text, picture) and sounds the pip; later ones do
// nothing. An intro that stopped short changes none of that: it is decoration.
void Activate(AboutView& view, platform::RandomSource& random);

}  // namespace ventaro::app
