// File names as the program tells them apart.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace ventaro::platform {

// Whether name ends in suffix (given in lower case, ".vpj") in any case, after at least one
// other character.
inline bool EndsWithIgnoringCase(std::string_view name, std::string_view suffix) {
  if (name.size() <= suffix.size()) return false;
  const std::string_view tail = name.substr(name.size() - suffix.size());
  return std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

}  // namespace ventaro::platform
