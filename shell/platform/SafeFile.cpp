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

Result<void> WriteFileSafely(const std::filesystem::path& target, std::string_view bytes) {
  // The fault belongs to this write, even one that fails before writing a byte.
  const std::optional<std::size_t> fault = std::exchange(writeFault, std::nullopt);
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::random_device seed;
  const std::string stem = "." + target.filename().string() + ".";

  int fd = -1;
  std::filesystem::path temp;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = folder / (stem + std::to_string(seed()) + ".tmp");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0)
    return Fail(Reason("cannot create a file in " + folder.string(), errno), target.string());

  // Keep the permissions of a file that is being replaced.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);

  std::string failure;
  // A simulated full disk lets the first bytes through and refuses the rest.
  const bool faulty = fault && *fault < bytes.size();
  const std::size_t limit = faulty ? *fault : bytes.size();
  std::size_t written = 0;
  while (written < limit) {
    const ssize_t n = ::write(fd, bytes.data() + written, limit - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failure = Reason("cannot write " + target.string(), errno);
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  if (failure.empty() && faulty) failure = Reason("cannot write " + target.string(), ENOSPC);
  if (failure.empty() && ::fsync(fd) != 0)
    failure = Reason("cannot write " + target.string(), errno);
  if (::close(fd) != 0 && failure.empty())
    failure = Reason("cannot write " + target.string(), errno);
  if (failure.empty() && ::rename(temp.c_str(), target.c_str()) != 0) {
    failure = Reason("cannot replace " + target.string(), errno);
  }
  if (!failure.empty()) {
    ::unlink(temp.c_str());
  } else {
    // The rename itself lasts only once the folder is on disk too.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  if (!failure.empty()) return Fail(failure, target.string());
  return {};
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
