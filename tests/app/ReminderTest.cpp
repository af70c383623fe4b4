#include "app/PipSound.h"
#include "app/Reminder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/RecordingReporter.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

using namespace ventaro;

using platform::Answer;

namespace {

const char* const kQuestionTitle = "Ventaro's harmless self advertising";

class RecordingSound : public platform::Sound {
 public:
  std::vector<std::string> played;
  bool fail = false;
  // The one failure a sound port may raise: no memory to start the sound.
  void PlayFileAsync(const std::string& path) override {
    played.push_back(path);
    if (fail) throw std::bad_alloc();
  }
  void Beep() override {}
};

// The same number every time.
class FixedRandom final : public platform::RandomSource {
 public:
  explicit FixedRandom(double value) : value_(value) {}
  double Uniform01() override { return value_; }

 private:
  double value_;
};

class ThrowingDialogs : public ScriptedDialogs {
 public:
  Answer MessageBox(const std::string&, const std::string&, platform::Buttons,
                    platform::Icon) override {
    throw std::runtime_error("no display");
  }
};

class ReminderTest : public ::testing::Test {
 protected:
  ReminderTest() { clock.now = {2005, 4, 17, 10, 30, 0}; }

  void Stamp(const std::string& text) { ASSERT_TRUE(store.Set(app::kReminderValue, text).ok()); }
  // The stamp's file as earlier versions could write it: a 32-bit number, four bytes.
  void StampNumber(std::uint32_t number) {
    const auto file = store.ValueFile(app::kReminderValue);
    std::filesystem::create_directories(file.parent_path());
    std::string bytes = "4\n";
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((number >> (8 * i)) & 0xFF));
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // The stamp as the store reads it.
  std::optional<std::string> Stored() {
    auto value = store.Get(app::kReminderValue);
    if (!value || !*value) return std::nullopt;
    return **value;
  }
  // Its file's bytes.
  std::optional<std::string> StoredFile() {
    return ReadBytes(store.ValueFile(app::kReminderValue));
  }
  platform::Result<void> Check(double r = 0.25) {
    FixedRandom random{r};
    app::ReminderEnv env{store, clock, dialogs, reporter, random, host};
    return app::CheckReminder(env);
  }
  int Liars() const {
    int count = 0;
    for (const auto& message : reporter.reported) count += message.text == "Liar!";
    return count;
  }

  TempFolder folder;
  platform::FileUserStore store{folder.path() / "registry"};
  FixedClock clock;
  ScriptedDialogs dialogs;
  RecordingReporter reporter;
  // Counts the About boxes the reminder opens.
  class CountingHost final : public app::ReminderHost {
   public:
    explicit CountingHost(int& count) : count_(count) {}
    void ShowAboutModeless() override { ++count_; }

   private:
    int& count_;
  };
  int aboutBoxes = 0;
  CountingHost host{aboutBoxes};
};

TEST_F(ReminderTest, ThisMonthsStampKeepsEverythingQuiet) {
  clock.now = {2005, 3, 31, 23, 59, 59};
  Stamp(std::string("032005"));
  EXPECT_TRUE(Check().ok());
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(aboutBoxes, 0);
  EXPECT_EQ(*Stored(), "032005");
}

TEST_F(ReminderTest, ANewMonthAsksOnceStampsItAndOpensTheAboutBox) {
  Stamp(std::string("032005"));
  dialogs.answers = {Answer::Yes};
  EXPECT_TRUE(Check().ok());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, kQuestionTitle);
  EXPECT_EQ(dialogs.shown[0].buttons, platform::Buttons::YesNo);
  EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Question);
  // A text value of six bytes, no terminating zero, in the file format users have.
  EXPECT_EQ(StoredFile(), std::string("1\n042005"));
  EXPECT_EQ(aboutBoxes, 1);

  EXPECT_TRUE(Check().ok());  // the same month again
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(aboutBoxes, 1);
}

TEST_F(ReminderTest, OnlyTheFirstSixCharactersOfTheStampCount) {
  clock.now.month = 3;
  for (const std::string& stamp : {std::string("032005\0", 7), std::string("032005xyz")}) {
    SCOPED_TRACE(stamp);
    Stamp(stamp);
    EXPECT_TRUE(Check().ok());
    EXPECT_TRUE(dialogs.shown.empty());
  }
  Stamp(std::string("03200"));  // shorter than a stamp: a different month
  EXPECT_TRUE(Check().ok());
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(ReminderTest, ANumberStampIsComparedAsItsDecimalText) {
  clock.now = {2005, 11, 1};
  StampNumber(112005);
  EXPECT_TRUE(Check().ok());
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ReminderTest, WithoutTheStoreTheReminderCreatesIt) {
  ASSERT_FALSE(std::filesystem::exists(folder.path() / "registry"));
  EXPECT_TRUE(Check().ok());
  EXPECT_EQ(dialogs.shown.size(), 1u);
  ASSERT_TRUE(Stored());
  EXPECT_EQ(*Stored(), "042005");
  EXPECT_EQ(aboutBoxes, 1);
}

TEST_F(ReminderTest, NoEarnsExactlyOneLiarBoxAndYesNone) {
  struct Case {
    Answer answer;
    int liars;
  };
  for (const Case c : {Case{Answer::No, 1}, Case{Answer::Yes, 0}}) {
    SCOPED_TRACE(c.liars);
    Stamp(std::string("012000"));
    dialogs = ScriptedDialogs{};
    reporter.reported.clear();
    dialogs.answers = {c.answer};
    aboutBoxes = 0;
    ASSERT_TRUE(Check().ok());
    EXPECT_EQ(Liars(), c.liars);
    EXPECT_EQ(dialogs.shown.size(), 1u);  // the question, asked
    EXPECT_EQ(reporter.reported.size(), static_cast<std::size_t>(c.liars));
    // A remark: the window's box shows it without an icon.
    if (c.liars) {
      EXPECT_EQ(reporter.reported.back(),
                (ReportedMessage{platform::Severity::Remark, "Liar!", "Ventaro"}));
    }
    EXPECT_EQ(*Stored(), "042005");
    EXPECT_EQ(aboutBoxes, 1);
  }
}

TEST_F(ReminderTest, TheRandomNumberPicksTheMessage) {
  struct Case {
    double r;
    const char* message;
  };
  const Case cases[] = {
      {0.0, "Enjoying Ventaro?"},
      {0.2, "Lying awake at night, just wondering how much better Ventaro could be?"},
      {1.0 / 3, "Been thinking about how good your company's name would look on Ventaro?"},
      {0.5, "Think Ventaro could be improved?"},
      {0.7, "Been searching for the ultimate duct sizing software?"},
      {0.999, "Been searching for the ultimate pipe sizing software?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    Stamp(std::string("012000"));
    dialogs = ScriptedDialogs{};
    EXPECT_TRUE(Check(c.r).ok());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].prompt, c.message);
  }
}

// What a dialog raises reaches the caller, which ends the courtesy: the reminder catches
// nothing, and neither stamps the month nor opens the About box past it.
TEST_F(ReminderTest, WorksWithoutAnAboutBoxAndLetsAFailingDialogReachTheCaller) {
  app::NullReminderHost nobody;
  FixedRandom zero{0.0};
  app::ReminderEnv bare{store, clock, dialogs, reporter, zero, nobody};
  EXPECT_TRUE(app::CheckReminder(bare).ok());
  EXPECT_EQ(*Stored(), "042005");

  clock.now.month = 5;
  ThrowingDialogs broken;
  app::ReminderEnv failing{store, clock, broken, reporter, zero, host};
  EXPECT_THROW((void)app::CheckReminder(failing), std::runtime_error);
  EXPECT_EQ(*Stored(), "042005");
  EXPECT_EQ(aboutBoxes, 0);
}

// The store an earlier version left, stamped April 2005, keeps that month quiet and asks in May.
TEST_F(ReminderTest, AStampLeftByAnEarlierVersionStillCounts) {
  std::filesystem::copy(std::filesystem::path(FIXTURES) / "registry", folder.path() / "registry",
                        std::filesystem::copy_options::recursive);
  EXPECT_TRUE(Check().ok());
  EXPECT_TRUE(dialogs.shown.empty());
  clock.now.month = 5;
  EXPECT_TRUE(Check().ok());
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(StoredFile(), "1\n052005");
}

// A stamp that cannot be read is no stamp, and one that cannot be kept only means asking
// again: the calculator carries on either way.
TEST_F(ReminderTest, AStampThatCannotBeReadOrKeptOnlyMeansAskingAgain) {
  std::filesystem::create_directories(store.ValueFile(app::kReminderValue));
  ASSERT_FALSE(store.Get(app::kReminderValue).ok());
  for (int round = 1; round <= 2; ++round) {
    const auto checked = Check();
    ASSERT_FALSE(checked.ok());  // the stamp's failure, for the caller to let go
    EXPECT_EQ(checked.error().file, store.ValueFile(app::kReminderValue).string());
    EXPECT_EQ(dialogs.shown.size(), static_cast<std::size_t>(round));
    EXPECT_EQ(aboutBoxes, round);
  }
}

TEST_F(ReminderTest, TheStampIsTwoDigitMonthAndFourDigitYear) {
  const std::pair<platform::LocalTime, const char*> cases[] = {{{2005, 4, 1}, "042005"},
                                                               {{1999, 12, 31}, "121999"},
                                                               {{987, 1, 1}, "010987"},
                                                               {{2026, 10, 15}, "102026"}};
  for (const auto& [when, stamp] : cases) {
    clock.now = when;
    Stamp(std::string("000000"));
    EXPECT_TRUE(Check().ok());
    EXPECT_EQ(*Stored(), stamp);
  }
}

// Start-up stamps the month itself when it sets the defaults, so a first run asks nothing.
TEST_F(ReminderTest, StampMonthKeepsThisMonthAsMmyyyy) {
  struct Case {
    int year, month;
    const char* stamp;
  };
  for (const Case& c :
       {Case{2005, 3, "032005"}, Case{1999, 12, "121999"}, Case{2010, 1, "012010"}}) {
    clock.now = {c.year, c.month, 28, 23, 59, 59};
    EXPECT_EQ(app::MonthStamp(clock), c.stamp);
    ASSERT_TRUE(app::StampMonth(store, clock).ok());
    EXPECT_EQ(Stored(), c.stamp);
  }
}

TEST(PlayPipSound, HandsThePathToTheSoundAndSwallowsItsErrors) {
  RecordingSound sound;
  app::PlayPipSound(sound, "/opt/ventaro/Pip.jpv");
  sound.fail = true;
  EXPECT_NO_THROW(app::PlayPipSound(sound, "missing/Pip.jpv"));
  EXPECT_EQ(sound.played, (std::vector<std::string>{"/opt/ventaro/Pip.jpv", "missing/Pip.jpv"}));
}

}  // namespace
