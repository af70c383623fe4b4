// Writing a whole file so that a failed or interrupted write never damages the file that was
// there: the bytes go to a temporary file in the target's folder, which is flushed to disk and
// then renamed over the target.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shell/platform/Result.h"

namespace platform {

// The reason of a failure names the file and what went wrong.
Result<void> WriteFileSafely(const std::filesystem::path& target, std::string_view bytes);

// The same for a writer that must be given a file name (a printer's PDF output): fill writes
// the whole file at the temporary path it is handed and says whether it succeeded. A fill that
// fails, or leaves the file empty, leaves the target as it was and no temporary behind.
Result<void> WriteFileSafelyThrough(const std::filesystem::path& target,
                                    const std::function<bool(const std::filesystem::path&)>& fill);

// Reads a whole file; a file that cannot be opened or read fails with "cannot read <path>".
Result<std::string> ReadWholeFile(const std::filesystem::path& path);

// Test seam: the next write fails as a full disk would after this many bytes reached the
// temporary file. nullopt turns the fault off.
void SetWriteFaultForTests(std::optional<std::size_t> failAfterBytes);

}  // namespace platform
