// Settings and start-up: the nine-line configuration file in the program directory, how it
// is read (LoadSettings, with its defaults path) and written (SaveSettings).
// Invariant: a file is replaced only through a complete temporary copy, so a failed write
// leaves the file that was there untouched.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "settings/Settings.h"
#include "shell/platform/Clock.h"
#include "shell/platform/Dialogs.h"
#include "shell/platform/UserStore.h"

namespace config {

inline constexpr const char* kDefaultConfigFile = "User.cfg";

// What LoadSettings and SaveSettings work with besides the record.
struct SettingsEnv {
  std::filesystem::path programDir;
  platform::Dialogs& dialogs;
  platform::UserStore& store;
  const platform::Clock& clock;
};

// The record as the defaults path sets it, for a program in programDir.
Settings DefaultSettings(const std::filesystem::path& programDir);

// The nine items as the file holds them, CR LF after each line.
std::string SettingsFileText(const Settings& settings);

// Reads the nine items of a configuration file. On failure returns nullopt and sets reason to
// a one-line description naming the line that could not be read.
std::optional<Settings> ReadSettingsFile(const std::filesystem::path& file, std::string& reason);

// The first ordinary "*.cfg" file of the folder (letter case ignored): User.cfg when present,
// else the first name in alphabetical order; an empty text when there is none.
std::string FindConfigFile(const std::filesystem::path& programDir);

// Fills every field from the configuration file, or takes the defaults path: writes User.cfg,
// stamps the reminder month and shows the "Defaults Set" message. Returns true when the
// defaults path ran (the Options dialog then shows the defaults).
bool LoadSettings(Settings& settings, const SettingsEnv& env);

// Writes the nine stored fields to ConfigFile in the program directory. Returns an empty text
// on success, else the reason; the record is never changed.
std::string SaveSettings(const Settings& settings, const std::filesystem::path& programDir);

}  // namespace config
