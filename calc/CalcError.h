// The calculation error: a division by zero, an overflow or an invalid operation somewhere in
// the arithmetic, or a search that does not settle. It ends the calculation with no result.
#pragma once

#include <stdexcept>
#include <string>

namespace ventaro::calc {

class CalcError : public std::runtime_error {
 public:
  explicit CalcError(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace ventaro::calc
