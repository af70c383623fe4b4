// The Options dialog's logic over a recording view: what it shows, what OK and Cancel store
// and write. The Qt form's own behaviour (places, keys, focus) is tested in settings_ui.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/NumberText.h"
#include "platform/SafeFile.h"
#include "settings/OptionsPresenter.h"
#include "settings/ProgramFolderTest.h"
#include "support/FakePlatform.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

using namespace ventaro;

namespace fs = std::filesystem;
using settings::Box;

namespace {

// Plays the form in both directions: the presenter fills texts through SetText, and a test types
// by changing texts, which the presenter reads back through Text when OK is clicked. It keeps
// state between dialogs, so a test that opens several puts a fresh one in place wherever old marks
// would hide a miss.
class RecordingView : public settings::OptionsView {
 public:
  std::map<Box, std::string> texts;
  std::string heading;
  // Starts at -1 so that a call with index 0, the first basis, can be told from no call at all.
  int checked = -1;
  std::optional<Box> focused;
  std::optional<Box> selected;  // the box whose whole text was last selected
  bool hidden = false;
  bool closed = false;

  // at() throws for a box that was never filled, so a presenter that reads a box its Load left out
  // fails the test instead of getting an empty text.
  std::string Text(Box box) const override { return texts.at(box); }
  void SetText(Box box, const std::string& text) override { texts[box] = text; }
  void SelectAll(Box box) override { selected = box; }
  void Focus(Box box) override { focused = box; }
  void SetHeading(const std::string& text) override { heading = text; }
  void CheckOption(int index) override { checked = index; }
  void PlaceDialog(int, int) override {}
  void Hide() override { hidden = true; }
  void Close() override { closed = true; }
};

// Line feeds and exponents: any write, even of the same values, changes the bytes.
const std::string kStoredText = "\"/data/ducts\"\n0\n8E-01\n5\n5E+02\n25\n26\n1.5E-04\n2E-03\n";
// kStoredText as the program writes it.
const std::string kStoredRewritten =
    "\"/data/ducts\"\r\n0\r\n0.8\r\n5\r\n500\r\n25\r\n26\r\n0.00015\r\n0.002\r\n";

// Holds everything a presenter is built from, so one test can open the dialog several times over
// the same record and view. The presenter is declared last and is therefore destroyed first, while
// the view, settings and calculator still exist.
class OptionsTest : public ProgramFolderTest {
 protected:
  // Line n (1 to 9) of a configuration file.
  std::string Line(const std::string& name, int n) const {
    const std::string text = Read(name).value_or("");
    size_t start = 0;
    for (int i = 1; i < n; ++i) start = text.find("\r\n", start) + 2;
    return text.substr(start, text.find("\r\n", start) - start);
  }
  void Open() {
    // Each call replaces the previous presenter and loads again, so changes a test makes to the
    // file or to settings beforehand are what the new dialog meets.
    dialog = std::make_unique<settings::OptionsPresenter>(view, settings, env, screen, calculator);
    dialog->Load();
  }

  FakeScreen screen;
  settings::Settings settings;
  RecordingView view;
  // The calculator as OK reaches it: on screen or not, and how often it took the defaults.
  struct Calculator final : settings::OptionsListener {
    bool onScreen = true;
    int applied = 0;
    bool CalculatorOnScreen() const override { return onScreen; }
    void ApplyToCalculator() override { ++applied; }
  } calculator;
  // These two are references into the calculator above, so setting one changes what the presenter
  // sees through the listener. They must stay declared after it.
  bool& calculatorOnScreen = calculator.onScreen;
  int& applied = calculator.applied;
  std::unique_ptr<settings::OptionsPresenter> dialog;
};

TEST_F(OptionsTest, OpensOnTheFileNotOnTheCalculatorsWorkingValues) {
  Write("User.cfg", "\"/data/ducts\"\r\n2\r\n1.2\r\n4\r\n300\r\n50\r\n20\r\n0.0001\r\n0.003\r\n");
  // Every value set here differs from the file's, so a box filled from the working record instead
  // of from disk would show up. Load also overwrites the record itself, as the checks on settings
  // below prove.
  settings.DefPath = "/elsewhere";
  settings.CalcBasis = 3;
  settings.MaxLPM = 9;
  settings.MaxVelocity = 9;
  settings.ConfigFile = "User.cfg";
  Open();
  EXPECT_EQ(view.heading, "User.cfg");
  // The whole map is compared, so a box too many fails as well as a wrong text. The basis has no
  // box and reaches the view through CheckOption.
  EXPECT_EQ(view.texts, (std::map<Box, std::string>{{Box::DefPath, "/data/ducts"},
                                                    {Box::MaxLPM, "1.2"},
                                                    {Box::MaxVelocity, "4"},
                                                    {Box::Analysis, "300"},
                                                    {Box::RoundOff, "50"},
                                                    {Box::FluidTemp, "20"},
                                                    {Box::SurfaceRoughness1, "0.0001"},
                                                    {Box::SurfaceRoughness2, "0.003"}}));
  EXPECT_EQ(view.checked, 2);
  EXPECT_EQ(settings.CalcBasis, 2);
  EXPECT_EQ(settings.MaxLPM, 1.2);
  EXPECT_EQ(settings.DefPath, "/data/ducts");
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_FALSE(view.closed);
}

TEST_F(OptionsTest, OkWithoutAChangeRewritesTheValuesTheFileHeld) {
  Write("User.cfg", kStoredText);
  Open();
  dialog->OkClicked();
  // OK writes even when nothing was typed. The rewrite can be seen because the stored bytes use
  // line feeds and exponents: 8E-01 comes back as 0.8 and 5E+02 as 500, each line now ending in CR
  // LF.
  EXPECT_EQ(Read("User.cfg"), kStoredRewritten);
  EXPECT_TRUE(view.closed);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(OptionsTest, CancelAfterTheCalculatorsBasisRestoresTheFilesBasis) {
  Write("User.cfg", kStoredText);
  settings.CalcBasis = 1;  // chosen in the calculator since start-up
  Open();
  // The record goes from 1 back to the file's 0, and the unchanged bytes show that Cancel does not
  // write: a save would have turned the line feeds into CR LF. The calculator is not told either.
  dialog->CancelClicked();
  EXPECT_EQ(settings.CalcBasis, 0);
  EXPECT_TRUE(view.hidden);
  EXPECT_TRUE(view.closed);
  EXPECT_EQ(Read("User.cfg"), kStoredText);
  EXPECT_EQ(applied, 0);
}

TEST_F(OptionsTest, OkStoresAndWritesTheNewVelocityAndUpdatesAVisibleCalculator) {
  // Being on screen decides only whether the calculator is told to take the defaults; storing and
  // writing happen in both rounds. The count is set back to 0 because the calculator outlives each
  // round.
  for (bool onScreen : {true, false}) {
    Write("User.cfg", kStoredText);
    calculatorOnScreen = onScreen;
    applied = 0;
    Open();
    view.texts[Box::MaxVelocity] = "6";
    dialog->OkClicked();
    EXPECT_EQ(settings.MaxVelocity, 6) << onScreen;
    EXPECT_EQ(Line("User.cfg", 4), "6") << onScreen;
    EXPECT_EQ(applied, onScreen ? 1 : 0) << onScreen;
    EXPECT_TRUE(view.closed);
  }
}

// Where no calculator listens, OK still stores, writes and closes.
TEST_F(OptionsTest, OkWithNoCalculatorStoresAndCloses) {
  Write("User.cfg", kStoredText);
  settings::NullOptionsListener none;
  dialog = std::make_unique<settings::OptionsPresenter>(view, settings, env, screen, none);
  dialog->Load();
  view.texts[Box::MaxVelocity] = "6";
  dialog->OkClicked();
  EXPECT_EQ(settings.MaxVelocity, 6);
  EXPECT_EQ(Line("User.cfg", 4), "6");
  EXPECT_TRUE(view.closed);
}

// The path keeps its outer spaces and its comma, while a number may have spaces around it, an
// exponent or no leading zero. Numbers are written in plain form: " 6 " as 6, 1.5E+02 as 150 and
// .000015 as 0.000015.
TEST_F(OptionsTest, OkStoresEveryBoxAsTyped) {
  Write("User.cfg", kStoredText);
  Open();
  // The basis comes from the option click, not from a box, so replacing all the texts below leaves
  // it at 1.
  dialog->BasisClicked(1);
  view.texts = {{Box::DefPath, "  /jobs, 2005 "},
                {Box::MaxLPM, "1.25"},
                {Box::MaxVelocity, " 6 "},
                {Box::Analysis, "1.5E+02"},
                {Box::RoundOff, "30"},
                {Box::FluidTemp, "-5.5"},
                {Box::SurfaceRoughness1, ".000015"},
                {Box::SurfaceRoughness2, "0.0025"}};
  dialog->OkClicked();
  EXPECT_EQ(Read("User.cfg"),
            "\"  /jobs, 2005 \"\r\n1\r\n1.25\r\n6\r\n150\r\n30\r\n-5.5\r\n0.000015\r\n0.0025\r\n");
  EXPECT_EQ(settings.DefPath, "  /jobs, 2005 ");
  EXPECT_EQ(settings.AnalysisWidth, 150);
}

// A half goes to the even neighbour: 24.5 gives 24 and 25.5 gives 26. The range from 1 to 32767
// applies to the rounded number, which is why 0.6 passes as 1 and 32767.4 as 32767.
TEST_F(OptionsTest, TheRoundoffIsRoundedHalvesToEven) {
  struct Case {
    const char* typed;
    std::int16_t stored;
  };
  for (const Case& c :
       {Case{"24.5", 24}, Case{"25.5", 26}, Case{"0.6", 1}, Case{"32767.4", 32767}}) {
    Write("User.cfg", kStoredText);
    Open();
    view.texts[Box::RoundOff] = c.typed;
    dialog->OkClicked();
    EXPECT_EQ(settings.RoundOff, c.stored) << c.typed;
    EXPECT_EQ(Line("User.cfg", 6), std::to_string(c.stored)) << c.typed;
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

// OK is all or nothing: one bad box keeps the record, the file and the calculator as they were,
// and leaves the dialog open with that box focused and its text selected for retyping.
TEST_F(OptionsTest, ABadBoxStoresNothingAndIsNamedAndFocused) {
  const std::string roundOffMessage =
      "Size Selection Roundoff (mm) must be a whole number from 1 to 32767.";
  struct Case {
    Box box;
    const char* typed;
    std::string message;
  };
  // Text that is no number gets the plain message even in a box with a range, as "26 C" shows; the
  // roundoff has one message for both faults. 0.5 is refused because it rounds to 0, and 32767.5
  // because it rounds to 32768. The last case is the largest double: at fifteen digits it would
  // round up to 1.79769313486232E+308, which no double can hold.
  const std::vector<Case> cases = {
      {Box::MaxVelocity, "fast", "Default Velocity (m/s) must be a number."},
      {Box::MaxLPM, "", "Default Pressure Drop (Pa/m) must be a number."},
      {Box::Analysis, "1,5", "Default Analysis Width (mm) must be a number."},
      {Box::FluidTemp, "26 C", "Fluid Temperature (deg C) must be a number."},
      {Box::SurfaceRoughness2, "nan", "Flexible Duct Surface Roughness (m) must be a number."},
      {Box::RoundOff, "0", roundOffMessage},
      {Box::RoundOff, "-5", roundOffMessage},
      {Box::RoundOff, "40000", roundOffMessage},
      {Box::RoundOff, "0.4", roundOffMessage},
      {Box::RoundOff, "0.5", roundOffMessage},
      {Box::RoundOff, "32767.5", roundOffMessage},
      {Box::RoundOff, "mm", roundOffMessage},
      {Box::FluidTemp, "-273.16",
       "Fluid Temperature (deg C) must be a number from -273.15 to 300."},
      {Box::FluidTemp, "1E+06", "Fluid Temperature (deg C) must be a number from -273.15 to 300."},
      {Box::SurfaceRoughness1, "1E+300",
       "Rigid Duct Surface Roughness (m) must be a number from 0 to 0.1."},
      {Box::SurfaceRoughness2, "-0.002",
       "Flexible Duct Surface Roughness (m) must be a number from 0 to 0.1."},
      {Box::MaxVelocity, "1.7976931348623157E+308", "Default Velocity (m/s) must be a number."},
  };
  for (const Case& c : cases) {
    Write("User.cfg", kStoredText);
    // Clears the focus, selection and closed marks of the previous case, so each case has to earn
    // its own.
    view = RecordingView{};
    dialogs.shown.clear();
    applied = 0;
    Open();
    // Taken after Open because Load itself fills the record; an earlier copy would differ for that
    // reason alone.
    const settings::Settings before = settings;
    // Good changes in the boxes before and after the bad one must not be stored either.
    view.texts[Box::DefPath] = "/changed";
    view.texts[Box::SurfaceRoughness1] = "0.0009";
    // Set last so that the case wins when its box is one of those just changed, as with the rigid
    // duct roughness of 1E+300.
    view.texts[c.box] = c.typed;
    dialog->OkClicked();

    EXPECT_EQ(settings, before) << c.typed;
    EXPECT_EQ(Read("User.cfg"), kStoredText) << c.typed;
    ASSERT_EQ(dialogs.shown.size(), 1u) << c.typed;
    EXPECT_EQ(dialogs.shown[0].prompt, c.message);
    EXPECT_EQ(dialogs.shown[0].title, "Options");
    EXPECT_EQ(dialogs.shown[0].buttons, platform::Buttons::Ok);
    EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(view.focused, c.box) << c.typed;
    EXPECT_EQ(view.selected, c.box) << c.typed;
    EXPECT_FALSE(view.closed) << c.typed;
    EXPECT_EQ(applied, 0) << c.typed;
  }
}

TEST_F(OptionsTest, OnlyTheFirstBadBoxIsReported) {
  Write("User.cfg", kStoredText);
  Open();
  // The boxes are checked in a fixed order, not in the order of typing: the pressure drop comes
  // before the flexible duct roughness, so its message is the one shown.
  view.texts[Box::SurfaceRoughness2] = "x";
  view.texts[Box::MaxLPM] = "y";
  dialog->OkClicked();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].prompt, "Default Pressure Drop (Pa/m) must be a number.");
  EXPECT_EQ(view.focused, Box::MaxLPM);
}

TEST_F(OptionsTest, AConfigFileOfAnotherNameIsTheOneRewritten) {
  Write("Other.cfg", kStoredText);
  // No file name is set beforehand: Load finds the only configuration file in the folder and
  // remembers its name for the heading and for OK. A save under the usual name would leave two
  // files.
  Open();
  EXPECT_EQ(view.heading, "Other.cfg");
  view.texts[Box::RoundOff] = "50";
  dialog->OkClicked();
  EXPECT_EQ(Line("Other.cfg", 6), "50");
  EXPECT_FALSE(fs::exists(dir / "User.cfg"));
}

TEST_F(OptionsTest, AVanishedConfigFileGivesTheDefaultsAndTheDialogStaysOpen) {
  settings.ConfigFile = "User.cfg";  // read at start-up, deleted since
  settings.MaxVelocity = 9;
  // Load takes the defaults path here: it shows one message, writes User.cfg anew and fills the
  // boxes from the defaults, so the working velocity of 9 gives way to 5. The folder box gets the
  // program folder.
  Open();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, "Defaults Set");
  EXPECT_EQ(Read("User.cfg"),
            "\"" + dir.string() + "\"\r\n0\r\n0.8\r\n5\r\n500\r\n25\r\n26\r\n0.00015\r\n0.002\r\n");
  EXPECT_EQ(view.heading, "User.cfg");
  EXPECT_EQ(view.texts, (std::map<Box, std::string>{{Box::DefPath, dir.string()},
                                                    {Box::MaxLPM, "0.8"},
                                                    {Box::MaxVelocity, "5"},
                                                    {Box::Analysis, "500"},
                                                    {Box::RoundOff, "25"},
                                                    {Box::FluidTemp, "26"},
                                                    {Box::SurfaceRoughness1, "0.00015"},
                                                    {Box::SurfaceRoughness2, "0.002"}}));
  EXPECT_EQ(view.checked, 0);
  EXPECT_FALSE(view.closed);
  EXPECT_FALSE(view.hidden);
}

TEST_F(OptionsTest, ABasisWithoutAnOptionChecksNoneAndIsWrittenBack) {
  Write("User.cfg", "\"/data\"\r\n4\r\n0.8\r\n5\r\n500\r\n25\r\n26\r\n0.00015\r\n0.002\r\n");
  Open();
  EXPECT_EQ(view.checked, 4);  // the view checks nothing for it
  EXPECT_EQ(settings.CalcBasis, 4);
  // No option was clicked, so the 4 from the file must survive OK rather than turn into the index
  // of some option.
  dialog->OkClicked();
  EXPECT_EQ(Line("User.cfg", 2), "4");
}

TEST_F(OptionsTest, AFailedSaveIsToldAndLeavesTheOldFile) {
  Write("User.cfg", kStoredText);
  Open();
  view.texts[Box::MaxVelocity] = "7";
  // Writes fail from here to the end of the test, so the limit has to come after the starting file
  // is written.
  const FileSizeLimit diskFull(3);
  dialog->OkClicked();
  EXPECT_EQ(Read("User.cfg"), kStoredText);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  const std::string start =
      "The settings could not be saved to " + (dir / "User.cfg").string() + ": ";
  // rfind with position 0 can match only at the very start, so this checks a prefix. The size
  // check after it makes sure that a reason follows, without fixing its words.
  EXPECT_EQ(dialogs.shown[0].prompt.rfind(start, 0), 0u) << dialogs.shown[0].prompt;
  EXPECT_GT(dialogs.shown[0].prompt.size(), start.size());
  EXPECT_EQ(dialogs.shown[0].title, "Options");
  EXPECT_EQ(dialogs.shown[0].buttons, platform::Buttons::Ok);
  EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Critical);
  // A failed save differs from a bad box: the values were good, so they stay in the record, the
  // calculator takes them and the dialog closes. Only the file keeps its old content.
  EXPECT_EQ(settings.MaxVelocity, 7);
  EXPECT_TRUE(view.closed);
  EXPECT_EQ(applied, 1);
}

TEST_F(OptionsTest, NumbersUseTheScreensDecimalSeparator) {
  // The separator is global to the program; the fixture's TearDown puts the point back for the
  // next test. It governs what the boxes show and accept, while the file keeps the point: "1,5" is
  // written as 1.5, and "24,5" rounds to 24.
  platform::SetScreenDecimalSeparator(',');
  Write("User.cfg", kStoredText);
  Open();
  EXPECT_EQ(view.texts[Box::MaxLPM], "0,8");
  EXPECT_EQ(view.texts[Box::SurfaceRoughness1], "0,00015");
  view.texts[Box::MaxLPM] = "1,5";
  view.texts[Box::RoundOff] = "24,5";
  dialog->OkClicked();
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(Line("User.cfg", 3), "1.5");
  EXPECT_EQ(Line("User.cfg", 6), "24");
}

TEST_F(OptionsTest, WhatOkStoresAtTheEdgesOfTheRangesReadsBackAtTheNextStart) {
  for (char separator : {'.', ','}) {
    platform::SetScreenDecimalSeparator(separator);
    const std::string point(1, separator);
    Write("User.cfg", kStoredText);
    view = RecordingView{};
    dialogs.shown.clear();
    Open();
    // Pressure drop and velocity have no range of their own, only what a double can hold and the
    // file can give back. 0.5000001 is just enough to round to 1, where 0.5 would go to 0, and
    // -273.15 and 0.1 are bounds that still count as inside.
    view.texts[Box::MaxLPM] = "-1E+300";
    view.texts[Box::MaxVelocity] = "1" + point + "79769313486231E+308";
    view.texts[Box::RoundOff] = "0" + point + "5000001";
    view.texts[Box::FluidTemp] = "-273" + point + "15";
    view.texts[Box::SurfaceRoughness1] = "0";
    view.texts[Box::SurfaceRoughness2] = "0" + point + "1";
    dialog->OkClicked();
    // The streamed text is evaluated only when the check fails, and then the list holds at least
    // one message, so indexing it is in order.
    ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].prompt;
    const settings::Settings stored = settings;
    // A fresh record is loaded through the call start-up uses, so equality proves the trip through
    // the file and not what stayed in memory.
    settings::Settings loaded;
    EXPECT_FALSE(settings::LoadSettingsAndTell(loaded, env).defaultsSet) << separator;
    EXPECT_EQ(loaded, stored) << separator;
    EXPECT_EQ(loaded.RoundOff, 1);
  }
}

TEST_F(OptionsTest, TheRangeInAMessageUsesTheScreensDecimalSeparator) {
  platform::SetScreenDecimalSeparator(',');
  Write("User.cfg", kStoredText);
  Open();
  // The typed number has no decimals, so the refusal is about the range and not the separator. The
  // lower bound then appears as -273,15.
  view.texts[Box::FluidTemp] = "-300";
  dialog->OkClicked();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].prompt,
            "Fluid Temperature (deg C) must be a number from -273,15 to 300.");
  EXPECT_EQ(Read("User.cfg"), kStoredText);
}

}  // namespace

TEST_F(OptionsTest, AFolderTheFileCannotHoldIsRefusedAndNothingStored) {
  // The path is stored in double quotes on a line of its own. A quote inside it would blur where
  // it ends, and a line break would push the eight values after it out of place; a lone carriage
  // return counts as a break too.
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"/jobs/\"Tower\" 2005", "The default file path cannot contain a double quote (\")."},
      {"\"", "The default file path cannot contain a double quote (\")."},
      {"/jobs/two\nlines", "The default file path cannot contain a line break."},
      {"/jobs/\r", "The default file path cannot contain a line break."},
  };
  for (const auto& c : cases) {
    Write("User.cfg", kStoredText);
    view = RecordingView{};
    dialogs.shown.clear();
    Open();
    const settings::Settings before = settings;
    view.texts[Box::DefPath] = c.typed;
    // A good change in another box, which must be dropped together with the refused path.
    view.texts[Box::MaxVelocity] = "6";
    dialog->OkClicked();
    EXPECT_EQ(settings, before) << c.typed;
    EXPECT_EQ(Read("User.cfg"), kStoredText) << c.typed;
    ASSERT_EQ(dialogs.shown.size(), 1u) << c.typed;
    EXPECT_EQ(dialogs.shown[0].prompt, c.message);
    EXPECT_EQ(dialogs.shown[0].title, "Options");
    EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(view.focused, Box::DefPath) << c.typed;
    EXPECT_EQ(view.selected, Box::DefPath) << c.typed;
    EXPECT_FALSE(view.closed) << c.typed;
  }
  // Quotes are the only thing refused: a single quote and other punctuation are kept.
  Write("User.cfg", kStoredText);
  // The last refused case left its focus and its message behind; without a reset the check for no
  // messages would fail.
  view = RecordingView{};
  dialogs.shown.clear();
  Open();
  view.texts[Box::DefPath] = "/jobs/O'Neil's, 2005";
  dialog->OkClicked();
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(Line("User.cfg", 1), "\"/jobs/O'Neil's, 2005\"");
}
