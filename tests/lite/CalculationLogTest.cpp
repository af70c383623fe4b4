#include <gtest/gtest.h>

#include "lite/CalculationLog.h"
#include "platform/NumberText.h"
#include "platform/SafeFile.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingViewer.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

using namespace ventaro;
using namespace ventaro::lite;

namespace {

MinorLogState TwoRows() {
  MinorLogState log;
  log.MinorLog.push_back(*MakeLogEntry(250, 500, 300, 2.51, 0.90, 0));
  log.MinorLog.push_back(*MakeLogEntry(400, 300, 300, 2.50, 0.25, 3));
  return log;
}

std::string Fixture(const char* name) {
  return *ReadBytes(std::string(FIXTURES) + "/" + name);
}

class CalculationLogTest : public ::testing::Test {
 protected:
  TempFolder folder;
  FixedClock clock;
  settings::Settings settings;
  void SetUp() override {
    clock.now = {2005, 3, 14, 14, 35, 10};
    settings.DefPath = "/somewhere/else";
  }
};

}  // namespace

TEST(LogEntry, RatioIsTheLargerSideOverTheSmallerToOneDecimal) {
  struct Case {
    double width, height;
    float ratio;
  };
  const Case cases[] = {
      {500, 300, 1.7f}, {300, 300, 1.0f}, {300, 500, 1.7f}, {375, 300, 1.3f}, {1000, 100, 10.0f}};
  for (const auto& c : cases) {
    EXPECT_EQ(MakeLogEntry(250, c.width, c.height, 2.51, 0.9, 0)->Ratio, c.ratio) << c.width;
  }
}

// A row that cannot be logged says why, for whoever would tell.
TEST(LogEntry, ARowBeyondSinglePrecisionOrWithoutASideMakesNoRecord) {
  const struct {
    double flow, width, height, velocity, loss;
    const char* reason;
  } cases[] = {
      {250, 0, 300, 2.51, 0.9, "a side of the duct is not above zero"},
      {250, 500, -300, 2.51, 0.9, "a side of the duct is not above zero"},
      {250, 500, 300, 2.51, 1e40, "a value is beyond single precision"},
      {-1e39, 500, 300, 2.51, 0.9, "a value is beyond single precision"},
  };
  for (const auto& c : cases) {
    const auto entry = MakeLogEntry(c.flow, c.width, c.height, c.velocity, c.loss, 0);
    ASSERT_FALSE(entry) << c.reason;
    EXPECT_EQ(entry.error().reason, c.reason);
  }
}

TEST_F(CalculationLogTest, TheFileIsByteForByteTheFixture) {
  EXPECT_EQ(LogFileText(TwoRows(), clock), Fixture("TwoRows.vlg"));
}

TEST_F(CalculationLogTest, TwelveHourClockAndTwoDigitFields) {
  struct Case {
    int hour, minute;
    const char* text;
  };
  const Case cases[] = {{0, 5, "12:05 AM"},
                        {11, 59, "11:59 AM"},
                        {12, 0, "12:00 PM"},
                        {13, 7, "01:07 PM"},
                        {23, 30, "11:30 PM"}};
  for (const auto& c : cases) {
    clock.now = {2026, 1, 2, c.hour, c.minute, 0};
    const std::string text = LogFileText(MinorLogState{}, clock);
    EXPECT_NE(text.find("\r\n02-Jan-26\r\n" + std::string(c.text) + "\r\n"), std::string::npos)
        << text;
  }
}

TEST_F(CalculationLogTest, NumbersUseTheScreenSeparator) {
  platform::SetScreenDecimalSeparator(',');
  MinorLogState log;
  log.MinorLog.push_back(*MakeLogEntry(250, 500, 300, 2.51, 0.90, 0));
  const std::string text = LogFileText(log, clock);
  platform::SetScreenDecimalSeparator('.');
  EXPECT_NE(text.find("250\t500\t300\t1,7\t2,51\t0,9\t0\r\n"), std::string::npos);
}

TEST_F(CalculationLogTest, RecordLogWritesTheFileChosenAndEmptiesTheLog) {
  auto log = TwoRows();
  const std::string path = (folder.path() / "Office.vlg").string();
  ASSERT_TRUE(RecordLog(log, settings, path, clock).ok());
  EXPECT_EQ(ReadBytes(path), Fixture("TwoRows.vlg"));
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_TRUE(log.MinorLog.empty());
  EXPECT_EQ(settings.DefPath, folder.path().string());
}

TEST_F(CalculationLogTest, TheLogDialogsOfferLogFilesFromTheDefaultFolder) {
  const platform::FileDialogOptions save = RecordLogDialog(settings);
  const platform::FileDialogOptions open = OpenLogDialog(settings);
  for (const auto& o : {save, open}) {
    EXPECT_EQ(o.filter, "Ventaro Logs (*.vlg)|*.vlg|All Files (*.*)|*.*");
    EXPECT_EQ(o.defaultExt, "vlg");
    EXPECT_EQ(o.initialDir, "/somewhere/else");
    EXPECT_EQ(o.fileName, "");
    EXPECT_FALSE(o.mustExist);
  }
  EXPECT_TRUE(save.confirmReplace);
  EXPECT_FALSE(open.confirmReplace);
}

TEST_F(CalculationLogTest, AFailedWriteKeepsTheOldFileAndTheLog) {
  const auto path = folder.path() / "Office.vlg";
  const std::string before = "an older log\r\n";
  ASSERT_TRUE(platform::WriteFileSafely(path, before).ok());
  auto log = TwoRows();
  const FileSizeLimit diskFull(10);
  const auto recorded = RecordLog(log, settings, path.string(), clock);
  ASSERT_FALSE(recorded.ok());
  EXPECT_EQ(recorded.error().file, path.string());
  EXPECT_FALSE(recorded.error().reason.empty());
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(log.Count(), 2u);
  EXPECT_EQ(settings.DefPath, "/somewhere/else");
}

TEST_F(CalculationLogTest, OpenLogShowsTheFileAndMovesTheDefaultFolder) {
  RecordingViewer viewer;
  const std::string path = (folder.path() / "Office.vlg").string();
  EXPECT_TRUE(OpenLog(settings, path, viewer).ok());
  EXPECT_EQ(viewer.opened, std::vector<std::string>{path});
  EXPECT_EQ(settings.DefPath, folder.path().string());

  // A viewer that cannot start fails and moves nothing.
  viewer.works = false;
  settings.DefPath = "/x";
  const auto opened = OpenLog(settings, path, viewer);
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(platform::FailureText(opened.error()), "No viewer could be started for " + path + ".");
  EXPECT_EQ(opened.error().file, path);
  EXPECT_EQ(settings.DefPath, "/x");
}

TEST_F(CalculationLogTest, AFolderTheSettingsCannotHoldIsNotKeptButTheLogIsSaved) {
  const auto quoted = folder.path() / "Job \"Tower\"";
  ASSERT_TRUE(std::filesystem::create_directory(quoted));
  const std::string path = (quoted / "Office.vlg").string();
  auto log = TwoRows();
  ASSERT_TRUE(RecordLog(log, settings, path, clock).ok());
  EXPECT_EQ(ReadBytes(path), Fixture("TwoRows.vlg"));
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_EQ(settings.DefPath, "/somewhere/else");

  RecordingViewer viewer;
  EXPECT_TRUE(OpenLog(settings, path, viewer).ok());
  EXPECT_EQ(viewer.opened, std::vector<std::string>{path});
  EXPECT_EQ(settings.DefPath, "/somewhere/else");
}
