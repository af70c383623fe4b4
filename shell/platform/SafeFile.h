// Writing a whole file so that a failed or interrupted write never damages the file that was
// there: the bytes go to a temporary file in the target's folder, which is flushed to disk and
// then renamed over the target.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "shell/platform/Result.h"

namespace platform {

// The reason of a failure names the file and what went wrong.
Result<void> WriteFileSafely(const std::filesystem::path& target, std::string_view bytes);

// Reads a whole file; a file that cannot be opened or read fails with "cannot read <path>".
Result<std::string> ReadWholeFile(const std::filesystem::path& path);

// Test seam: the next write fails as a full disk would after this many bytes reached the
// temporary file. nullopt turns the fault off.
void SetWriteFaultForTests(std::optional<std::size_t> failAfterBytes);

}  // namespace platform
