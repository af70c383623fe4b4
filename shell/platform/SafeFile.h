// Writing a whole file so that a failed or interrupted write never damages the file that was
// there: the bytes go to a temporary file in the target's folder, which is flushed to disk and
// then renamed over the target. Reading a whole file that cannot be endless: regular files
// only, and no more bytes than its format can hold.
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

// Reads a whole regular file of at most maxBytes bytes. A FIFO, a device or a folder is refused
// without waiting on it, and a longer file without reading past maxBytes + 1, so no input can
// block the reader or exhaust its memory. The failure's file is the path; its reason says what
// is wrong with "the file" as its subject ("the file is not a regular file", "the file is
// larger than 65536 bytes", "the file cannot be read: Permission denied"), so that each caller
// puts the path where its own messages have it.
Result<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// Test seam: the next write fails as a full disk would after this many bytes reached the
// temporary file. nullopt turns the fault off.
void SetWriteFaultForTests(std::optional<std::size_t> failAfterBytes);

}  // namespace platform
