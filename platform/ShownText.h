// A piece of untrusted text as a message can quote it: at most a short prefix, with every
// control character (C0, DEL, C1), every invisible mark that reorders or breaks the text and
// every byte that is not text shown as "?", so that neither a megabyte of input nor a terminal
// escape sequence reaches the user's screen; the rest as UTF-8, whatever encoding it came in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ventaro::platform {

enum class TextBytes {
  Latin1,  // single-byte text, as the project file holds it
  Utf8,    // command-line arguments and the configuration file; a stray byte is shown as "?"
};

inline constexpr std::size_t kShownCharacters = 40;

// The first `characters` characters of text, and "..." when there were more.
std::string ShownText(std::string_view text, TextBytes encoding,
                      std::size_t characters = kShownCharacters);

}  // namespace ventaro::platform
