// Finding the user manual: the installed HTML beside the program, else the copy in the build
// tree, else the Markdown in the source tree. The places are worked out from the executable's
// folder at run time, so an installed program moved to another prefix still finds its manual.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/platform/Dialogs.h"
#include "shell/platform/Viewer.h"

namespace manual {

inline constexpr const char* kManualTitle = "User Manual";

// In the order they are tried: <exe dir>/../share/doc/ventaro/index.html (installed),
// <exe dir>/../docs/manual/index.html (rendered in the build tree), then
// <source dir>/docs/manual/index.md when a source folder is given.
std::vector<std::filesystem::path> ManualPlaces(const std::filesystem::path& executableDir,
                                                const std::filesystem::path& sourceDir);

// The first place that holds a regular file.
std::optional<std::filesystem::path> FindManual(const std::vector<std::filesystem::path>& places);

// The message for a manual found nowhere: every place looked at, one a line.
std::string NotFoundText(const std::vector<std::filesystem::path>& places);

// Shows the first manual found in the viewer, or tells the user where it was looked for.
void OpenManual(const std::vector<std::filesystem::path>& places, platform::Dialogs& dialogs,
                platform::Viewer& viewer);

}  // namespace manual
