// One JSON document written straight into text, as compact as the JSON library writes it. Only
// single values go through the library: its objects and arrays take memory to be destroyed,
// and memory that runs short there ends the program instead of the command. The library stays
// inside JsonText.cpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/Tool.h"

namespace ventaro::cli {

class JsonText {
 public:
  JsonText& Open(char bracket);
  JsonText& Close(char bracket);
  JsonText& Key(std::string_view key);
  // A number as the rest of the program writes it, the shortest text of at most 15 digits
  // ("375", "4.7", "9.411875"), spelt as the JSON library spells that value.
  JsonText& Number(double value, NumberOf what);
  JsonText& Integer(long long value);
  JsonText& String(std::string_view value);
  JsonText& StringOrNull(const char* value) { return value ? String(value) : Null(); }
  JsonText& Null();
  std::string Line() && { return std::move(text_) + "\n"; }

 private:
  JsonText& Put(const std::string& value);
  // The comma before every member or element but the first.
  void Next();

  std::string text_;
  std::vector<char> empty_;  // per open object or array: nothing in it yet
  bool expectValue_ = false;
};

}  // namespace ventaro::cli
