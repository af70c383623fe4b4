// Start-up's part of the settings: loads them and tells the user when the defaults were set,
// and whether User.cfg could be saved with them. The Options dialog reloads through it too.
#pragma once

#include <filesystem>

#include "platform/Dialogs.h"
#include "platform/Result.h"
#include "settings/Config.h"
#include "settings/Settings.h"

namespace ventaro::settings {

// Told by the defaults path once User.cfg is written, before the user is: start-up stamps the
// reminder month here.
class DefaultsListener {
 public:
  virtual ~DefaultsListener() = default;
  virtual void DefaultsWritten() = 0;
};

// Where nothing follows the defaults being written.
class NullDefaultsListener final : public DefaultsListener {
 public:
  void DefaultsWritten() override {}
};

// What loading the settings works with besides the record.
struct SettingsEnv {
  std::filesystem::path programDir;
  platform::Dialogs& dialogs;
  DefaultsListener& defaults;
};

// LoadSettings, and on its defaults path the listener told and the "Defaults Set" message.
// Returns what LoadSettings did: whether the defaults path ran (the Options dialog then shows
// the defaults) and, if so, whether User.cfg was saved or why not, as the message said.
LoadOutcome LoadSettingsAndTell(Settings& settings, const SettingsEnv& env);

// The "Defaults Set" message: the defaults were saved as User.cfg, or saved says why not. The
// message never says the file was saved when it was not.
void ShowDefaultsSet(platform::Dialogs& dialogs, const platform::Result<void>& saved);

// The message that ends start-up when there is no folder for the settings at all; failure
// says why.
void ShowCannotStart(platform::Dialogs& dialogs, const platform::Failure& failure);

}  // namespace ventaro::settings
