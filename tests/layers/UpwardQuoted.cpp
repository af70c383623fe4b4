// Built only by the layering test, which expects it to fail: the network library may not
// see the Project Solver's headers.
#include "network/Topology.h"
#include "solver/EditHistory.h"
