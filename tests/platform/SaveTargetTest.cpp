// What a save does with the file it is given: symlinks are written through unless another user
// planted them in a shared folder, what is not a regular file or is read-only is refused, a new
// file gets the usual mode, any name that fits may be saved, and what killed saves left behind
// is cleared away.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/SaveFixture.h"

using namespace ventaro;

namespace fs = std::filesystem;

namespace {

// A target that still reads kOld after a save was left untouched, and one that reads kNew was
// really written. The two differ in length as well as content, so a partial overwrite matches
// neither.
const std::string kOld = "\"/old\"\r\n0\r\n0.8\r\n";
const std::string kNew = "new bytes\r\n";

// An existing file is truncated in place, so it keeps its mode and owner. Tests that set a mode or
// owner can therefore do so before or after the bytes go in.
void Put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// status() follows symlinks, so for a link this is the mode of the file it leads to. The mask also
// covers the setuid, setgid and sticky bits, so a comparison fails if a save adds one of them.
fs::perms Mode(const fs::path& path) {
  return fs::status(path).permissions() & fs::perms::mask;
}

using SaveTargetTest = SaveTest;

TEST_P(SaveTargetTest, ASymlinkIsWrittenThroughAndKept) {
  // A relative link counts from the link's own folder; the temporary goes beside the real file.
  fs::create_directories(folder.path() / "links");
  fs::create_directories(folder.path() / "real");
  const fs::path real = folder.path() / "real" / "Office.vpj";
  const fs::path link = folder.path() / "links" / "Office.vpj";
  Put(real, kOld);
  // 0640 is not what a new file gets under the common umask 022, which would be 0644. A
  // replacement that merely took the default mode would be noticed.
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("../real/Office.vpj", link);

  ASSERT_TRUE(Save(link, kNew).ok());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "../real/Office.vpj");
  EXPECT_EQ(ReadBytes(real), kNew);
  EXPECT_EQ(Mode(real), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Both folders are listed because a stray temporary could lie beside the link or beside the real
  // file.
  EXPECT_EQ(NamesIn(folder.path() / "links"), std::vector<std::string>{"Office.vpj"});
  EXPECT_EQ(NamesIn(folder.path() / "real"), std::vector<std::string>{"Office.vpj"});
}

TEST_P(SaveTargetTest, AChainEndingNowhereCreatesTheFileItNames) {
  const fs::path real = folder.path() / "Office.vpj";
  // The chain mixes both kinds of link text: "second" holds an absolute path, "first" a bare name
  // that counts from its own folder. create_symlink does not need its target to exist, so the file
  // at the end is made by the save.
  fs::create_symlink(real, folder.path() / "second");
  fs::create_symlink("second", folder.path() / "first");

  ASSERT_TRUE(Save(folder.path() / "first", kNew).ok());
  EXPECT_EQ(ReadBytes(real), kNew);
  EXPECT_TRUE(fs::is_symlink(folder.path() / "first"));
  EXPECT_TRUE(fs::is_symlink(folder.path() / "second"));
  EXPECT_EQ(NamesIn(folder.path()), (std::vector<std::string>{"Office.vpj", "first", "second"}));
}

TEST_P(SaveTargetTest, ALoopOfLinksIsRefused) {
  const fs::path a = folder.path() / "a.vpj";
  fs::create_symlink("b.vpj", a);
  fs::create_symlink("a.vpj", folder.path() / "b.vpj");

  const auto written = Save(a, kNew);
  ASSERT_FALSE(written.ok());
  // The message names the path the caller passed, not the link at which the resolving gave up.
  EXPECT_EQ(written.error().reason, "cannot write " + a.string() + ": " + std::strerror(ELOOP));
  EXPECT_EQ(NamesIn(folder.path()), (std::vector<std::string>{"a.vpj", "b.vpj"}));
}

TEST_P(SaveTargetTest, WhatIsNotARegularFileIsRefusedAndLeftAlone) {
  const fs::path fifo = folder.path() / "pipe";
  // Opening a FIFO for writing normally blocks until someone reads from it. A save that opened its
  // target before checking the type would hang here instead of failing.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const fs::path sub = folder.path() / "sub";
  fs::create_directory(sub);
  const fs::path linkToFifo = folder.path() / "Office.vpj";
  fs::create_symlink("pipe", linkToFifo);
  struct Case {
    fs::path target;
    std::string reason;
  };
  // The reason names the offending file a second time only when a link led to it. For a path given
  // directly, "not a regular file" already refers to the path in front of it.
  const Case cases[] = {
      {fifo, "cannot write " + fifo.string() + ": not a regular file"},
      {sub, "cannot write " + sub.string() + ": not a regular file"},
      {linkToFifo,
       "cannot write " + linkToFifo.string() + ": " + fifo.string() + " is not a regular file"},
  };
  for (const Case& c : cases) {
    const auto written = Save(c.target, kNew);
    ASSERT_FALSE(written.ok()) << c.target;
    EXPECT_EQ(written.error().reason, c.reason);
    EXPECT_EQ(written.error().file, c.target.string());
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_symlink(linkToFifo));
  EXPECT_TRUE(fs::is_empty(sub));
  EXPECT_EQ(NamesIn(folder.path()), (std::vector<std::string>{"Office.vpj", "pipe", "sub"}));
}

TEST_P(SaveTargetTest, ANewFileGetsTheUsualModeLessTheUmask) {
  struct Case {
    mode_t umask;
    mode_t mode;
  };
  // The expected mode is 0666 with the bits of the umask taken out: 027 removes group write and
  // everything for others, which leaves 0640.
  const Case cases[] = {{022, 0644}, {027, 0640}, {077, 0600}, {0, 0666}};
  const mode_t before = ::umask(022);
  for (const Case& c : cases) {
    // to_string writes the mask in decimal, so 022 gives new18.cfg. What matters is that the names
    // differ: a repeated name would be a replacement, which keeps the old mode.
    const fs::path target = folder.path() / ("new" + std::to_string(c.umask) + ".cfg");
    ::umask(c.umask);
    // The umask belongs to the whole process, so the result is held in a variable until the old
    // mask is back. A failing ASSERT returns from the test at once and would otherwise leave the
    // case's mask in force for later tests.
    const bool saved = Save(target, kNew).ok();
    ::umask(before);
    ASSERT_TRUE(saved) << c.umask;
    EXPECT_EQ(static_cast<mode_t>(Mode(target)), c.mode) << std::oct << c.umask;
  }
}

TEST_P(SaveTargetTest, AReplacedFileKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to someone else";
  const fs::path target = folder.path() / "Office.vpj";
  Put(target, kOld);
  // User and group get different numbers so that mixing them up would show. A replacement made by
  // root would belong to root unless the save hands it over.
  ASSERT_EQ(::chown(target.c_str(), 4321, 4322), 0);
  ASSERT_TRUE(Save(target, kNew).ok());
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
}

TEST_P(SaveTargetTest, ANameAsLongAsTheFileSystemAllowsIsSaved) {
  // Common Linux file systems allow 255 bytes in a name. At that length nothing can be added to
  // the target's name, so a temporary named by extending it could not be created.
  for (std::size_t length : {250, 255}) {
    const fs::path target = folder.path() / (std::string(length - 4, 'x') + ".vpj");
    ASSERT_TRUE(Save(target, kOld).ok()) << length;
    // The first save creates the file and this one replaces it, so the long name goes through both
    // cases.
    ASSERT_TRUE(Save(target, kNew).ok()) << length;
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{target.filename().string()});
    fs::remove(target);
  }
}

TEST_P(SaveTargetTest, ASaveClearsWhatKilledSavesLeftAndNothingElse) {
  const fs::path target = folder.path() / "User.cfg";
  // Back-dating the write time makes a file look abandoned without the test having to wait.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
  const auto aged = [&](const std::string& name) {
    Put(folder.path() / name, "left over");
    fs::last_write_time(folder.path() / name, old);
  };
  // This file is freshly written and still has to go: for names of this form, with twelve
  // lower-case hex digits, the lock and not the age tells whether a save is still using them.
  Put(folder.path() / ".vt0123456789ab.tmp", "left by a killed save");
  // Its owner, unless root, can open this one only for reading, so clearing must not depend on
  // write access. flock works on a read-only descriptor too.
  Put(folder.path() / ".vtdddddddddddd.tmp", "a read-only file's replacement");
  fs::permissions(folder.path() / ".vtdddddddddddd.tmp", fs::perms::owner_read);
  aged(".User.cfg.123456789.tmp");  // an older writer's, long abandoned
  // Kept: not ours, or not yet abandoned.
  Put(folder.path() / ".User.cfg.987654321.tmp", "an older writer's, perhaps still at work");
  // Old enough to go, but it carries another target's name, and a save of User.cfg clears this
  // older form only for User.cfg.
  aged(".Other.cfg.123456789.tmp");
  Put(folder.path() / ".vt0123456789AB.tmp", "upper-case digits");
  Put(folder.path() / ".vt0123456789a.tmp", "too short");
  Put(folder.path() / "x.vt0123456789ab.tmp", "other prefix");
  fs::create_directory(folder.path() / ".vtaaaaaaaaaaaa.tmp");
  Put(folder.path() / "kept", kOld);
  fs::create_symlink("kept", folder.path() / ".vtbbbbbbbbbbbb.tmp");
  // A save in progress holds the lock on its temporary.
  Put(folder.path() / ".vtcccccccccccc.tmp", "being written");
  const int busy = ::open((folder.path() / ".vtcccccccccccc.tmp").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(busy, 0);
  // A flock lock belongs to the open file description, so a second open of the same file conflicts
  // with it even within one process. That is why no other process is needed to play the busy save.
  ASSERT_EQ(::flock(busy, LOCK_EX), 0);

  // The lock must be held for the whole save. The result is checked only after the descriptor is
  // closed, so a failure does not leak it.
  const bool saved = Save(target, kNew).ok();
  ::close(busy);
  ASSERT_TRUE(saved);
  // The order counts in this comparison: names stand in byte order, with a dot before capitals and
  // capitals before small letters. A name added to the setup must be placed accordingly.
  EXPECT_EQ(NamesIn(folder.path()),
            (std::vector<std::string>{
                ".Other.cfg.123456789.tmp", ".User.cfg.987654321.tmp", ".vt0123456789AB.tmp",
                ".vt0123456789a.tmp", ".vtaaaaaaaaaaaa.tmp", ".vtbbbbbbbbbbbb.tmp",
                ".vtcccccccccccc.tmp", "User.cfg", "kept", "x.vt0123456789ab.tmp"}));
  // The link .vtbbbbbbbbbbbb.tmp leads to this file, so its bytes show that clearing did not act
  // through the link.
  EXPECT_EQ(ReadBytes(folder.path() / "kept"), kOld);
}

TEST_P(SaveTargetTest, SomeoneElsesLeftOverIsNotOursToRemove) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to someone else";
  // The name has the form that the test above sees removed, so the owner is the only thing that
  // can spare it. Root could delete the file, so the kernel does not stop the save; it has to
  // check the owner itself.
  const fs::path stray = folder.path() / ".vt0123456789ab.tmp";
  Put(stray, "someone else's");
  ASSERT_EQ(::chown(stray.c_str(), 4321, 4321), 0);
  ASSERT_TRUE(Save(folder.path() / "User.cfg", kNew).ok());
  EXPECT_TRUE(fs::exists(stray));
}

// Root may write anything, so a file counts as read-only when its owner may not write it.
TEST_P(SaveTargetTest, AReadOnlyFileIsRefusedAndLeftAsItWas) {
  fs::create_directories(folder.path() / "real");
  const fs::path real = folder.path() / "real" / "Office.Pip";
  fs::create_symlink(real, folder.path() / "Linked.Pip");
  struct Case {
    fs::path target;
    mode_t mode;
    std::string reason;
  };
  // A path given directly is followed by the bare file name, while one that goes through a link is
  // followed by the full path of the real file, since the caller may not know where the link
  // leads.
  const std::string direct = "cannot write " + real.string() + ": Office.Pip is read-only.";
  // None of these modes has the owner's write bit 0200. 0555 shows that execute bits make no
  // difference, and 0044 that read access for others does not either.
  const Case cases[] = {
      {real, 0444, direct},
      {real, 0400, direct},
      {real, 0555, direct},
      {real, 0044, direct},
      {folder.path() / "Linked.Pip", 0444,
       "cannot write " + (folder.path() / "Linked.Pip").string() + ": " + real.string() +
           " is read-only."},
  };
  for (const Case& c : cases) {
    // From the second round on, the file still has the read-only mode of the round before, and
    // without this a user other than root could not refill it. In the first round there is no file
    // yet.
    if (fs::exists(real)) fs::permissions(real, fs::perms::owner_write, fs::perm_options::add);
    Put(real, kOld);
    ASSERT_EQ(::chmod(real.c_str(), c.mode), 0);
    const auto written = Save(c.target, kNew);
    ASSERT_FALSE(written.ok()) << c.target << " " << std::oct << c.mode;
    EXPECT_EQ(written.error().reason, c.reason);
    EXPECT_EQ(written.error().file, c.target.string());
    EXPECT_EQ(ReadBytes(real), kOld);
    EXPECT_EQ(static_cast<mode_t>(Mode(real)), c.mode);
    EXPECT_EQ(NamesIn(folder.path() / "real"), std::vector<std::string>{"Office.Pip"});
  }
}

TEST_P(SaveTargetTest, AnotherUsersFileIsReadOnlyToTheUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may become someone else";
  // Everyone may write the folder, so only the file's mode keeps the other user out.
  ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
  const fs::path target = folder.path() / "Office.vpj";
  Put(target, kOld);
  // The owner may write this file, so the refusal must come from what the calling user may do and
  // not from a missing owner's write bit.
  ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
  // Changing user affects the whole process, so it happens in a child and only the outcome comes
  // back as text. If the change fails, that text differs from the expected reason and the test
  // fails too.
  const std::string outcome = InChildProcess([&]() -> platform::Result<void> {
    if (!BecomeSomeoneElseIfRoot()) return platform::Fail("cannot become someone else");
    return Save(target, kNew);
  });
  EXPECT_EQ(outcome, "cannot write " + target.string() + ": Office.vpj is read-only.");
  EXPECT_EQ(ReadBytes(target), kOld);
  EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"Office.vpj"});
}

TEST_P(SaveTargetTest, AFolderThatCannotBeWrittenIsNamedAsTheCause) {
  const fs::path locked = folder.path() / "locked";
  fs::create_directory(locked);
  const fs::path existing = locked / "Office.vpj";
  Put(existing, kOld);
  // The file itself is open to everyone, so the folder's mode is the only thing that can stop the
  // save.
  ASSERT_EQ(::chmod(existing.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  const std::string cause =
      ": the folder " + locked.string() + " cannot be written: " + std::strerror(EACCES);
  // One target exists and the other does not, yet both need a temporary created in the folder, so
  // both must report the same cause.
  for (const fs::path& target : {existing, locked / "New.vpj"}) {
    const std::string outcome = InChildProcess([&]() -> platform::Result<void> {
      if (!BecomeSomeoneElseIfRoot()) return platform::Fail("cannot become someone else");
      return Save(target, kNew);
    });
    EXPECT_EQ(outcome, "cannot write " + target.string() + cause);
  }
  ::chmod(locked.c_str(), 0755);
  EXPECT_EQ(ReadBytes(existing), kOld);
  EXPECT_EQ(NamesIn(locked), std::vector<std::string>{"Office.vpj"});
}

// As the kernel's protected links: in a sticky folder that everyone may write, a link is
// followed only when it is the user's own or the folder's owner's.
TEST_P(SaveTargetTest, ALinkInASharedFolderIsFollowedOnlyWhenItsOwnerIsTrusted) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a link to someone else";
  const uid_t me = ::geteuid();
  struct Case {
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    bool followed;
  };
  // Only the first row meets every condition for refusal: sticky, writable by everyone, and a link
  // that belongs neither to the user nor to the folder's owner. The last two rows differ from it
  // in the folder's mode alone: 0777 lacks the sticky bit 01000, and 01775 lacks the write bit
  // 0002 for others.
  const Case cases[] = {
      {01777, me, kOtherUser, false},         // planted by another user
      {01777, kOtherUser, kOtherUser, true},  // the folder's owner's own
      {01777, kOtherUser, me, true},          // the user's own
      {00777, me, kOtherUser, true},          // not sticky
      {01775, me, kOtherUser, true},          // sticky, but not everyone may write there
  };
  fs::create_directories(folder.path() / "real");
  int n = 0;
  for (const Case& c : cases) {
    const std::string label = std::to_string(n);
    const fs::path shared = folder.path() / ("shared" + label);
    // The real file lies outside the shared folder, so the link's owner and that folder's mode
    // alone decide the outcome.
    const fs::path real = folder.path() / "real" / ("Office" + label + ".vpj");
    const fs::path link = shared / "Office.vpj";
    ++n;
    fs::create_directory(shared);
    Put(real, kOld);
    fs::create_symlink(real, link);
    // lchown changes the link itself, where chown would follow it and give away the real file.
    // Some environments cannot assign this user, which says nothing about saving, so the test is
    // skipped there.
    if (::lchown(link.c_str(), c.linkOwner, c.linkOwner) != 0) {
      GTEST_SKIP() << "links cannot be given to user " << c.linkOwner << ": "
                   << std::strerror(errno);
    }
    ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
    // The mode is set explicitly because a mode given at creation is cut by the umask.
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);

    const auto written = Save(link, kNew);
    EXPECT_EQ(written.ok(), c.followed) << label;
    EXPECT_EQ(ReadBytes(real), c.followed ? kNew : kOld) << label;
    EXPECT_TRUE(fs::is_symlink(link)) << label;
    EXPECT_EQ(NamesIn(shared), std::vector<std::string>{"Office.vpj"}) << label;
    if (!c.followed && !written.ok()) {
      EXPECT_EQ(written.error().reason, "cannot write " + link.string() + ": " + link.string() +
                                            " is another user's link in the shared folder " +
                                            shared.string());
    }
  }

  // A link of the user's own that leads to a planted one stops there, naming the planted one.
  const fs::path planted = folder.path() / "shared0" / "Office.vpj";
  const fs::path mine = folder.path() / "Mine.vpj";
  fs::create_symlink(planted, mine);
  const auto written = Save(mine, kNew);
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().reason, "cannot write " + mine.string() + ": " + planted.string() +
                                        " is another user's link in the shared folder " +
                                        planted.parent_path().string());
  EXPECT_EQ(ReadBytes(folder.path() / "real" / "Office0.vpj"), kOld);
}

// Bool() supplies false and then true, so each test above runs twice and its rules must hold for
// both values.
INSTANTIATE_TEST_SUITE_P(Temporaries, SaveTargetTest, ::testing::Bool(), TemporaryKind);

}  // namespace
