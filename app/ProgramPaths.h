// Where the program keeps its configuration file and finds the files it ships with.
#pragma once

#include <filesystem>

#include "platform/Result.h"

namespace ventaro::app {

// The folder of the executable for a program that carries its shipped files beside it (the
// build tree, a copied folder) when that folder is writable; otherwise, as for an installed
// program, the user's folder for Ventaro ($XDG_CONFIG_HOME/ventaro, else ~/.config/ventaro),
// created when missing. Being writable is not enough: root can write to /usr/bin.
// Fails when there is no home folder (the failure without a file), or when the user's folder
// cannot be made (the failure names it, and gives the system's reason).
platform::Result<std::filesystem::path> ProgramDirectory(
    const std::filesystem::path& executableDir);

// A shipped file beside the executable, else in the data folder of the installed layout
// (../share/ventaro from the executable's folder, wherever the prefix is).
std::filesystem::path ShippedFile(const std::filesystem::path& executableDir, const char* name);

}  // namespace ventaro::app
