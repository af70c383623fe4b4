#include "calc/Checked.h"

namespace checked {

void Fail(const char* what) {
  throw CalcError(what);
}

}  // namespace checked
