// Where the program keeps its configuration file and finds the files it ships with.
#pragma once

#include <filesystem>

namespace app {

// The folder holding the executable when it is writable, otherwise the user's folder for
// Ventaro ($XDG_CONFIG_HOME/ventaro, else ~/.config/ventaro), created when missing.
std::filesystem::path ProgramDirectory(const std::filesystem::path& executableDir);

// A shipped file beside the executable, else in the installed data folder.
std::filesystem::path ShippedFile(const std::filesystem::path& executableDir, const char* name);

}  // namespace app
