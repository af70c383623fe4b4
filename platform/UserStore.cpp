#include "platform/UserStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "platform/SafeFile.h"

namespace ventaro::platform {
namespace {

// Key and value names become single path components: anything but plain letters, digits and
// a few safe marks is written as %XX, so no name can climb out of the store or name a
// hidden file.
std::string Component(const std::string& name) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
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

// The value file's type line: text, or a 32-bit number.
constexpr int kTextType = 1;
constexpr int kNumberType = 4;

// Where every value lies under the root: the folders earlier versions made for the key
// "Software\\Tolvek" of the current user, which existing users' files are in.
const std::filesystem::path kValueFolder =
    std::filesystem::path("HKEY_CURRENT_USER") / "kSoftware" / "kTolvek";

}  // namespace

Result<std::filesystem::path> ConfigFolderFrom(
    const char* xdgConfigHome, const char* home,
    const std::function<std::optional<std::string>()>& accountHome) {
  const auto absolute = [](const std::string& path) { return !path.empty() && path[0] == '/'; };
  if (xdgConfigHome && absolute(xdgConfigHome)) {
    return std::filesystem::path(xdgConfigHome) / "ventaro";
  }
  std::string folder = home ? home : "";
  if (!absolute(folder)) folder = accountHome().value_or("");
  if (!absolute(folder)) return Fail("HOME is not set and the account has no home folder");
  return std::filesystem::path(folder) / ".config" / "ventaro";
}

Result<std::filesystem::path> UserConfigFolder() {
  return ConfigFolderFrom(
      std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), []() -> std::optional<std::string> {
        long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
        std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
        passwd entry{};
        passwd* found = nullptr;
        if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
            !found || !found->pw_dir) {
          return std::nullopt;
        }
        return std::string(found->pw_dir);
      });
}

std::filesystem::path FileUserStore::DefaultRoot() {
  const auto folder = UserConfigFolder();
  return folder ? *folder / "registry" : std::filesystem::path();
}

Result<std::string> ReadValueFile(const std::string& bytes) {
  const auto newline = bytes.find('\n');
  if (newline == std::string::npos) return Fail("the file holds no value type");
  const std::string data = bytes.substr(newline + 1);
  // The type is read as earlier versions read it: a decimal number after any blanks, with
  // whatever follows it on the line ignored.
  std::size_t start = 0;
  while (start < newline && std::isspace(static_cast<unsigned char>(bytes[start]))) ++start;
  if (start < newline && bytes[start] == '+') ++start;
  int type = 0;
  const auto [end, error] = std::from_chars(bytes.data() + start, bytes.data() + newline, type);
  if (error != std::errc() || end == bytes.data() + start)
    return Fail("the file holds no value type");
  if (type == kTextType) return data;
  if (type == kNumberType) {
    if (data.size() != 4) return Fail("the number does not hold four bytes");
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) {
      bits = (bits << 8) | static_cast<unsigned char>(data[static_cast<size_t>(i)]);
    }
    std::int32_t number = 0;
    std::memcpy(&number, &bits, sizeof number);
    return std::to_string(number);
  }
  return Fail("the value is neither text nor a number");
}

std::string ValueFileBytes(const std::string& text) {
  return std::to_string(kTextType) + "\n" + text;
}

FileUserStore::FileUserStore(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path FileUserStore::ValueFile(const std::string& name) const {
  return root_ / kValueFolder / ("v" + Component(name));
}

Result<std::optional<std::string>> FileUserStore::Get(const std::string& name) {
  if (root_.empty()) return std::optional<std::string>();
  const auto file = ValueFile(name);
  std::error_code ec;
  if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found)
    return std::optional<std::string>();
  const auto bytes = ReadWholeFile(file, kLongestValue);
  if (!bytes) return bytes.error();
  auto text = ReadValueFile(*bytes);
  if (!text) {
    Failure failure = text.error();
    failure.file = file.string();
    return failure;
  }
  return std::optional<std::string>(std::move(*text));
}

Result<void> FileUserStore::Set(const std::string& name, const std::string& value) {
  if (root_.empty()) return Fail("there is no home folder to keep it in");
  const auto file = ValueFile(name);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    const std::string folder = file.parent_path().string();
    return FailNaming("cannot write " + folder + ": " + ec.message(), folder);
  }
  return WriteFileSafely(file, ValueFileBytes(value));
}

}  // namespace ventaro::platform
