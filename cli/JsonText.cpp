/*
 * Builds JSON text piece by piece, placing the commas itself. Each value, key or opening bracket
 * first passes through Next, which uses the stack of open brackets and the flag set by Key.
 * Callers must balance Open and Close, since brackets are not checked.
 */
#include "cli/JsonText.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace ventaro::cli {
namespace {

using Json = nlohmann::ordered_json;

// File names need not be UTF-8; JSON must be, so stray bytes become replacement characters.
std::string Dump(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

JsonText& JsonText::Open(char bracket) {
  Next();
  text_ += bracket;
  empty_.push_back(1);
  return *this;
}

JsonText& JsonText::Close(char bracket) {
  text_ += bracket;
  empty_.pop_back();
  return *this;
}

JsonText& JsonText::Key(std::string_view key) {
  Next();
  text_ += Dump(std::string(key));
  text_ += ':';
  expectValue_ = true;
  return *this;
}

JsonText& JsonText::Number(double value, NumberOf what) {
  // Parsing the written text and dumping it again gives the library's spelling.
  return Put(Dump(Json::parse(Written(value, what))));
}

JsonText& JsonText::Integer(long long value) {
  return Put(Dump(Json(value)));
}

JsonText& JsonText::String(std::string_view value) {
  return Put(Dump(Json(std::string(value))));
}

JsonText& JsonText::Null() {
  return Put(Dump(Json(nullptr)));
}

JsonText& JsonText::Put(const std::string& value) {
  Next();
  text_ += value;
  return *this;
}

// A value after a key takes no comma. For {"a":1,"b":2}, key a finds the object empty, 1 clears
// the flag, and key b adds the comma.
void JsonText::Next() {
  if (expectValue_) {
    expectValue_ = false;
    return;
  }
  if (empty_.empty()) return;
  if (!empty_.back()) text_ += ',';
  empty_.back() = false;
}

}  // namespace ventaro::cli
