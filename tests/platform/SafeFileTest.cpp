/*
 * Runs the safe writer and the capped reader against real files in a temporary folder. The write
 * tests save, sometimes with an injected disk fault, then compare the target byte for byte and
 * list the folder to see that no temporary file stayed behind. The read tests check which files
 * are refused and with what reason, and use a callback to change the file in the middle of a read.
 * Each test gets its own fixture object, so nothing carries over from one to the next.
 */
#include "platform/SafeFile.h"
#include "support/FileBytes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/TempFolder.h"

using namespace ventaro;

namespace fs = std::filesystem;

namespace {

class SafeFileTest : public ::testing::Test {
 protected:
  // Every name in the folder, so that a left-over temporary file shows.
  std::vector<std::string> Names() const {
    // Directory order is unspecified, but the lists are not sorted: the tests expect one name at
    // most.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  // Must be declared before target, whose initializer uses the folder's path; members are
  // initialized in the order of declaration.
  TempFolder folder;
  const fs::path target = folder.path() / "User.cfg";
};

// A disk that fills after this many bytes reached the temporary file.
platform::SaveSeams DiskFullAfter(std::size_t bytes) {
  // The fault travels in the argument of a single call, so there is nothing to switch off
  // afterwards.
  return platform::SaveSeams{
      platform::SaveFault{platform::SaveStep::Write, ENOSPC, bytes}, true, {}};
}

const std::string kOld = "\"/old\"\r\n0\r\n0.8\r\n";
using namespace std::string_literals;
// The s suffix makes this a std::string of the full 31 bytes; built from a plain literal it would
// end at the nul. Mixed line ends show that nothing is translated on the way to the disk.
const std::string kNew = "new bytes\r\nwith a nul \0 inside\n"s;

TEST_F(SafeFileTest, WritesTheWholeFile) {
  EXPECT_TRUE(platform::WriteFileSafely(target, kNew).ok());
  EXPECT_EQ(ReadBytes(target), kNew);
  EXPECT_EQ(Names(), std::vector<std::string>{"User.cfg"});
}

TEST_F(SafeFileTest, ReplacesAnExistingFile) {
  // The first content is 62 bytes and its replacement 16, so a tail of the longer file left behind
  // would show.
  ASSERT_TRUE(platform::WriteFileSafely(target, kNew + kNew).ok());
  EXPECT_TRUE(platform::WriteFileSafely(target, kOld).ok());
  EXPECT_EQ(ReadBytes(target), kOld);
  // Empty content is a valid save: the file exists with no bytes, which ReadBytes reports as ""
  // and not as nullopt.
  EXPECT_TRUE(platform::WriteFileSafely(target, "").ok());
  EXPECT_EQ(ReadBytes(target), "");
  EXPECT_EQ(Names(), std::vector<std::string>{"User.cfg"});
}

TEST_F(SafeFileTest, ReplacingKeepsThePermissions) {
  ASSERT_TRUE(platform::WriteFileSafely(target, kOld).ok());
  // Owner-only access is narrower than what a new file gets under the usual umask, so the check
  // fails if the replacement does not take over the old file's mode.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(platform::WriteFileSafely(target, kNew).ok());
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SafeFileTest, AFailedWriteLeavesThePreviousFileAndNoTemporary) {
  // Fails before the first byte, early on, and after 30 of the 31 bytes, when the temporary is
  // almost complete.
  for (std::size_t failAfter : {std::size_t{0}, std::size_t{3}, kNew.size() - 1}) {
    ASSERT_TRUE(platform::WriteFileSafely(target, kOld).ok());
    EXPECT_FALSE(platform::WriteFileSafely(target, kNew, DiskFullAfter(failAfter)).ok())
        << failAfter;
    EXPECT_EQ(ReadBytes(target), kOld) << failAfter;
    EXPECT_EQ(Names(), std::vector<std::string>{"User.cfg"}) << failAfter;
  }
}

TEST_F(SafeFileTest, AFailedFirstWriteCreatesNothing) {
  EXPECT_FALSE(platform::WriteFileSafely(target, kNew, DiskFullAfter(3)).ok());
  EXPECT_TRUE(Names().empty());
  // nullopt means there is no file, as opposed to an empty one.
  EXPECT_EQ(ReadBytes(target), std::nullopt);
}

TEST_F(SafeFileTest, TheFaultSpoilsOnlyTheSaveItIsGivenTo) {
  EXPECT_FALSE(platform::WriteFileSafely(target, kNew, DiskFullAfter(3)).ok());
  EXPECT_TRUE(platform::WriteFileSafely(target, kNew).ok());
  EXPECT_EQ(ReadBytes(target), kNew);
}

TEST_F(SafeFileTest, AFaultedSaveThatCouldNotStartLeavesTheNextOneWhole) {
  // This save fails for want of its folder, so the disk fault is never reached; it must not stay
  // pending and strike the next save.
  EXPECT_FALSE(
      platform::WriteFileSafely(folder.path() / "missing" / "User.cfg", kNew, DiskFullAfter(3))
          .ok());
  EXPECT_TRUE(platform::WriteFileSafely(target, kNew).ok());
  EXPECT_EQ(ReadBytes(target), kNew);
}

TEST_F(SafeFileTest, WritingIntoAMissingFolderFailsWithAReason) {
  const fs::path missing = folder.path() / "missing" / "User.cfg";
  EXPECT_FALSE(platform::WriteFileSafely(missing, kNew).ok());
  // The writer does not create missing parent folders.
  EXPECT_FALSE(fs::exists(missing.parent_path()));
  EXPECT_TRUE(Names().empty());
}

TEST_F(SafeFileTest, ReadingTakesRegularFilesUpToTheirCapOnly) {
  const fs::path fifo = folder.path() / "pipe.vpj";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(folder.path() / "folder.vpj");
  ASSERT_TRUE(platform::WriteFileSafely(target, "12345678").ok());
  struct Case {
    fs::path path;
    std::size_t cap;
    std::optional<std::string> bytes;  // nullopt: refused
    const char* reason;
  };
  // The cap is inclusive: 8 bytes pass with a cap of 8 and are refused with 7. A cap of 0 is a
  // real limit, not a way to ask for no limit.
  const Case cases[] = {
      {target, 8, "12345678", ""},
      {target, 100, "12345678", ""},
      {target, 7, std::nullopt, "the file is larger than 7 bytes"},
      {target, 0, std::nullopt, "the file is larger than 0 bytes"},
      // Opening a FIFO with no writer would wait for one; reading /dev/zero would never end.
      {fifo, 1000, std::nullopt, "the file is not a regular file"},
      {"/dev/zero", 1000, std::nullopt, "the file is not a regular file"},
      {folder.path() / "folder.vpj", 1000, std::nullopt, "the file is not a regular file"},
      {folder.path() / "missing.vpj", 1000, std::nullopt,
       "the file cannot be read: No such file or directory"},
  };
  for (const Case& c : cases) {
    const auto read = platform::ReadWholeFile(c.path, c.cap);
    if (c.bytes) {
      ASSERT_TRUE(read.ok()) << c.path << ": " << read.error().reason;
      EXPECT_EQ(*read, *c.bytes);
    } else {
      ASSERT_FALSE(read.ok()) << c.path << " " << c.cap;
      EXPECT_EQ(read.error().reason, c.reason);
      // The path is carried beside the reason, not inside it, so whoever shows the failure can put
      // the file's name in front.
      EXPECT_EQ(read.error().file, c.path.string());
    }
  }
}

TEST_F(SafeFileTest, AFileThatReportsNoSizeIsStillReadUpToTheCap) {
  // Files under /proc are regular files of size 0 whose bytes appear only when read.
  const fs::path status = "/proc/self/status";
  // Confirms the premise: if the system reported a real size, the test would prove nothing about
  // files without one.
  ASSERT_EQ(fs::file_size(status), 0u);
  const auto whole = platform::ReadWholeFile(status, 1 << 20);
  ASSERT_TRUE(whole.ok()) << whole.error().reason;
  // rfind with position 0 looks only at the start of the text, so this is a check for a prefix.
  EXPECT_EQ(whole->rfind("Name:", 0), 0u) << *whole;
  // The reported size of 0 is below the cap, so only counting the bytes as they arrive can refuse
  // this file.
  const auto capped = platform::ReadWholeFile(status, 10);
  ASSERT_FALSE(capped.ok());
  EXPECT_EQ(capped.error().reason, "the file is larger than 10 bytes");
}

TEST_F(SafeFileTest, AFileThatChangesWhileItIsReadIsRefused) {
  const std::string bytes(5000, '7');
  // Opens the existing file without O_CREAT and writes into it, so the change hits the very file
  // being read, unlike a save, which puts another file under the name.
  const auto rewrite = [this](const std::string& with, int flags) {
    const int fd = ::open(target.c_str(), O_WRONLY | flags);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, with.data(), with.size()), static_cast<ssize_t>(with.size()));
    ::close(fd);
  };
  struct Case {
    const char* what;
    std::function<void()> meanwhile;
    bool refused;
  };
  const Case cases[] = {
      {"rewritten in place, longer", [&] { rewrite(bytes + bytes, O_TRUNC); }, true},
      {"grown", [&] { rewrite("8", O_APPEND); }, true},
      {"cut short", [this] { fs::resize_file(target, 10); }, true},
      // Same bytes, but written again: only the time says so.
      {"touched",
       [this] {
         // The first entry is the access time, left alone, and the second the modification time,
         // moved to a fixed moment long past so that it differs from that of the file just
         // written.
         const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
         ASSERT_EQ(::utimensat(AT_FDCWD, target.c_str(), times, 0), 0);
       },
       true},
      // The file read is the one that was there, complete, even as a save puts another in
      // its place.
      {"replaced by a save", [this] { ASSERT_TRUE(platform::WriteFileSafely(target, "new").ok()); },
       false},
      {"read meanwhile", [this] { ReadBytes(target); }, false},
  };
  for (const Case& c : cases) {
    // Puts the 5000 bytes back before each case, since the one before may have changed or replaced
    // the file.
    ASSERT_TRUE(platform::WriteFileSafely(target, bytes).ok());
    const auto read = platform::ReadWholeFile(target, 1 << 20, c.meanwhile);
    if (c.refused) {
      ASSERT_FALSE(read.ok()) << c.what;
      EXPECT_EQ(read.error().reason, "the file changed while it was read") << c.what;
      EXPECT_EQ(read.error().file, target.string()) << c.what;
    } else {
      ASSERT_TRUE(read.ok()) << c.what << ": " << read.error().reason;
      // For the case replaced by a save this expects the old 5000 bytes, although the name already
      // leads to "new".
      EXPECT_EQ(*read, bytes) << c.what;
    }
  }
}

// Pins the helper the other tests lean on: a missing file and a folder both give nullopt, so
// neither can be mistaken for an empty file.
TEST_F(SafeFileTest, ReadingWhatIsNotAReadableFileGivesNothing) {
  EXPECT_EQ(ReadBytes(folder.path() / "missing.cfg"), std::nullopt);
  fs::create_directory(folder.path() / "x.cfg");
  EXPECT_EQ(ReadBytes(folder.path() / "x.cfg"), std::nullopt);
}

}  // namespace
