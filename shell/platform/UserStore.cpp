/*
 * Keeps per-user values on disk: a key path becomes nested folders under a root, and a value
 * becomes one file in its key's folder. OpenKey and CreateKey resolve the path through KeyFolder
 * and record the folder in open_ under a number. QueryValue and SetValue find the folder again by
 * that number, so a key has to be opened before its values can be reached, until CloseKey drops
 * the entry.
 */
#include "shell/platform/UserStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "shell/platform/SafeFile.h"

namespace platform {
namespace {

// Key and value names become single path components: anything but plain letters, digits and
// a few safe marks is written as %XX, so no name can climb out of the store or name a
// hidden file.
std::string Component(const std::string& name) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that a byte above 0x7F shifts to a hex index of 0 to 15 and not a negative one.
  // The percent sign is escaped too, which keeps different names apart: "a.b" gives "a%2Eb", while
  // "a%2Eb" gives "a%252Eb".
  for (unsigned char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == ' ';
    if (plain) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

// The longest value file read. The store keeps short texts and numbers (a month stamp, a
// folder of at most PATH_MAX bytes); anything longer was not written here.
constexpr std::size_t kLongestValue = std::size_t{64} << 10;

}  // namespace

FileUserStore::FileUserStore(std::filesystem::path root) : root_(std::move(root)) {}

Result<std::filesystem::path> ConfigFolderFrom(
    const char* xdgConfigHome, const char* home,
    const std::function<std::optional<std::string>()>& accountHome) {
  const auto absolute = [](const std::string& path) { return !path.empty() && path[0] == '/'; };
  if (xdgConfigHome && absolute(xdgConfigHome)) {
    return std::filesystem::path(xdgConfigHome) / "ventaro";
  }
  std::string folder = home ? home : "";
  // The account is looked up only when HOME is unset, empty or relative.
  if (!absolute(folder)) folder = accountHome().value_or("");
  if (!absolute(folder)) return Fail("HOME is not set and the account has no home folder");
  return std::filesystem::path(folder) / ".config" / "ventaro";
}

Result<std::filesystem::path> UserConfigFolder() {
  return ConfigFolderFrom(
      std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), []() -> std::optional<std::string> {
        long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
        // sysconf returns -1 when the system states no limit, hence the fallback size.
        std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
        passwd entry{};
        passwd* found = nullptr;
        // A user without an entry is no error to getpwuid_r: it returns 0 and leaves found null.
        if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
            !found || !found->pw_dir) {
          return std::nullopt;
        }
        // pw_dir points into buffer, which ends with this call, so the text is copied out.
        return std::string(found->pw_dir);
      });
}

std::filesystem::path FileUserStore::DefaultRoot() {
  const auto folder = UserConfigFolder();
  return folder ? *folder / "registry" : std::filesystem::path();
}

std::filesystem::path FileUserStore::KeyFolder(RootKey, const std::string& keyPath) const {
  std::filesystem::path folder = root_ / "HKEY_CURRENT_USER";
  std::string part;
  // Runs one step past the end to flush the last part. Empty parts are skipped, so "A\\B" with a
  // doubled or trailing backslash names the same folder, kA/kB.
  for (size_t i = 0; i <= keyPath.size(); ++i) {
    if (i == keyPath.size() || keyPath[i] == '\\') {
      // The "k" prefix keeps a subkey apart from a value of the same name, whose file starts with
      // "v".
      if (!part.empty()) folder /= "k" + Component(part);
      part.clear();
    } else {
      part.push_back(keyPath[i]);
    }
  }
  return folder;
}

UserStore::Handle FileUserStore::OpenKey(RootKey root, const std::string& keyPath) {
  if (root_.empty()) return 0;
  std::error_code ec;
  const auto folder = KeyFolder(root, keyPath);
  if (!std::filesystem::is_directory(folder, ec)) return 0;
  open_[next_] = folder;
  return next_++;
}

UserStore::Handle FileUserStore::CreateKey(RootKey root, const std::string& keyPath) {
  if (root_.empty()) return 0;
  std::error_code ec;
  // The error is dropped because OpenKey checks whether the folder is there.
  std::filesystem::create_directories(KeyFolder(root, keyPath), ec);
  return OpenKey(root, keyPath);
}

std::optional<StoredValue> ReadValueFile(const std::string& bytes) {
  const auto newline = bytes.find('\n');
  if (newline == std::string::npos) return std::nullopt;
  StoredValue value;
  try {
    value.type = std::stoi(bytes.substr(0, newline));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // Only the first line feed separates, so the data may hold more of them: "1\nab\ncd" gives type
  // 1 and "ab\ncd".
  value.data = bytes.substr(newline + 1);
  return value;
}

std::optional<StoredValue> FileUserStore::QueryValue(Handle key, const std::string& name) {
  const auto it = open_.find(key);
  if (it == open_.end()) return std::nullopt;
  const auto data = ReadWholeFile(it->second / ("v" + Component(name)), kLongestValue);
  if (!data) return std::nullopt;
  return ReadValueFile(*data);
}

Result<void> FileUserStore::SetValue(Handle key, const std::string& name,
                                     const StoredValue& value) {
  const auto it = open_.find(key);
  if (it == open_.end()) return Fail("the key is not open");
  const std::string bytes = std::to_string(value.type) + "\n" + value.data;
  return WriteFileSafely(it->second / ("v" + Component(name)), bytes);
}

void FileUserStore::CloseKey(Handle key) {
  open_.erase(key);
}

}  // namespace platform
