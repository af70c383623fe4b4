// A file's bytes as the tests compare them: nullopt when it cannot be read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/SafeFile.h"

using namespace ventaro;

inline std::optional<std::string> ReadBytes(const std::filesystem::path& path) {
  // Far beyond any file a test writes.
  auto bytes = platform::ReadWholeFile(path, std::size_t{1} << 30);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}
