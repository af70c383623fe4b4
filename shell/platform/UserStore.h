// The per-user store of named values under key paths, in the manner of a registry: a key
// exists or not, and holds text (type 1) or 32-bit number (type 4) values. Handles are small
// integers; 0 is the handle of a key that could not be opened, on which every call fails.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "shell/platform/Result.h"

namespace platform {

enum class RootKey { CurrentUser };

constexpr std::int32_t REG_SZ = 1;
constexpr std::int32_t REG_DWORD = 4;

struct StoredValue {
  std::int32_t type = 0;
  std::string data;  // the raw bytes: the text as stored, or four little-endian bytes
};

class UserStore {
 public:
  using Handle = std::uint32_t;
  virtual ~UserStore() = default;
  // Opens an existing key; 0 when it does not exist.
  virtual Handle OpenKey(RootKey root, const std::string& keyPath) = 0;
  // Opens the key, creating it and the keys above it when missing; 0 on failure.
  virtual Handle CreateKey(RootKey root, const std::string& keyPath) = 0;
  virtual std::optional<StoredValue> QueryValue(Handle key, const std::string& name) = 0;
  virtual Result<void> SetValue(Handle key, const std::string& name, const StoredValue& value) = 0;
  virtual void CloseKey(Handle key) = 0;
};

// The user's folder for Ventaro: $XDG_CONFIG_HOME/ventaro, else <home>/.config/ventaro, the
// home being $HOME, else the account's home in the password database. Only absolute paths
// count (a relative one is ignored, as the XDG rules have it); without any home it fails.
Result<std::filesystem::path> UserConfigFolder();
// The same from the given environment values (nullptr when unset) and the account's home.
Result<std::filesystem::path> ConfigFolderFrom(
    const char* xdgConfigHome, const char* home,
    const std::function<std::optional<std::string>()>& accountHome);

// A value file's bytes: its type in decimal, a line feed, then the data bytes; nullopt when
// they are not that.
std::optional<StoredValue> ReadValueFile(const std::string& bytes);

// Keeps keys as folders and values as files under a root folder, normally
// $XDG_CONFIG_HOME/ventaro/registry (else ~/.config/ventaro/registry).
// A value file longer than 64 KiB, or one that is not a regular file, reads as missing. A store
// without a root (no home to put it in) keeps nothing.
class FileUserStore final : public UserStore {
 public:
  explicit FileUserStore(std::filesystem::path root);
  // The root in the user's folder; empty when there is no home.
  static std::filesystem::path DefaultRoot();

  Handle OpenKey(RootKey root, const std::string& keyPath) override;
  Handle CreateKey(RootKey root, const std::string& keyPath) override;
  std::optional<StoredValue> QueryValue(Handle key, const std::string& name) override;
  Result<void> SetValue(Handle key, const std::string& name, const StoredValue& value) override;
  void CloseKey(Handle key) override;

 private:
  std::filesystem::path KeyFolder(RootKey root, const std::string& keyPath) const;
  std::filesystem::path root_;
  std::map<Handle, std::filesystem::path> open_;
  Handle next_ = 1;
};

}  // namespace platform
