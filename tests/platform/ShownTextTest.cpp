/*
 * Runs a table of byte strings through ShownText and compares the UTF-8 that comes back. Control
 * characters, direction overrides and bytes that are not valid UTF-8 must each turn into a
 * question mark. Text longer than forty characters is cut there and ends in three dots, and
 * Latin-1 input is converted.
 */
#include "platform/ShownText.h"

#include <gtest/gtest.h>

#include <string>

using namespace ventaro;

namespace {

using platform::ShownText;
using platform::TextBytes;

// The string constructor that repeats a char cannot repeat a character of two bytes, such as the
// accented one used below.
std::string Times(int count, const std::string& text) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

TEST(ShownText, QuotesAShortPrefixWithNothingATerminalWouldObey) {
  struct Case {
    const char* what;
    std::string text;
    TextBytes encoding;
    std::string shown;
  };
  const std::string forty(40, 'x');
  // The limit counts characters: twenty "a" and twenty-one two-byte letters are 41 characters in
  // 62 bytes, and the first 40, which take 60 bytes, are kept.
  const Case cases[] = {
      {"plain", "0,5", TextBytes::Utf8, "0,5"},
      {"empty", "", TextBytes::Utf8, ""},
      {"forty characters whole", forty, TextBytes::Utf8, forty},
      {"one more is cut", forty + "y", TextBytes::Utf8, forty + "..."},
      {"ten megabytes", std::string(10'000'000, '7'), TextBytes::Utf8,
       std::string(40, '7') + "..."},
      {"escape sequence", "\x1b]0;owned\x07\x1b[2J", TextBytes::Utf8, "?]0;owned??[2J"},
      {"line ends and tab", "1\r\n2\t", TextBytes::Utf8, "1??2?"},
      {"delete", "a\x7f", TextBytes::Utf8, "a?"},
      {"accents kept",
       "d\xC3\xA9"
       "bit \xE2\x82\xAC",
       TextBytes::Utf8,
       "d\xC3\xA9"
       "bit \xE2\x82\xAC"},
      {"C1 control as UTF-8",
       "\xC2\x9B"
       "31m",
       TextBytes::Utf8, "?31m"},
      {"direction override",
       "abc\xE2\x80\xAE"
       "fed",
       TextBytes::Utf8, "abc?fed"},
      {"stray and overlong bytes", "\xFF\xC0\xAF\xED\xA0\x80", TextBytes::Utf8, "??????"},
      {"sequence cut short", "1\xE2\x82", TextBytes::Utf8, "1??"},
      {"forty characters, not bytes", Times(20, "a") + Times(21, "\xC3\xA9"), TextBytes::Utf8,
       Times(20, "a") + Times(20, "\xC3\xA9") + "..."},
      {"Latin-1 marker",
       "\"\xA4"
       "2\"",
       TextBytes::Latin1,
       "\"\xC2\xA4"
       "2\""},
      {"Latin-1 C1 and escape", "\x9B\x1b[0m\xE9", TextBytes::Latin1, "??[0m\xC3\xA9"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownText(c.text, c.encoding), c.shown) << c.what;
}

}  // namespace
