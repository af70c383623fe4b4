/*
 * Runs the configuration file's reading and writing against real files in a temporary folder. A
 * load looks for a usable .cfg file there; if it finds none, it puts the defaults in the record
 * and writes them to User.cfg. The file has nine lines in fixed order: a quoted folder, then eight
 * numbers, always with a decimal point. A save goes to the file named in the record, so a load or
 * an assignment has to set that name first. The later tests pin down which files and values are
 * refused, and with what words.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/NumberText.h"
#include "platform/SafeFile.h"
#include "settings/Config.h"
#include "settings/ProgramFolderTest.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

using namespace ventaro;

namespace fs = std::filesystem;

namespace {

// Compared character by character, including the two spaces after the first full stop.
const char* kMissingMessage =
    "Configuration File Missing.  Default Values Set and Saved as User.cfg.";

// A valid file whose every value differs from the defaults.
const std::string kOtherText =
    "\"/data/ducts\"\r\n2\r\n1.2\r\n4\r\n300\r\n50\r\n20\r\n0.0001\r\n0.003\r\n";

// Adds to the program folder the checks for the defaults path, which many tests expect as a whole:
// record, file, message and listener together.
class SettingsFileTest : public ProgramFolderTest {
 protected:
  // True means that the defaults were taken, not that a file was read, so tests of a good file
  // expect false.
  bool Load(settings::Settings& settings) {
    return settings::LoadSettingsAndTell(settings, env).defaultsSet;
  }

  std::string DefaultText() const {
    // Built at run time because the first line is the test's own temporary folder. The numbers use
    // the point whatever the screen's separator is.
    return "\"" + dir.string() + "\"\r\n0\r\n0.8\r\n5\r\n500\r\n25\r\n26\r\n0.00015\r\n0.002\r\n";
  }
  // The record the defaults path leaves, field by field.
  void ExpectDefaults(const settings::Settings& s) const {
    EXPECT_EQ(s.DefPath, dir.string());
    EXPECT_EQ(s.CalcBasis, 0);
    // Exact comparison of doubles is right here: the default and the literal are the same decimal
    // number, so they give the same double.
    EXPECT_EQ(s.MaxLPM, 0.8);
    EXPECT_EQ(s.MaxVelocity, 5);
    EXPECT_EQ(s.AnalysisWidth, 500);
    EXPECT_EQ(s.RoundOff, 25);
    EXPECT_EQ(s.FluidTemp, 26);
    EXPECT_EQ(s.SurfaceRoughness1, 0.00015);
    EXPECT_EQ(s.SurfaceRoughness2, 0.002);
    EXPECT_EQ(s.ConfigFile, "User.cfg");
  }
  // The defaults path ran: defaults in the record, User.cfg written, one message shown.
  void ExpectDefaultsPath(const settings::Settings& s) {
    ExpectDefaults(s);
    EXPECT_EQ(Read("User.cfg"), DefaultText());
    // A failed ASSERT leaves only this helper, not the calling test. It guards the indexing below
    // it.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].prompt, kMissingMessage);
    EXPECT_EQ(dialogs.shown[0].title, "Defaults Set");
    EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Information);
    EXPECT_EQ(dialogs.shown[0].buttons, platform::Buttons::Ok);
    // Reads the count and sets it back to 0 in one step, so a loop can call this again for its
    // next case. The list of messages is not emptied here; the caller does that.
    EXPECT_EQ(std::exchange(defaultsWritten, 0), 1);
  }
};

TEST_F(SettingsFileTest, AnEmptyFolderGetsTheDefaults) {
  settings::Settings s;
  // A value that is not the default, to show that the defaults path overwrites the record rather
  // than filling gaps.
  s.MaxLPM = 99;
  EXPECT_TRUE(Load(s));
  ExpectDefaultsPath(s);
}

// The module shows nothing and stamps nothing: it says what it did, and the start-up
// presenter tells the user.
TEST_F(SettingsFileTest, LoadingOnlySaysWhatTheDefaultsPathDid) {
  settings::Settings s;
  // This call gets only the record and the folder, so it has no way to show a dialog or reach the
  // listener. The caller learns from the result whether defaults were set and whether saving them
  // worked.
  const auto defaults = settings::LoadSettings(s, dir);
  EXPECT_TRUE(defaults.defaultsSet);
  EXPECT_TRUE(defaults.saved.ok());
  ExpectDefaults(s);
  EXPECT_EQ(Read("User.cfg"), DefaultText());

  // The file written by the first load is a valid one: the second load reads it and does not take
  // the defaults path again.
  const auto read = settings::LoadSettings(s, dir);
  EXPECT_FALSE(read.defaultsSet);
  EXPECT_EQ(s.ConfigFile, "User.cfg");

  fs::remove(dir / "User.cfg");
  {
    // The block ends the limit as soon as the failing load has been checked. The record has the
    // defaults even though they could not be saved.
    const FileSizeLimit diskFull(3);
    const auto unsaved = settings::LoadSettings(s, dir);
    EXPECT_TRUE(unsaved.defaultsSet);
    ASSERT_FALSE(unsaved.saved.ok());
    EXPECT_EQ(unsaved.saved.error().reason,
              "cannot write " + (dir / "User.cfg").string() + ": file too large");
  }
  ExpectDefaults(s);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(defaultsWritten, 0);
}

// The words of the message are the module's failure, after the line that says what happened.
TEST_F(SettingsFileTest, TheDefaultsMessageGivesTheReasonOnItsOwnLine) {
  // A failure changes both the words and the icon, and its reason goes on a second line. The empty
  // result in the next call stands for a save that worked and gives the usual message.
  settings::ShowDefaultsSet(dialogs,
                            platform::Fail("the folder /x could not be made: Not a directory"));
  settings::ShowDefaultsSet(dialogs, {});
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].prompt,
            "Configuration File Missing.  Default Values Set, but User.cfg could not be saved:\n"
            "the folder /x could not be made: Not a directory");
  EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Exclamation);
  EXPECT_EQ(dialogs.shown[1].prompt, kMissingMessage);
  EXPECT_EQ(dialogs.shown[1].icon, platform::Icon::Information);
}

// With no home at all there is no folder to fall back on: the program says why and stops.
TEST_F(SettingsFileTest, NoFolderForTheSettingsEndsStartUpWithTheReason) {
  // The reason is set in brackets inside the sentence, and the icon is Critical, where missing
  // settings get only Information or Exclamation.
  settings::ShowCannotStart(dialogs, platform::Fail("HOME is not set"));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].prompt,
            "Ventaro cannot start: there is no folder for its settings (HOME is not set).");
  EXPECT_EQ(dialogs.shown[0].title, "Ventaro");
  EXPECT_EQ(dialogs.shown[0].buttons, platform::Buttons::Ok);
  EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Critical);
}

TEST_F(SettingsFileTest, TheOnlyConfigFileIsUsedWhateverItsName) {
  Write("Other.cfg", kOtherText);
  settings::Settings s;
  EXPECT_FALSE(Load(s));
  EXPECT_EQ(s.DefPath, "/data/ducts");
  EXPECT_EQ(s.CalcBasis, 2);
  EXPECT_EQ(s.MaxLPM, 1.2);
  EXPECT_EQ(s.MaxVelocity, 4);
  EXPECT_EQ(s.AnalysisWidth, 300);
  EXPECT_EQ(s.RoundOff, 50);
  EXPECT_EQ(s.FluidTemp, 20);
  EXPECT_EQ(s.SurfaceRoughness1, 0.0001);
  EXPECT_EQ(s.SurfaceRoughness2, 0.003);
  EXPECT_EQ(s.ConfigFile, "Other.cfg");
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_FALSE(fs::exists(dir / "User.cfg"));
  EXPECT_EQ(defaultsWritten, 0);

  s.RoundOff = 100;
  // The load put Other.cfg in the record, and the save follows that name; only the sixth line
  // changes, from 50 to 100.
  EXPECT_TRUE(settings::SaveSettings(s, dir).ok());
  EXPECT_EQ(Read("Other.cfg"),
            "\"/data/ducts\"\r\n2\r\n1.2\r\n4\r\n300\r\n100\r\n20\r\n0.0001\r\n0.003\r\n");
  EXPECT_FALSE(fs::exists(dir / "User.cfg"));
}

TEST_F(SettingsFileTest, AShortOtherFileIsLeftAndUserCfgWrittenBesideIt) {
  // One line short of nine, though every line present is good: a file is taken whole or not at
  // all, so none of these values may reach the record.
  const std::string eight = "\"/data/ducts\"\r\n2\r\n1.2\r\n4\r\n300\r\n50\r\n20\r\n0.0001\r\n";
  Write("Other.cfg", eight);
  settings::Settings s;
  EXPECT_TRUE(Load(s));
  ExpectDefaultsPath(s);
  EXPECT_EQ(Read("Other.cfg"), eight);
}

TEST_F(SettingsFileTest, AShortUserCfgIsReplacedByTheDefaults) {
  // The same eight lines under the name the defaults are written to, so here the short file is
  // lost, whereas a short file of another name stays.
  Write("User.cfg", "\"/data/ducts\"\r\n2\r\n1.2\r\n4\r\n300\r\n50\r\n20\r\n0.0001\r\n");
  settings::Settings s;
  EXPECT_TRUE(Load(s));
  ExpectDefaultsPath(s);
}

TEST_F(SettingsFileTest, AGarbledLineTakesTheDefaultsPath) {
  struct Case {
    int line;  // 1 to 9
    const char* text;
  };
  // One fault for each case, in an otherwise good file. 40000 and -32769 are numbers but do not
  // fit sixteen bits; "1,5" fails because the file takes only the point; nan and inf are refused
  // although a C++ number parser may know them; "0.002 m" has text left after the number.
  const std::vector<Case> cases = {
      {2, "abc"}, {2, "40000"}, {2, "-32769"}, {2, ""},    {3, "fast"}, {4, ""},
      {5, "1,5"}, {6, "40000"}, {6, "2.5.1"},  {7, "nan"}, {8, "inf"},  {9, "0.002 m"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"\"/data/ducts\"", "2",    "1.2", "4", "300", "50", "20",
                                      "0.0001",          "0.003"};
    // Cases count lines from 1, as the messages do, and the vector counts from 0.
    lines[static_cast<size_t>(c.line - 1)] = c.text;
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    Write("User.cfg", text);
    // The helper expects exactly one message, so those of the previous case have to go. User.cfg
    // itself is written afresh above.
    dialogs.shown.clear();

    settings::Settings s;
    EXPECT_TRUE(Load(s)) << "line " << c.line << " \"" << c.text << "\"";
    ExpectDefaultsPath(s);
  }
}

TEST_F(SettingsFileTest, IntegerLinesAtTheEdgesOfSixteenBitsRead) {
  // The basis takes the whole sixteen-bit range, even negative numbers, while the roundoff has
  // only its upper edge in common with it.
  Write("User.cfg", "\"/data\"\r\n-32768\r\n1.2\r\n4\r\n300\r\n32767\r\n20\r\n0.0001\r\n0.003\r\n");
  settings::Settings s;
  EXPECT_FALSE(Load(s));
  EXPECT_EQ(s.CalcBasis, -32768);
  EXPECT_EQ(s.RoundOff, 32767);
}

TEST_F(SettingsFileTest, APathWithACommaIsReadWhole) {
  // The comma belongs to the path because it stands inside the quotes, and the backslashes, single
  // in the file, are read as they are and not as escapes.
  Write("User.cfg",
        "\"C:\\Ducts, 2005\\Jobs\"\r\n0\r\n0.8\r\n5\r\n500\r\n25\r\n26\r\n0.00015\r\n0.002\r\n");
  settings::Settings s;
  EXPECT_FALSE(Load(s));
  EXPECT_EQ(s.DefPath, "C:\\Ducts, 2005\\Jobs");
}

TEST_F(SettingsFileTest, LineFeedEndsAndExponentNotationRead) {
  // Line feeds alone, a missing plus sign and a small e are all accepted, so a file need not look
  // like one the program wrote in order to load.
  Write("User.cfg", "\"/data\"\n1\n8E-01\n5\n5E+02\n25\n-2.6E+01\n1.5E-04\n2e-3\n");
  settings::Settings s;
  EXPECT_FALSE(Load(s));
  EXPECT_EQ(s.DefPath, "/data");
  EXPECT_EQ(s.CalcBasis, 1);
  EXPECT_EQ(s.MaxLPM, 0.8);
  EXPECT_EQ(s.AnalysisWidth, 500);
  EXPECT_EQ(s.FluidTemp, -26);
  EXPECT_EQ(s.SurfaceRoughness1, 0.00015);
  EXPECT_EQ(s.SurfaceRoughness2, 0.002);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SettingsFileTest, WhatIsSavedLoadsBack) {
  settings::Settings saved;
  saved.DefPath = "/home/some one/jobs, old";
  saved.CalcBasis = 3;
  saved.MaxLPM = 1.25;
  saved.MaxVelocity = 6;
  saved.AnalysisWidth = 123.456;
  saved.RoundOff = 30;
  saved.FluidTemp = -5.5;
  saved.SurfaceRoughness1 = 1.5e-5;
  saved.SurfaceRoughness2 = 0.0025;
  // The name has to be set by hand because this record was never loaded; it tells the save where
  // to write.
  saved.ConfigFile = "User.cfg";
  // Both rounds must give the same bytes, so a file saved under a decimal comma loads under a
  // point and the other way round. 1.5e-5 is written out as 0.000015.
  for (char separator : {'.', ','}) {
    platform::SetScreenDecimalSeparator(separator);
    ASSERT_TRUE(settings::SaveSettings(saved, dir).ok());
    EXPECT_EQ(Read("User.cfg"),
              "\"/home/some one/jobs, old\"\r\n3\r\n1.25\r\n6\r\n123.456\r\n30\r\n-5.5\r\n"
              "0.000015\r\n0.0025\r\n")
        << separator;
    settings::Settings loaded;
    EXPECT_FALSE(Load(loaded));
    EXPECT_EQ(loaded, saved) << separator;
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SettingsFileTest, TheDefaultFileKeepsThePointUnderADecimalComma) {
  platform::SetScreenDecimalSeparator(',');
  settings::Settings s;
  EXPECT_TRUE(Load(s));
  ExpectDefaultsPath(s);
}

TEST_F(SettingsFileTest, AFailedSaveLeavesTheOldFile) {
  Write("User.cfg", kOtherText);
  settings::Settings s;
  ASSERT_FALSE(Load(s));
  s.ConfigFile = "User.cfg";
  s.MaxVelocity = 7;
  const FileSizeLimit diskFull(3);
  EXPECT_FALSE(settings::SaveSettings(s, dir).ok());
  EXPECT_EQ(Read("User.cfg"), kOtherText);
  // Listing the folder shows that the failed save left no partial or temporary file beside the old
  // one.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"User.cfg"});
}

TEST_F(SettingsFileTest, AFolderThatWouldNotReadBackIsNeverWritten) {
  Write("User.cfg", kOtherText);
  // The save refuses such a path itself, whatever the dialog checked before, and does so before
  // touching the file: the old bytes stay, and the failure names the file.
  for (const char* path : {"/jobs/\"Tower\"", "/jobs/two\r\nlines"}) {
    settings::Settings s;
    ASSERT_FALSE(Load(s));
    s.ConfigFile = "User.cfg";
    s.DefPath = path;
    const auto saved = settings::SaveSettings(s, dir);
    ASSERT_FALSE(saved.ok()) << path;
    EXPECT_EQ(saved.error().file, (dir / "User.cfg").string());
    EXPECT_EQ(Read("User.cfg"), kOtherText) << path;
  }
}

TEST_F(SettingsFileTest, FoldersAndHiddenFilesAreNotConfigFiles) {
  // Both names end in .cfg, yet neither may count as a configuration file. The hidden one holds
  // valid text, so only its leading dot can be why it is passed over.
  fs::create_directory(dir / "x.cfg");
  Write(".a.cfg", kOtherText);
  settings::Settings s;
  EXPECT_TRUE(Load(s));
  ExpectDefaultsPath(s);
  EXPECT_EQ(Read(".a.cfg"), kOtherText);
  EXPECT_TRUE(fs::is_directory(dir / "x.cfg"));
}

TEST_F(SettingsFileTest, TheExtensionMatchesInAnyLetterCase) {
  Write("OLD.CFG", kOtherText);
  settings::Settings s;
  EXPECT_FALSE(Load(s));
  // The name is kept in the letters the folder has, because a save under another case would make a
  // second file where names are case-sensitive.
  EXPECT_EQ(s.ConfigFile, "OLD.CFG");
  EXPECT_EQ(s.RoundOff, 50);
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadGivesAReason) {
  fs::create_directory(dir / "x.cfg");
  Write("User.cfg", "\"/data\"\r\n0\r\n0.8\r\n5\r\n500\r\n40000\r\n26\r\n0.00015\r\n0.002\r\n");
  struct Case {
    const char* name;
    const char* inReason;
  };
  // Three ways to fail: no such file, a folder in its place, and a bad value. Every reason must
  // say where to look, by the file's name or, for a roundoff of 40000, by its line.
  for (const Case& c :
       {Case{"missing.cfg", "missing.cfg"}, Case{"x.cfg", "x.cfg"}, Case{"User.cfg", "line 6"}}) {
    const auto read = settings::ReadSettingsFile(dir / c.name);
    ASSERT_FALSE(read.ok()) << c.name;
    const std::string reason = platform::FailureText(read.error());
    EXPECT_NE(reason.find(c.inReason), std::string::npos) << reason;
  }
}

TEST_F(SettingsFileTest, OnlyARegularFileOfAConfigurationFilesSizeIsRead) {
  // Opening a pipe that has no writer can block for good, and /dev/zero never ends, so the kind of
  // file has to be settled before any reading. Without that check this test would hang rather than
  // fail.
  const fs::path fifo = dir / "Pipe.cfg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A value of 10 MB on line 3: the message must neither hold it nor is the file read whole.
  Write("Huge.cfg", "\"/data\"\r\n0\r\n" + std::string(10'000'000, '8') +
                        "\r\n5\r\n500\r\n25\r\n26\r\n0.00015\r\n0.002\r\n");
  struct Case {
    fs::path file;
    const char* reason;
  };
  const Case cases[] = {
      {fifo, "the file is not a regular file"},
      {"/dev/zero", "the file is not a regular file"},
      {dir / "Huge.cfg", "the file is larger than 65536 bytes"},
  };
  for (const Case& c : cases) {
    const auto read = settings::ReadSettingsFile(c.file);
    ASSERT_FALSE(read.ok()) << c.file;
    EXPECT_EQ(platform::FailureText(read.error()), c.file.string() + ": " + c.reason + ".");
  }
}

TEST_F(SettingsFileTest, AFaultyLineIsQuotedShortAndHarmless) {
  struct Case {
    std::string text;  // line 3
    std::string found;
  };
  const Case cases[] = {
      {"\x1b]0;owned\x07\x1b[2J", "\"?]0;owned??[2J\""},
      {std::string(60'000, '9') + "x", "\"" + std::string(40, '9') + "...\""},
      {"0,8 \xE2\x80\xAE", "\"0,8 ?\""},
  };
  for (const Case& c : cases) {
    Write("User.cfg",
          "\"/data\"\r\n0\r\n" + c.text + "\r\n5\r\n500\r\n25\r\n26\r\n0.00015\r\n0.002\r\n");
    const auto read = settings::ReadSettingsFile(dir / "User.cfg");
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(platform::FailureText(read.error()),
              (dir / "User.cfg").string() + ", line 3: a number expected, found " + c.found + ".");
  }
}

// A hand-edited value is held to what the Options dialog's box for it takes, and a number the
// program could not write back is out of range: the file is refused, naming its line and field.
TEST_F(SettingsFileTest, ValuesTheOptionsDialogWouldRefuseAreFaultsOfTheFile) {
  struct Case {
    int line;
    std::string text;
    std::string reason;
  };
  // Used where the number itself cannot be held or written back, as opposed to one outside its
  // field's own limits, which gets the field's sentence instead.
  const std::string range =
      " is out of range (beyond -1.79769313486231E+308 to "
      "1.79769313486231E+308)";
  // The roundoff of -32768 fits sixteen bits and is still refused, since the field starts at 1,
  // and 0.4 fails because it rounds to 0. In the last case 1 with 400 zeros and e-1 is 1E+399,
  // beyond any double; its quotation is the 1 and 39 zeros, then dots.
  const std::vector<Case> cases = {
      {6, "-25",
       "Size Selection Roundoff (mm) must be a whole number from 1 to 32767, found "
       "\"-25\""},
      {6, "-32768",
       "Size Selection Roundoff (mm) must be a whole number from 1 to 32767, "
       "found \"-32768\""},
      {6, "0.4",
       "Size Selection Roundoff (mm) must be a whole number from 1 to 32767, found "
       "\"0.4\""},
      {6, "40000",
       "Size Selection Roundoff (mm) must be a whole number from 1 to 32767, found "
       "\"40000\""},
      {6, "1e400", "Size Selection Roundoff (mm): \"1e400\"" + range},
      {7, "-300",
       "Fluid Temperature (deg C) must be a number from -273.15 to 300, found "
       "\"-300\""},
      {7, "1E+06",
       "Fluid Temperature (deg C) must be a number from -273.15 to 300, found "
       "\"1E+06\""},
      {8, "1E+300",
       "Rigid Duct Surface Roughness (m) must be a number from 0 to 0.1, found "
       "\"1E+300\""},
      {9, "-0.002",
       "Flexible Duct Surface Roughness (m) must be a number from 0 to 0.1, found "
       "\"-0.002\""},
      {3, "1.7976931348623157E+308",
       "Default Pressure Drop (Pa/m): \"1.7976931348623157E+308\"" + range},
      {4, "1" + std::string(400, '0') + "e-1",
       "Default Velocity (m/s): \"" + std::string(40, '0').replace(0, 1, "1") + "...\"" + range},
  };
  // The expected words are the same in both rounds: a message about the file gives its bounds with
  // a point, as the file does, while the dialog uses the screen's separator.
  for (char separator : {'.', ','}) {
    platform::SetScreenDecimalSeparator(separator);
    for (const Case& c : cases) {
      std::vector<std::string> lines = {"\"/data/ducts\"", "2",    "1.2", "4", "300", "50", "20",
                                        "0.0001",          "0.003"};
      lines[static_cast<size_t>(c.line - 1)] = c.text;
      std::string text;
      for (const auto& line : lines) text += line + "\r\n";
      Write("User.cfg", text);
      const auto read = settings::ReadSettingsFile(dir / "User.cfg");
      ASSERT_FALSE(read.ok()) << c.text;
      EXPECT_EQ(
          platform::FailureText(read.error()),
          (dir / "User.cfg").string() + ", line " + std::to_string(c.line) + ": " + c.reason + ".");

      // At start-up such a file is one that cannot be read: the defaults replace it.
      dialogs.shown.clear();
      settings::Settings s;
      EXPECT_TRUE(Load(s)) << c.text;
      ExpectDefaultsPath(s);
    }
  }
}

TEST_F(SettingsFileTest, ValuesAtTheEdgesOfTheOptionsDialogsRangesRead) {
  // The lower edges, all of which count as inside: -273.15 degrees, a roughness of 0 and a
  // roundoff of 1. The velocity is the largest number with fifteen digits that a double can hold.
  Write("User.cfg",
        "\"/data\"\r\n0\r\n-1E+300\r\n1.79769313486231E+308\r\n0\r\n1\r\n-273.15\r\n0\r\n"
        "0.1\r\n");
  settings::Settings s;
  EXPECT_FALSE(Load(s));
  EXPECT_EQ(s.MaxLPM, -1e300);
  EXPECT_EQ(s.MaxVelocity, 1.79769313486231e308);
  EXPECT_EQ(s.RoundOff, 1);
  EXPECT_EQ(s.FluidTemp, -273.15);
  EXPECT_EQ(s.SurfaceRoughness1, 0);
  EXPECT_EQ(s.SurfaceRoughness2, 0.1);
  // The upper edges: 300 degrees and a roughness of 0.1, now in the other of the two roughness
  // fields. 32767.4 passes because the roundoff is rounded before it is checked.
  Write("User.cfg", "\"/data\"\r\n0\r\n0.8\r\n5\r\n500\r\n32767.4\r\n300\r\n0.1\r\n0\r\n");
  EXPECT_FALSE(Load(s));
  EXPECT_EQ(s.RoundOff, 32767);
  EXPECT_EQ(s.FluidTemp, 300);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SettingsFileTest, AnOutOfRangeFileOfAnotherNameIsLeftAsItWas) {
  // Nine well-formed lines with a single value outside its range, the roundoff of -25. The
  // defaults go to User.cfg, so the user's own file remains for correction.
  const std::string text = "\"/data\"\r\n0\r\n0.8\r\n5\r\n500\r\n-25\r\n26\r\n0.00015\r\n0.002\r\n";
  Write("Mine.cfg", text);
  settings::Settings s;
  EXPECT_TRUE(Load(s));
  ExpectDefaultsPath(s);
  EXPECT_EQ(Read("Mine.cfg"), text);
}

}  // namespace

TEST_F(SettingsFileTest, AGoodUserCfgIsNeverOverwrittenBecauseOfAnotherBadFile) {
  const std::string good =
      "\"/data/ducts\"\r\n1\r\n1.2\r\n4\r\n300\r\n50\r\n20\r\n0.0001\r\n0.003\r\n";
  // A bad file must not end the search: the load still has to find the good User.cfg. Taking the
  // defaults path here would write over the user's values.
  Write("A.cfg", "junk\r\n");
  Write("User.cfg", good);
  settings::Settings s;
  EXPECT_FALSE(Load(s));
  EXPECT_EQ(s.ConfigFile, "User.cfg");
  EXPECT_EQ(s.RoundOff, 50);
  EXPECT_EQ(Read("User.cfg"), good);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SettingsFileTest, TheDefaultsMessageSaysWhenUserCfgCouldNotBeSaved) {
  // In force from the start, so the very first write of the defaults fails. No User.cfg may
  // remain, not even a cut-off one, and the record still has usable values.
  const FileSizeLimit diskFull(3);
  settings::Settings s;
  EXPECT_TRUE(Load(s));
  ExpectDefaults(s);
  EXPECT_FALSE(Read("User.cfg").has_value());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, "Defaults Set");
  // Only the start of the message is compared; the reason that follows it depends on the system.
  EXPECT_EQ(
      dialogs.shown[0].prompt.rfind(
          "Configuration File Missing.  Default Values Set, but User.cfg could not be saved:", 0),
      0u);
}
