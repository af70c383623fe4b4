#include "shell/platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <utility>

namespace platform {
namespace {

std::optional<std::size_t> writeFault;

std::string Reason(const std::string& what, int error) {
  return what + ": " + std::strerror(error);
}

}  // namespace

void SetWriteFaultForTests(std::optional<std::size_t> failAfterBytes) {
  writeFault = failAfterBytes;
}

namespace {

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// A new hidden file beside the target, under a name no other writer holds, with the
// permissions of a file that is being replaced. The descriptor is -1 when none could be made.
struct Temporary {
  int fd = -1;
  std::filesystem::path path;
};

Temporary CreateTemporary(const std::filesystem::path& target) {
  std::random_device seed;
  const std::string stem = "." + target.filename().string() + ".";
  Temporary temp;
  for (int attempt = 0; attempt < 16 && temp.fd < 0; ++attempt) {
    temp.path = FolderOf(target) / (stem + std::to_string(seed()) + ".tmp");
    temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (temp.fd < 0 && errno != EEXIST) break;
  }
  if (temp.fd < 0) return temp;
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) ::fchmod(temp.fd, old.st_mode & 07777);
  return temp;
}

// Flushes and closes the temporary and renames it over the target; the temporary is gone
// afterwards whatever happened. failure carries a fault found while writing.
Result<void> Commit(Temporary& temp, const std::filesystem::path& target, std::string failure) {
  if (failure.empty() && ::fsync(temp.fd) != 0)
    failure = Reason("cannot write " + target.string(), errno);
  if (::close(temp.fd) != 0 && failure.empty())
    failure = Reason("cannot write " + target.string(), errno);
  if (failure.empty() && ::rename(temp.path.c_str(), target.c_str()) != 0) {
    failure = Reason("cannot replace " + target.string(), errno);
  }
  if (!failure.empty()) {
    ::unlink(temp.path.c_str());
    return Fail(failure, target.string());
  }
  // The rename itself lasts only once the folder is on disk too.
  const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

}  // namespace

Result<void> WriteFileSafely(const std::filesystem::path& target, std::string_view bytes) {
  // The fault belongs to this write, even one that fails before writing a byte.
  const std::optional<std::size_t> fault = std::exchange(writeFault, std::nullopt);
  Temporary temp = CreateTemporary(target);
  if (temp.fd < 0)
    return Fail(Reason("cannot create a file in " + FolderOf(target).string(), errno),
                target.string());

  std::string failure;
  // A simulated full disk lets the first bytes through and refuses the rest.
  const bool faulty = fault && *fault < bytes.size();
  const std::size_t limit = faulty ? *fault : bytes.size();
  std::size_t written = 0;
  while (written < limit) {
    const ssize_t n = ::write(temp.fd, bytes.data() + written, limit - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failure = Reason("cannot write " + target.string(), errno);
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  if (failure.empty() && faulty) failure = Reason("cannot write " + target.string(), ENOSPC);
  return Commit(temp, target, failure);
}

Result<void> WriteFileSafelyThrough(const std::filesystem::path& target,
                                    const std::function<bool(const std::filesystem::path&)>& fill) {
  Temporary temp = CreateTemporary(target);
  if (temp.fd < 0) return Fail(Reason("cannot write " + target.string(), errno), target.string());
  std::string failure;
  // The writer opens the file again by its name and replaces what it holds; the descriptor
  // kept here flushes the same file afterwards.
  struct stat filled {};
  if (!fill(temp.path) || ::fstat(temp.fd, &filled) != 0 || filled.st_size == 0)
    failure = "cannot write " + target.string() + ": the document was not written completely";
  return Commit(temp, target, failure);
}

Result<std::string> ReadWholeFile(const std::filesystem::path& path) {
  const auto unreadable = [&] { return Fail("cannot read " + path.string(), path.string()); };
  std::ifstream in(path, std::ios::binary);
  if (!in) return unreadable();
  // A read error (a folder opens but cannot be read) throws from the stream buffer.
  try {
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return unreadable();
    return data;
  } catch (const std::ios_base::failure&) {
    return unreadable();
  }
}

}  // namespace platform
