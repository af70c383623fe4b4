#include "shell/platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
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

Result<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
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
    }
    if (length > maxBytes) return tooLarge();
    data.resize(length);
    return data;
  } catch (const std::bad_alloc&) {
    return refuse("the file is too large for the memory left");
  }
}

}  // namespace platform
