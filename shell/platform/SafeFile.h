// Writing a whole file so that a failed or interrupted write never damages the file that was
// there: the bytes go to a temporary file in the target's folder, which is flushed to disk and
// then renamed over the target.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Returns an empty text on success, else the reason the write failed.
std::string WriteFileSafely(const std::filesystem::path& target, std::string_view bytes);

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Test seam: the next write fails as a full disk would after this many bytes reached the
// temporary file. nullopt turns the fault off.
void SetWriteFaultForTests(std::optional<std::size_t> failAfterBytes);

}  // namespace platform
