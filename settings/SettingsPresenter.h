// Start-up's part of the settings: loads them and tells the user when the defaults were set,
// and whether User.cfg could be saved with them. The Options dialog reloads through it too.
#pragma once

#include <filesystem>
#include <functional>

#include "settings/Config.h"
#include "settings/Settings.h"
#include "shell/platform/Dialogs.h"
#include "shell/platform/Result.h"

namespace ventaro::settings {

// What loading the settings works with besides the record.
struct SettingsEnv {
  std::filesystem::path programDir;
  platform::Dialogs& dialogs;
  // Run by the defaults path once User.cfg is written, before the user is told: start-up
  // stamps the reminder month here. May be empty.
  std::function<void()> defaultsWritten;
};

// LoadSettings, and on its defaults path defaultsWritten and the "Defaults Set" message.
// Returns true when the defaults path ran (the Options dialog then shows the defaults).
bool LoadSettingsAndTell(Settings& settings, const SettingsEnv& env);

// The "Defaults Set" message: the defaults were saved as User.cfg, or saved says why not. The
// message never says the file was saved when it was not.
void ShowDefaultsSet(platform::Dialogs& dialogs, const platform::Result<void>& saved);

// The message that ends start-up when there is no folder for the settings at all; failure
// says why.
void ShowCannotStart(platform::Dialogs& dialogs, const platform::Failure& failure);

}  // namespace ventaro::settings
