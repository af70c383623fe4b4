// A full disk or an I/O error at each step of a save: the file that was there stays byte for
// byte, nothing is left beside it, and the reason names the file and the error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/SaveFixture.h"

using namespace ventaro;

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
      ASSERT_TRUE(Save(target, kOld).ok());
      const auto written = Save(target, kNew, SaveFault{c.step, error, c.afterBytes});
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
    EXPECT_FALSE(Save(target, kNew, SaveFault{c.step, EIO, c.afterBytes}).ok()) << c.what;
    EXPECT_TRUE(NamesIn(folder.path()).empty()) << c.what;
  }
}

// Once the rename is done the new file is in place, but a folder that may not have reached the
// disk means the save may not survive a power cut: that is still reported.
TEST_P(SaveFaultTest, AFailedFolderSyncIsReportedWithTheNewFileInPlace) {
  const auto target = folder.path() / "Office.vpj";
  ASSERT_TRUE(Save(target, kOld).ok());
  const auto written = Save(target, kNew, SaveFault{SaveStep::SyncFolder, EIO, 0});
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().reason, "cannot write " + target.string() + ": " + std::strerror(EIO));
  EXPECT_EQ(ReadBytes(target), kNew);
  EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"Office.vpj"});
}

// The new bytes reach the disk before the rename trusts them, and the folder after it: the
// temporary file is flushed whole while the old file is still in place, then the folder that
// holds the new name.
TEST_P(SaveFaultTest, TheFileIsFlushedBeforeTheRenameAndTheFolderAfterIt) {
  const auto target = folder.path() / "Office.vpj";
  ASSERT_TRUE(Save(target, kOld).ok());
  struct Flush {
    SaveStep step;
    bool regular;
    bool folder;
    std::uintmax_t size;
    std::optional<std::string> target;
    bool operator==(const Flush&) const = default;
  };
  // Notes what each flushed descriptor is and what the target holds at that moment.
  struct Watch final : platform::DiskSync {
    std::filesystem::path target;
    std::vector<Flush> flushes;
    int Sync(SaveStep step, int fd) override {
      struct stat info {};
      EXPECT_EQ(::fstat(fd, &info), 0);
      flushes.push_back({step, S_ISREG(info.st_mode), S_ISDIR(info.st_mode),
                         S_ISREG(info.st_mode) ? static_cast<std::uintmax_t>(info.st_size) : 0,
                         ReadBytes(target)});
      return ::fsync(fd);
    }
  } watch;
  watch.target = target;
  platform::SaveSeams seams = Seams();
  seams.sync = &watch;
  ASSERT_TRUE(platform::WriteFileSafely(target, kNew, seams).ok());
  EXPECT_EQ(watch.flushes, (std::vector<Flush>{{SaveStep::Sync, true, false, kNew.size(), kOld},
                                               {SaveStep::SyncFolder, false, true, 0, kNew}}));
}

// A flush that fails for real fails the save the same way as an injected one.
TEST_P(SaveFaultTest, AFlushThatFailsFailsTheSave) {
  const auto target = folder.path() / "Office.vpj";
  // A disk that fails the flush at one step with EIO.
  struct FailingAt final : platform::DiskSync {
    SaveStep failing = SaveStep::Sync;
    int Sync(SaveStep step, int fd) override {
      if (step != failing) return ::fsync(fd);
      errno = EIO;
      return -1;
    }
  } disk;
  for (const SaveStep failing : {SaveStep::Sync, SaveStep::SyncFolder}) {
    ASSERT_TRUE(Save(target, kOld).ok());
    disk.failing = failing;
    platform::SaveSeams seams = Seams();
    seams.sync = &disk;
    const auto written = platform::WriteFileSafely(target, kNew, seams);
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().reason,
              "cannot write " + target.string() + ": " + std::strerror(EIO));
    EXPECT_EQ(ReadBytes(target), failing == SaveStep::Sync ? kOld : kNew);
    EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"Office.vpj"});
  }
}

// The limits of the account (ulimit -f, ulimit -n) are named as such, at any step they stop.
TEST_P(SaveFaultTest, TheAccountsLimitsAreNamed) {
  const auto target = folder.path() / "Office.Pip";
  struct Case {
    SaveStep step;
    int error;
    std::size_t afterBytes;
    const char* words;
  };
  const Case cases[] = {
      {SaveStep::Write, EFBIG, 40000, "file too large"},
      {SaveStep::Sync, EFBIG, 0, "file too large"},
      {SaveStep::Close, EFBIG, 0, "file too large"},
      {SaveStep::Create, EMFILE, 0, "too many open files"},
      {SaveStep::Create, ENFILE, 0, "too many open files"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Save(target, kOld).ok());
    const auto written = Save(target, kNew, SaveFault{c.step, c.error, c.afterBytes});
    ASSERT_FALSE(written.ok()) << c.words;
    EXPECT_EQ(written.error().reason, "cannot write " + target.string() + ": " + c.words);
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"Office.Pip"});
  }
}

// Uses up every descriptor the process may have, as a process at its limit would.
void UseUpDescriptors() {
  while (::open("/dev/null", O_RDONLY) >= 0) {
  }
}

// The same limits set for real, in a child process that ignores the file size signal as the
// program does. A document written through a name (a PDF) meets them in the writer that fills
// it, which tells only that it failed.
TEST_P(SaveFaultTest, RealLimitsAreNamed) {
  const auto target = folder.path() / "Office.Pip";
  const auto pdf = folder.path() / "Office.pdf";
  ASSERT_TRUE(Save(target, kOld).ok());
  ASSERT_TRUE(Save(pdf, kOld).ok());
  // Written as a document writer does, by the name, with no stream: the sanitizers' runtime
  // must not see a stream whose file could not be opened for want of a descriptor.
  const auto fillWith = [](const std::string& bytes) {
    return [bytes](const std::filesystem::path& path) {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      if (fd < 0) return false;
      const bool whole =
          ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
      return ::close(fd) == 0 && whole;
    };
  };
  const auto limited = [](int resource, rlim_t value) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(resource, &limit);
    limit.rlim_cur = value;
    return ::setrlimit(resource, &limit) == 0;
  };
  struct Case {
    const char* what;
    std::function<platform::Result<void>()> save;
    std::filesystem::path file;
    const char* words;
  };
  const Case cases[] = {
      {"save past ulimit -f",
       [&] {
         if (!limited(RLIMIT_FSIZE, 16384)) return platform::Result<void>(platform::Fail("limit"));
         return Save(target, kNew);
       },
       target, "file too large"},
      {"PDF past ulimit -f",
       [&] {
         if (!limited(RLIMIT_FSIZE, 16384)) return platform::Result<void>(platform::Fail("limit"));
         return platform::WriteFileSafelyThrough(pdf, fillWith(kNew), Seams());
       },
       pdf, "file too large"},
      // The document fills exactly the largest file allowed: it may look whole, but is cut.
      {"PDF at ulimit -f",
       [&] {
         if (!limited(RLIMIT_FSIZE, kNew.size())) {
           return platform::Result<void>(platform::Fail("limit"));
         }
         return platform::WriteFileSafelyThrough(pdf, fillWith(kNew), Seams());
       },
       pdf, "file too large"},
      {"save with no descriptor left",
       [&] {
         if (!limited(RLIMIT_NOFILE, 64)) return platform::Result<void>(platform::Fail("limit"));
         UseUpDescriptors();
         return Save(target, kNew);
       },
       target, "too many open files"},
      {"PDF with no descriptor left",
       [&] {
         if (!limited(RLIMIT_NOFILE, 64)) return platform::Result<void>(platform::Fail("limit"));
         UseUpDescriptors();
         return platform::WriteFileSafelyThrough(pdf, fillWith(kNew), Seams());
       },
       pdf, "too many open files"},
      // One descriptor left, for the file in memory: none to open it by its name.
      {"PDF with one descriptor left",
       [&] {
         if (!limited(RLIMIT_NOFILE, 64)) return platform::Result<void>(platform::Fail("limit"));
         UseUpDescriptors();
         ::close(63);
         return platform::WriteFileSafelyThrough(pdf, fillWith(kNew), Seams());
       },
       pdf, "too many open files"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InChildProcess(c.save), "cannot write " + c.file.string() + ": " + c.words) << c.what;
  }
  EXPECT_EQ(ReadBytes(target), kOld);
  EXPECT_EQ(ReadBytes(pdf), kOld);
  EXPECT_EQ(NamesIn(folder.path()), (std::vector<std::string>{"Office.Pip", "Office.pdf"}));
}

INSTANTIATE_TEST_SUITE_P(Temporaries, SaveFaultTest, ::testing::Bool(), TemporaryKind);

}  // namespace

// Reading meets the open file limit too, and says which limit it met.
TEST_P(SaveFaultTest, AReadWithNoDescriptorLeftNamesTheLimit) {
  const auto target = folder.path() / "Office.Pip";
  ASSERT_TRUE(Save(target, kOld).ok());
  const auto read = [&]() -> platform::Result<void> {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = 64;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return platform::Fail("limit");
    UseUpDescriptors();
    const auto bytes = platform::ReadWholeFile(target, 1024);
    if (bytes) return {};
    return platform::Fail(bytes.error().reason);
  };
  EXPECT_EQ(InChildProcess(read), "the file cannot be read: too many open files");
}
