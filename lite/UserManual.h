// Finding the user manual: the installed HTML beside the program; for the program the build
// tree holds, also the copy rendered there and the Markdown in the source tree. The places are
// worked out from the executable's folder at run time, so an installed program moved to another
// prefix still finds its manual, and never the build machine's files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "platform/Viewer.h"

namespace ventaro::lite {

inline constexpr const char* kManualTitle = "User Manual";

// Where the build put the executable, and the source it was built from.
struct BuildTree {
  std::filesystem::path executableDir;
  std::filesystem::path sourceDir;
};

// In the order they are tried: <exe dir>/../share/doc/ventaro/manual/index.html (installed);
// then, only when the executable runs from the build's own folder (the same folder, not one
// of the same name), <exe dir>/../docs/manual/index.html (rendered in the build tree) and
// <source dir>/docs/manual/index.md.
std::vector<std::filesystem::path> ManualPlaces(const std::filesystem::path& executableDir,
                                                const BuildTree& build);

// The first place that holds a regular file.
std::optional<std::filesystem::path> FindManual(const std::vector<std::filesystem::path>& places);

// The message for a manual found nowhere: every place looked at, one a line.
std::string NotFoundText(const std::vector<std::filesystem::path>& places);

// Shows the first manual found in the viewer. A manual found nowhere, or a viewer that cannot
// be started, fails with the message for the user as its reason (NotFoundText, or the
// viewer's, with the manual's file).
platform::Result<void> OpenManual(const std::vector<std::filesystem::path>& places,
                                  platform::Viewer& viewer);

}  // namespace ventaro::lite
