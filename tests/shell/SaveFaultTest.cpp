// A full disk or an I/O error at each step of a save: the file that was there stays byte for
// byte, nothing is left beside it, and the reason names the file and the error.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "shell/SaveFixture.h"
#include "support/FileBytes.h"

namespace {

using platform::SaveFault;
using platform::SaveStep;

const std::string kOld = "the project as it was\r\n";
const std::string kNew(64 * 1024, 'n');

struct StepCase {
  const char* what;
  SaveStep step;
  std::size_t afterBytes;
  const char* verb;
};

const StepCase kSteps[] = {
    {"create", SaveStep::Create, 0, "cannot write"},
    {"first byte", SaveStep::Write, 0, "cannot write"},
    {"midway", SaveStep::Write, 40000, "cannot write"},
    {"last byte", SaveStep::Write, 64 * 1024, "cannot write"},
    {"sync", SaveStep::Sync, 0, "cannot write"},
    {"close", SaveStep::Close, 0, "cannot write"},
    {"link", SaveStep::Link, 0, "cannot write"},
    {"rename", SaveStep::Rename, 0, "cannot replace"},
};

using SaveFaultTest = SaveTest;

TEST_P(SaveFaultTest, AFailedStepLeavesTheOldFileAndNoTemporary) {
  const auto target = folder.path() / "Office.vpj";
  for (const StepCase& c : kSteps) {
    if (c.step == SaveStep::Link && !GetParam()) continue;  // a named temporary needs no link
    for (int error : {ENOSPC, EIO}) {
      const std::string label = std::string(c.what) + " " + std::strerror(error);
      ASSERT_TRUE(platform::WriteFileSafely(target, kOld).ok());
      platform::SetSaveFaultForTests(SaveFault{c.step, error, c.afterBytes});
      const auto written = platform::WriteFileSafely(target, kNew);
      ASSERT_FALSE(written.ok()) << label;
      EXPECT_EQ(written.error().reason,
                std::string(c.verb) + " " + target.string() + ": " + std::strerror(error));
      EXPECT_EQ(written.error().file, target.string());
      EXPECT_EQ(ReadBytes(target), kOld) << label;
      EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"Office.vpj"}) << label;
    }
  }
}

TEST_P(SaveFaultTest, AFailedFirstSaveCreatesNothing) {
  const auto target = folder.path() / "Office.vpj";
  for (const StepCase& c : kSteps) {
    if (c.step == SaveStep::Link && !GetParam()) continue;
    platform::SetSaveFaultForTests(SaveFault{c.step, EIO, c.afterBytes});
    EXPECT_FALSE(platform::WriteFileSafely(target, kNew).ok()) << c.what;
    EXPECT_TRUE(NamesIn(folder.path()).empty()) << c.what;
  }
}

// Once the rename is done the new file is in place, but a folder that may not have reached the
// disk means the save may not survive a power cut: that is still reported.
TEST_P(SaveFaultTest, AFailedFolderSyncIsReportedWithTheNewFileInPlace) {
  const auto target = folder.path() / "Office.vpj";
  ASSERT_TRUE(platform::WriteFileSafely(target, kOld).ok());
  platform::SetSaveFaultForTests(SaveFault{SaveStep::SyncFolder, EIO, 0});
  const auto written = platform::WriteFileSafely(target, kNew);
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().reason, "cannot write " + target.string() + ": " + std::strerror(EIO));
  EXPECT_EQ(ReadBytes(target), kNew);
  EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"Office.vpj"});
}

INSTANTIATE_TEST_SUITE_P(Temporaries, SaveFaultTest, ::testing::Bool(), TemporaryKind);

}  // namespace
