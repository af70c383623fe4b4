/*
 * Drives the safe file writer against a real temporary folder and checks both the bytes in the
 * target and the names left around it. WriteFileSafely answers with an empty string on success and
 * a reason on failure, while ReadWholeFile gives nullopt when there is no file to read. Failures
 * are forced by arming a fault just before a write. That fault outlives the call that sets it, so
 * the fixture clears it after each test.
 */
#include "shell/platform/SafeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class SafeFileTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::SetWriteFaultForTests(std::nullopt); }

  // Every name in the folder, so that a left-over temporary file shows.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  TempFolder folder;
  // Built from folder, so it must stay declared after it: members are initialised in declaration
  // order.
  const fs::path target = folder.path() / "User.cfg";
};

const std::string kOld = "\"/old\"\r\n0\r\n0.8\r\n";
using namespace std::string_literals;
// The s suffix keeps all 31 bytes; a plain literal would be cut at the nul, after 22, and the test
// would miss a writer that stops there.
const std::string kNew = "new bytes\r\nwith a nul \0 inside\n"s;

TEST_F(SafeFileTest, WritesTheWholeFile) {
  EXPECT_EQ(platform::WriteFileSafely(target, kNew), "");
  EXPECT_EQ(platform::ReadWholeFile(target), kNew);
  EXPECT_EQ(Names(), std::vector<std::string>{"User.cfg"});
}

TEST_F(SafeFileTest, ReplacesAnExistingFile) {
  // 62 bytes go in first and 16 replace them, so a writer that did not shorten the file would
  // leave a tail behind.
  ASSERT_EQ(platform::WriteFileSafely(target, kNew + kNew), "");
  EXPECT_EQ(platform::WriteFileSafely(target, kOld), "");
  EXPECT_EQ(platform::ReadWholeFile(target), kOld);
  EXPECT_EQ(platform::WriteFileSafely(target, ""), "");
  EXPECT_EQ(platform::ReadWholeFile(target), "");
  EXPECT_EQ(Names(), std::vector<std::string>{"User.cfg"});
}

TEST_F(SafeFileTest, ReplacingKeepsThePermissions) {
  ASSERT_EQ(platform::WriteFileSafely(target, kOld), "");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(platform::WriteFileSafely(target, kNew), "");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SafeFileTest, AFailedWriteLeavesThePreviousFileAndNoTemporary) {
  // The fault strikes before the first byte, after 3 bytes, and after 30 of the 31. It is armed
  // again in each round, after the old contents are restored, because one write uses it up.
  for (std::size_t failAfter : {std::size_t{0}, std::size_t{3}, kNew.size() - 1}) {
    ASSERT_EQ(platform::WriteFileSafely(target, kOld), "");
    platform::SetWriteFaultForTests(failAfter);
    EXPECT_NE(platform::WriteFileSafely(target, kNew), "") << failAfter;
    EXPECT_EQ(platform::ReadWholeFile(target), kOld) << failAfter;
    EXPECT_EQ(Names(), std::vector<std::string>{"User.cfg"}) << failAfter;
  }
}

TEST_F(SafeFileTest, AFailedFirstWriteCreatesNothing) {
  platform::SetWriteFaultForTests(3);
  EXPECT_NE(platform::WriteFileSafely(target, kNew), "");
  EXPECT_TRUE(Names().empty());
  // nullopt, not an empty string: an empty file left behind would read as "".
  EXPECT_EQ(platform::ReadWholeFile(target), std::nullopt);
}

TEST_F(SafeFileTest, TheFaultSpoilsOnlyTheNextWrite) {
  platform::SetWriteFaultForTests(3);
  EXPECT_NE(platform::WriteFileSafely(target, kNew), "");
  EXPECT_EQ(platform::WriteFileSafely(target, kNew), "");
  EXPECT_EQ(platform::ReadWholeFile(target), kNew);
}

TEST_F(SafeFileTest, TheFaultIsUsedUpByAWriteThatCouldNotStart) {
  platform::SetWriteFaultForTests(3);
  // The folder does not exist, so this write fails with or without the fault. The next write
  // succeeds only if the fault was spent here.
  EXPECT_NE(platform::WriteFileSafely(folder.path() / "missing" / "User.cfg", kNew), "");
  EXPECT_EQ(platform::WriteFileSafely(target, kNew), "");
  EXPECT_EQ(platform::ReadWholeFile(target), kNew);
}

TEST_F(SafeFileTest, WritingIntoAMissingFolderFailsWithAReason) {
  const fs::path missing = folder.path() / "missing" / "User.cfg";
  EXPECT_NE(platform::WriteFileSafely(missing, kNew), "");
  EXPECT_FALSE(fs::exists(missing.parent_path()));
  EXPECT_TRUE(Names().empty());
}

TEST_F(SafeFileTest, ReadingWhatIsNotAReadableFileGivesNothing) {
  EXPECT_EQ(platform::ReadWholeFile(folder.path() / "missing.cfg"), std::nullopt);
  // A folder is a name that exists but has no bytes to read, which must not pass for an empty
  // file.
  fs::create_directory(folder.path() / "x.cfg");
  EXPECT_EQ(platform::ReadWholeFile(folder.path() / "x.cfg"), std::nullopt);
}

}  // namespace
