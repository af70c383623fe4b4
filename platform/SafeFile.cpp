#include "platform/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <new>
#include <random>
#include <system_error>
#include <utility>

namespace ventaro::platform {
namespace {

namespace fs = std::filesystem;

// Every temporary is ".vt" + 12 hex digits + ".tmp": 19 bytes, so it fits wherever the
// target's name fits, and recognisable when a killed save left it behind.
constexpr std::string_view kTempPrefix = ".vt";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::size_t kTempDigits = 12;
// Older writers named their temporaries "." + target + "." + decimal digits + ".tmp" and held
// no lock; one that has not changed for an hour is taken to be abandoned.
constexpr std::time_t kOldStyleAge = 60 * 60;
// The kernel gives up on a chain of symlinks after as many.
constexpr int kMaxLinkHops = 40;
constexpr int kNameAttempts = 16;

// A save or read stopped by a limit of the account (ulimit -f, ulimit -n) says which limit, in
// words that do not read like a fault of the disk; every other error in the system's own words.
std::string Reason(const std::string& what, int error) {
  switch (error) {
    case EFBIG:
      return what + ": file too large";
    case EMFILE:
    case ENFILE:
      return what + ": too many open files";
    default:
      return what + ": " + std::strerror(error);
  }
}

// The folder a file lies in; a bare file name lives in the current folder.
fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The folder as the user knows it; a bare file name lives in the current folder.
std::string ShownFolder(const fs::path& folder) {
  std::error_code error;
  if (folder != ".") return folder.string();
  const fs::path current = fs::current_path(error);
  return error ? folder.string() : current.string();
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // The error of close(), which on some file systems is the first word of a failed write.
  int Close() {
    if (fd_ < 0) return 0;
    const int result = ::close(std::exchange(fd_, -1));
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// The errno that the test seam makes `step` fail with, 0 for none.
int Injected(const std::optional<SaveFault>& fault, SaveStep step) {
  return fault && fault->step == step ? fault->error : 0;
}

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsTemporaryName(std::string_view name) {
  if (name.size() != kTempPrefix.size() + kTempDigits + kTempSuffix.size()) return false;
  if (!name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix)) return false;
  const std::string_view digits = name.substr(kTempPrefix.size(), kTempDigits);
  for (char c : digits) {
    if (!IsHex(c)) return false;
  }
  return true;
}

bool IsOldStyleTemporaryName(std::string_view name, const std::string& target) {
  if (target.empty() || name.size() <= target.size() + 2 + kTempSuffix.size()) return false;
  if (name[0] != '.' || name.substr(1, target.size()) != target || name[target.size() + 1] != '.' ||
      !name.ends_with(kTempSuffix))
    return false;
  const std::string_view digits =
      name.substr(target.size() + 2, name.size() - target.size() - 2 - kTempSuffix.size());
  for (char c : digits) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

std::string TemporaryName(std::random_device& seed) {
  static constexpr char kHex[] = "0123456789abcdef";
  const std::uint64_t bits = (std::uint64_t{seed()} << 32) | seed();
  std::string name(kTempPrefix);
  for (std::size_t i = 0; i < kTempDigits; ++i) name += kHex[(bits >> (4 * i)) & 0xf];
  name += kTempSuffix;
  return name;
}

// Removes what killed saves left in the folder. Only regular files of ours are touched, and a
// temporary only once no writer holds its lock: a save in progress keeps its own.
void RemoveAbandonedTemporaries(int dir, const std::string& targetName) {
  const int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* entries = ::fdopendir(listing);
  if (!entries) {
    ::close(listing);
    return;
  }
  const uid_t me = ::geteuid();
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(entries)) {
    const std::string_view name = entry->d_name;
    const bool ours = IsTemporaryName(name);
    if (!ours && !IsOldStyleTemporaryName(name, targetName)) continue;
    struct stat st {};
    if (::fstatat(dir, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != me) continue;
    if (!ours) {
      if (now - st.st_mtime >= kOldStyleAge) ::unlinkat(dir, entry->d_name, 0);
      continue;
    }
    // O_NONBLOCK and O_NOFOLLOW: the name may have been swapped for a FIFO or a link since.
    // A temporary takes the replaced file's mode and may be read-only; where locks need a
    // writable descriptor (NFS), the lock is tried again on one.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    FileDescriptor file(::openat(dir, entry->d_name, O_RDONLY | kFlags));
    if (!file.valid()) continue;
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0 || opened.st_dev != st.st_dev ||
        opened.st_ino != st.st_ino)
      continue;
    int locked = ::flock(file.get(), LOCK_EX | LOCK_NB);
    if (locked != 0 && errno == EBADF) {
      file = FileDescriptor(::openat(dir, entry->d_name, O_WRONLY | kFlags));
      if (!file.valid() || ::fstat(file.get(), &opened) != 0 || opened.st_ino != st.st_ino)
        continue;
      locked = ::flock(file.get(), LOCK_EX | LOCK_NB);
    }
    if (locked == 0) ::unlinkat(dir, entry->d_name, 0);
  }
  ::closedir(entries);
}

// Where the bytes go: the file the target names once symlinks are followed, whether or not it
// exists yet. A relative link is relative to the link's folder.
struct Destination {
  fs::path file;
  std::optional<struct stat> existing;
};

// A file the user may not write is not replaced behind their back, although the folder would
// let the rename through. Root may write anything, so for root the file's own mode decides: a
// file its owner may not write (a 0444 file, chmod u-w) stays as it is.
bool IsReadOnly(const fs::path& file, const struct stat& st) {
  if (::geteuid() == 0) return (st.st_mode & S_IWUSR) == 0;
  // Only a refusal counts; a read-only file system shows when the temporary cannot be made.
  return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// The kernel follows a link in a sticky folder that everyone may write only when the link
// belongs to the follower or to the folder's owner, so that no one can plant a link there that
// sends another user's save elsewhere. The writer reads links itself and renames into the
// folder they lead to, past that rule, so it keeps the rule here. 0: the link may be followed,
// kPlanted: it may not, else the errno of a folder that cannot be looked at.
constexpr int kPlanted = -1;
int PlantedLinkError(const fs::path& link, const struct stat& st) {
  const uid_t me = ::geteuid();
  if (st.st_uid == me) return 0;
  const fs::path folder = FolderOf(link);
  struct stat dir {};
  if (::stat(folder.c_str(), &dir) != 0) return errno;
  constexpr mode_t kShared = S_ISVTX | S_IWOTH;
  if ((dir.st_mode & kShared) != kShared || dir.st_uid == st.st_uid) return 0;
  return kPlanted;
}

Result<Destination> Resolve(const fs::path& target) {
  const std::string shown = target.string();
  fs::path file = target;
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
      // A missing folder shows when the temporary cannot be made in it.
      if (errno == ENOENT) return Destination{file, std::nullopt};
      return FailNaming(Reason("cannot write " + shown, errno), shown);
    }
    if (!S_ISLNK(st.st_mode)) {
      if (!S_ISREG(st.st_mode)) {
        const std::string what = file == target ? "" : file.string() + " is ";
        return FailNaming("cannot write " + shown + ": " + what + "not a regular file", shown);
      }
      if (IsReadOnly(file, st)) {
        // Through links, the file at fault is named in full.
        const std::string name = file == target ? file.filename().string() : file.string();
        return FailNaming("cannot write " + shown + ": " + name + " is read-only.", shown);
      }
      return Destination{file, st};
    }
    if (hops == kMaxLinkHops) return FailNaming(Reason("cannot write " + shown, ELOOP), shown);
    if (const int planted = PlantedLinkError(file, st)) {
      if (planted != kPlanted) return FailNaming(Reason("cannot write " + shown, planted), shown);
      const fs::path folder = FolderOf(file);
      return FailNaming("cannot write " + shown + ": " + file.string() +
                            " is another user's link in the shared folder " + ShownFolder(folder),
                        shown);
    }
    std::error_code error;
    const fs::path next = fs::read_symlink(file, error);
    if (error) return FailNaming("cannot write " + shown + ": " + error.message(), shown);
    file = next.is_absolute() ? next : file.parent_path() / next;
  }
}

// An unnamed temporary needs /proc to be given a name without extra privileges.
bool CanNameUnnamedFiles() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

}  // namespace

Result<void> WriteFileSafely(const std::filesystem::path& target, std::string_view bytes,
                             const SaveSeams& seams) {
  const std::optional<SaveFault>& fault = seams.fault;
  const auto sync = [&seams](SaveStep step, int descriptor) {
    return seams.sync ? seams.sync->Sync(step, descriptor) : ::fsync(descriptor);
  };
  const std::string shown = target.string();
  const auto failure = [&](const std::string& what, int error) {
    return FailNaming(Reason(what + " " + shown, error), shown);
  };

  auto destination = Resolve(target);
  if (!destination) return destination.error();
  const fs::path& file = destination->file;
  const std::string fileName = file.filename().string();
  const fs::path folder = FolderOf(file);

  // Everything below works relative to the folder, so that a deep path is no longer for the
  // temporary than for the target.
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A folder we may write but not list still takes the file; it just cannot be cleaned or
  // synced.
  const bool listable = dir.valid();
  if (!listable && errno == EACCES)
    dir = FileDescriptor(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return failure("cannot write", errno);
  if (listable) RemoveAbandonedTemporaries(dir.get(), fileName);
  // A file the user may write, in a folder they may not, cannot be replaced: the folder is the
  // cause, and is named as such.
  const auto cannotCreate = [&](int error) {
    if (error != EACCES && error != EPERM && error != EROFS) return failure("cannot write", error);
    return FailNaming(Reason("cannot write " + shown + ": the folder " + ShownFolder(folder) +
                                 " cannot be written",
                             error),
                      shown);
  };

  // A replaced file's mode is set before a byte is written, and until then the temporary is
  // the owner's alone; a new file is made with 0666 so that open() applies the umask.
  const mode_t createMode = destination->existing ? 0600 : 0666;
  std::random_device seed;
  std::string tempName;  // empty while the temporary has no name
  FileDescriptor fd;
  if (const int error = Injected(fault, SaveStep::Create)) return cannotCreate(error);
  if (seams.unnamedTemporaries && CanNameUnnamedFiles()) {
    fd = FileDescriptor(::openat(dir.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, createMode));
    if (!fd.valid() && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
      return cannotCreate(errno);
    // The lock keeps a cleaner off the file in the moment it has a name. Where the file
    // system has no locks, no cleaner can take a left-over for abandoned, so it stays.
    if (fd.valid()) ::flock(fd.get(), LOCK_EX | LOCK_NB);
  }
  for (int attempt = 0; !fd.valid() && attempt < kNameAttempts; ++attempt) {
    tempName = TemporaryName(seed);
    FileDescriptor named(
        ::openat(dir.get(), tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode));
    if (!named.valid()) {
      if (errno == EEXIST) continue;
      return cannotCreate(errno);
    }
    // A cleaner that got to the new name before our lock removes it; take another.
    if (::flock(named.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) continue;
    struct stat st {};
    if (::fstat(named.get(), &st) == 0 && st.st_nlink == 0) continue;
    fd = std::move(named);
  }
  if (!fd.valid()) return failure("cannot write", EEXIST);

  const auto abandon = [&](const std::string& what, int error) {
    if (!tempName.empty()) ::unlinkat(dir.get(), tempName.c_str(), 0);
    return failure(what, error);
  };

  if (destination->existing) {
    // Who may read the file stays as it was; root saving someone's file leaves it theirs.
    const struct stat& old = *destination->existing;
    if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
      // Best effort: without the right to give it away, the new file is ours.
    }
    if (::fchmod(fd.get(), old.st_mode & 07777) != 0) return abandon("cannot write", errno);
  }

  const std::size_t limit =
      Injected(fault, SaveStep::Write) ? std::min(fault->afterBytes, bytes.size()) : bytes.size();
  std::size_t written = 0;
  while (written < limit) {
    const ssize_t n = ::write(fd.get(), bytes.data() + written, limit - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return abandon("cannot write", errno);
    written += static_cast<std::size_t>(n);
  }
  if (const int error = Injected(fault, SaveStep::Write)) return abandon("cannot write", error);

  // The injected error stands for what fsync() itself reports, after the call, so that the
  // path a real failure takes is the one tested.
  int syncError = sync(SaveStep::Sync, fd.get()) == 0 ? 0 : errno;
  if (const int error = Injected(fault, SaveStep::Sync)) syncError = error;
  if (syncError) return abandon("cannot write", syncError);

  // The lock lives as long as any descriptor of the file: the copy keeps it through the
  // rename, while closing the original reports what the file system found late.
  FileDescriptor keeper(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
  if (!keeper.valid()) return abandon("cannot write", errno);
  if (const int error = fd.Close()) return abandon("cannot write", error);
  if (const int error = Injected(fault, SaveStep::Close)) return abandon("cannot write", error);

  if (tempName.empty()) {
    const std::string self = "/proc/self/fd/" + std::to_string(keeper.get());
    if (const int error = Injected(fault, SaveStep::Link)) return failure("cannot write", error);
    for (int attempt = 0; tempName.empty() && attempt < kNameAttempts; ++attempt) {
      std::string name = TemporaryName(seed);
      if (::linkat(AT_FDCWD, self.c_str(), dir.get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        tempName = std::move(name);
      } else if (errno != EEXIST) {
        return failure("cannot write", errno);
      }
    }
    if (tempName.empty()) return failure("cannot write", EEXIST);
  }

  if (const int error = Injected(fault, SaveStep::Rename)) return abandon("cannot replace", error);
  if (::renameat(dir.get(), tempName.c_str(), dir.get(), fileName.c_str()) != 0)
    return abandon("cannot replace", errno);

  // The rename itself lasts only once the folder is on disk too. By now the new file is in
  // place, but a save that may not survive a power cut is still reported.
  int folderError = 0;
  if (listable && sync(SaveStep::SyncFolder, dir.get()) != 0 && errno != EINVAL)
    folderError = errno;
  if (const int error = Injected(fault, SaveStep::SyncFolder)) folderError = error;
  if (folderError) return failure("cannot write", folderError);
  return {};
}

Result<void> WriteFileSafelyThrough(const std::filesystem::path& target,
                                    const std::function<bool(const std::filesystem::path&)>& fill,
                                    const SaveSeams& seams) {
  const std::string shown = target.string();
  const auto fail = [&shown](const std::string& why) {
    return FailNaming("cannot write " + shown + ": " + why, shown);
  };
  // The writer fills a file that lives in memory only, reached by a name of its own, so
  // nothing is ever left on disk; the bytes then go through the one safe write above.
  const int fd = ::memfd_create("ventaro-document", MFD_CLOEXEC);
  if (fd < 0) return FailNaming(Reason("cannot write " + shown, errno), shown);
  const std::filesystem::path scratch = "/proc/self/fd/" + std::to_string(fd);
  const bool filled = fill(scratch);
  std::string bytes;
  struct stat size {};
  const bool sized = ::fstat(fd, &size) == 0;
  // The writer does not say why it failed. The likely causes a user can act on are the limits
  // of the account: a document cut at the largest file allowed (which may even look complete),
  // or no descriptor left to open the file by its name.
  struct rlimit fileSize {};
  const bool cut = sized && ::getrlimit(RLIMIT_FSIZE, &fileSize) == 0 &&
                   fileSize.rlim_cur != RLIM_INFINITY &&
                   static_cast<rlim_t>(size.st_size) >= fileSize.rlim_cur;
  bool noDescriptor = false;
  if (!filled) {
    const int probe = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    noDescriptor = probe < 0 && (errno == EMFILE || errno == ENFILE);
    if (probe >= 0) ::close(probe);
  }
  if (filled && !cut && sized && size.st_size > 0) {
    bytes.resize(static_cast<std::size_t>(size.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n =
          ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
  }
  ::close(fd);
  if (cut) return FailNaming(Reason("cannot write " + shown, EFBIG), shown);
  if (noDescriptor) return FailNaming(Reason("cannot write " + shown, EMFILE), shown);
  if (bytes.empty()) return fail("the document was not written completely");
  return WriteFileSafely(target, bytes, seams);
}

namespace {

// A write moves the modification time and mostly the size. The inode and device belong to the
// open descriptor and should never move; a network file system that reopens a file behind our
// back is the one way they could.
bool ChangedMeanwhile(const struct stat& before, const struct stat& after) {
  return before.st_size != after.st_size || before.st_mtim.tv_sec != after.st_mtim.tv_sec ||
         before.st_mtim.tv_nsec != after.st_mtim.tv_nsec || before.st_ino != after.st_ino ||
         before.st_dev != after.st_dev;
}

}  // namespace

Result<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                  const std::function<void()>& meanwhile) {
  std::function<void()> interruption = meanwhile;
  const auto refuse = [&](const std::string& why) { return Fail(why, path.string()); };
  // Non-blocking, so that opening a FIFO without a writer returns at once instead of waiting
  // for one; the descriptor is then refused below. It has no effect on a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return refuse(Reason("the file cannot be read", errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  if (::fstat(fd, &info) != 0) return refuse(Reason("the file cannot be read", errno));
  if (!S_ISREG(info.st_mode)) return refuse("the file is not a regular file");
  const auto tooLarge = [&] {
    return refuse("the file is larger than " + std::to_string(maxBytes) + " bytes");
  };
  // The size is only a hint (a file may grow while it is read, and some report none), so the
  // cap is enforced on what is actually read.
  if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();

  try {
    std::string data;
    const std::size_t hint = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    data.resize(std::min(hint, maxBytes) + 1);
    std::size_t length = 0;
    for (;;) {
      if (length == data.size()) {
        if (length > maxBytes) break;
        data.resize(std::min(std::max(data.size() * 2, std::size_t{4096}), maxBytes + 1));
      }
      const ssize_t n = ::read(fd, data.data() + length, data.size() - length);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return refuse(Reason("the file cannot be read", errno));
      if (n == 0) break;
      length += static_cast<std::size_t>(n);
      if (interruption) std::exchange(interruption, nullptr)();
    }
    // A file written while it was read gives a mix of old and new bytes, or a prefix that may
    // well parse; only a file that is the same after the read as before it was read whole.
    struct stat now {};
    if (::fstat(fd, &now) != 0) return refuse(Reason("the file cannot be read", errno));
    const bool sized = info.st_size > 0;  // files under /proc say 0 and are read to their end
    if (ChangedMeanwhile(info, now) || (sized && length != static_cast<std::size_t>(info.st_size)))
      return refuse("the file changed while it was read");
    if (length > maxBytes) return tooLarge();
    data.resize(length);
    return data;
  } catch (const std::bad_alloc&) {
    return refuse("not enough memory");
  }
}

}  // namespace ventaro::platform
