// The nine-line configuration file in the program directory: how it is read (LoadSettings,
// with its defaults path) and written (SaveSettings). It shows nothing: what the defaults path
// did is returned, and the start-up presenter (SettingsPresenter.h) tells the user.
// Invariant: a file is replaced only through a complete temporary copy, so a failed write
// leaves the file that was there untouched.
#pragma once

#include <filesystem>
#include <string>

#include "platform/Result.h"
#include "settings/Settings.h"

namespace ventaro::settings {

inline constexpr const char* kDefaultConfigFile = "User.cfg";

// The record as the defaults path sets it, for a program in programDir.
Settings DefaultSettings(const std::filesystem::path& programDir);

// The nine items as the file holds them, CR LF after each line.
std::string SettingsFileText(const Settings& settings);

// Reads the nine items of a configuration file. A failure names the file and, where one is at
// fault, the line; platform::FailureText words it in one line.
// A file that is not a regular file or is longer than 64 KiB is refused unread.
platform::Result<Settings> ReadSettingsFile(const std::filesystem::path& file);
// The same for the file's bytes, already read from file.
platform::Result<Settings> ReadSettingsText(const std::string& text,
                                            const std::filesystem::path& file);

// The first ordinary "*.cfg" file of the folder (letter case ignored): User.cfg when present,
// else the first name in alphabetical order; an empty text when there is none.
std::string FindConfigFile(const std::filesystem::path& programDir);

// What LoadSettings did: it read a configuration file, or took the defaults path and tried to
// write User.cfg, saved saying whether that worked or why not.
struct LoadOutcome {
  bool defaultsSet = false;
  platform::Result<void> saved;
};

// Fills every field from the configuration file, or takes the defaults path: the defaults, and
// User.cfg written with them. A file that exists but cannot be read is left as it was.
LoadOutcome LoadSettings(Settings& settings, const std::filesystem::path& programDir);

// Writes the nine stored fields to ConfigFile in the program directory; the record is never
// changed.
platform::Result<void> SaveSettings(const Settings& settings,
                                    const std::filesystem::path& programDir);

}  // namespace ventaro::settings
