/*
 * Every failed check raises its CalcError here, carrying the given reason.
 */
#include "calc/Checked.h"

namespace ventaro::calc {

void Fail(const char* what) {
  throw CalcError(what);
}

}  // namespace ventaro::calc
