// Sum Flows: the flow each record of the tree carries, added up from the outlets towards the
// fan. An outlet record keeps the flow typed for it; every other record reached gets the sum
// of the flows of the records leaving its far end (a connection passes its flow on and gets
// it as a duct does). Records not reached keep theirs.
// Invariants: the project is only changed by ApplySummedFlows, and only once the whole sum
// has been worked out; every summed flow is finite and its text reads back.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "network/Topology.h"
#include "platform/Result.h"
#include "project/ProjectModel.h"

namespace ventaro::network {

struct SummedFlows {
  Tree tree;
  // [L/s] indexed by record number, 1 to DuctCount: the summed flow of a record reached, the
  // stored one of any other; element 0 unused.
  std::vector<double> flows;
  // The records whose flow the sum changes, ascending; empty when the project already holds
  // the sums.
  std::vector<std::int16_t> changed;
};

// Works out the sums over the tree from the fan (the default fan when none is given); the
// records leaving a point are added in ascending number. Fails as BuildTree does, or with
// "The summed flow of duct R1 is too large." (Failure::record the duct) where a sum passes
// what a number can hold and write back. The tree's warnings name the outlets without flow.
platform::Result<SummedFlows> SumFlows(const project::Project& project,
                                       std::optional<GridPoint> fan = std::nullopt);

// Puts the summed flows into the project. When any flow changes, the project no longer holds
// a solution's results (HoldsResults false); the caller unsolves it. True when any changed.
bool ApplySummedFlows(project::Project& project, const SummedFlows& sums);

}  // namespace ventaro::network
