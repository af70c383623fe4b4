// The per-user store: short named texts kept for this account between runs (the reminder's
// month, the fan's safety factor). Two calls: a name not stored yet reads as nothing, and a
// value that cannot be read or kept is a failure with its reason and file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/Result.h"

namespace ventaro::platform {

class UserStore {
 public:
  virtual ~UserStore() = default;
  // The text stored under name; nothing when none is stored.
  virtual Result<std::optional<std::string>> Get(const std::string& name) = 0;
  virtual Result<void> Set(const std::string& name, const std::string& value) = 0;
};

// The user's folder for Ventaro: $XDG_CONFIG_HOME/ventaro, else <home>/.config/ventaro, the
// home being $HOME, else the account's home in the password database. Only absolute paths
// count (a relative one is ignored, as the XDG rules have it); without any home it fails.
Result<std::filesystem::path> UserConfigFolder();
// The same from the given environment values (nullptr when unset) and the account's home.
Result<std::filesystem::path> ConfigFolderFrom(
    const char* xdgConfigHome, const char* home,
    const std::function<std::optional<std::string>()>& accountHome);

// A value file's bytes: a type in decimal, a line feed, then the data. Type 1 is text, kept as
// its bytes; type 4 is a 32-bit number in four little-endian bytes, read as its decimal text
// (earlier stores could write one). Anything else is refused with the reason.
Result<std::string> ReadValueFile(const std::string& bytes);
// The bytes of a value file holding this text.
std::string ValueFileBytes(const std::string& text);

// Keeps each value as a file under a root folder, normally $XDG_CONFIG_HOME/ventaro/registry
// (else ~/.config/ventaro/registry), in the layout earlier versions wrote and existing users
// have: HKEY_CURRENT_USER/kSoftware/kTolvek/v<name>, a name being written with %XX for anything
// but letters, digits, "_", "-" and " ", so that no name leaves the folder or hides a file.
// A value file longer than 64 KiB, or one that is not a regular file, is refused unread. A
// store without a root (no home to put it in) keeps nothing and reads nothing.
class FileUserStore final : public UserStore {
 public:
  explicit FileUserStore(std::filesystem::path root);
  // The root in the user's folder; empty when there is no home.
  static std::filesystem::path DefaultRoot();

  Result<std::optional<std::string>> Get(const std::string& name) override;
  Result<void> Set(const std::string& name, const std::string& value) override;

  // The file that holds name's value.
  std::filesystem::path ValueFile(const std::string& name) const;

 private:
  std::filesystem::path root_;
};

}  // namespace ventaro::platform
