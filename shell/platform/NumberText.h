// Every number a user sees or a file holds is turned into text, and read back, here.
// Screen texts use the user's decimal separator; files always use ".".
// Invariants: Shortest* texts read back to the same value whenever a text of at most 15
// (double) or 7 (single) significant digits can; Pattern rounds halves away from zero on
// the number's 15-digit decimal value; Parse refuses empty text, garbage, inf and nan.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace numtext {

enum class Where { Screen, File };

// The separator shown on screen; the program sets it from the user's locale at start-up.
void SetScreenDecimalSeparator(char separator);
char DecimalSeparator(Where where);

// Shortest decimal text of a double, at most 15 significant digits ("0.8", "500", "0.00015").
std::string Shortest(double value, Where where = Where::Screen);
// Shortest decimal text of a single, at most 7 significant digits ("2.51", "1.7").
std::string ShortestSingle(float value, Where where = Where::Screen);

// The same texts written at out, which has room for kLongestShortest characters, for a writer
// that gathers many of them into one buffer; each returns the end of what it wrote.
inline constexpr int kLongestShortest = 32;
char* WriteShortest(char* out, double value, Where where = Where::Screen);
char* WriteShortestSingle(char* out, float value, Where where = Where::Screen);

// The patterns "0", "0.0", "0.00" and "0.000": decimals is 0 to 3.
std::string Pattern(double value, int decimals, Where where = Where::Screen);

// Plain or exponent notation with an optional sign and surrounding blanks: "250", "-1.25",
// ".5", "1.671168E+07". Thousands separators are not accepted.
std::optional<double> Parse(std::string_view text, Where where = Where::Screen);

}  // namespace numtext
