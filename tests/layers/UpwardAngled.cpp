// Built only by the layering test, which expects it to fail: the calculations may not see
// the project model, however the include is spelt.
#include <project/ProjectModel.h>
#include "calc/Formulas.h"
