#include "network/SumFlows.h"

#include <cmath>

#include "platform/NumberText.h"

namespace ventaro::network {

platform::Result<SummedFlows> SumFlows(const project::Project& project,
                                       std::optional<GridPoint> fan) {
  auto built = BuildTree(project, fan);
  if (!built) return built.error();
  SummedFlows sums{std::move(*built), {}, {}};
  const Tree& tree = sums.tree;
  const auto count = static_cast<std::size_t>(project.DuctCount());
  sums.flows.resize(count + 1, 0);
  for (std::size_t d = 1; d <= count; ++d) sums.flows[d] = project.Ducts[d].Flow;

  // The records leaving each record's far end, in ascending number: the tree's order lists
  // them so, one point after another.
  std::vector<std::int16_t> firstAfter(count + 1, 0), nextAfter(count + 1, 0),
      lastAfter(count + 1, 0);
  for (const std::int16_t d : tree.order) {
    const std::int16_t before = tree.records[d].before;
    if (before == 0) continue;
    if (lastAfter[before] == 0)
      firstAfter[before] = d;
    else
      nextAfter[lastAfter[before]] = d;
    lastAfter[before] = d;
  }
  // From the outlets inwards: every record after those that leave its far end.
  for (auto it = tree.order.rbegin(); it != tree.order.rend(); ++it) {
    const std::int16_t d = *it;
    if (tree.records[d].outlet) continue;
    double sum = 0;
    for (std::int16_t after = firstAfter[d]; after != 0; after = nextAfter[after])
      sum += sums.flows[after];
    if (!platform::ReadsBack(sum)) {
      return platform::Failure{
          "The summed flow of duct " + project::DuctLabel(project, d) + " is too large.", {}, 0, d};
    }
    sums.flows[d] = sum;
  }
  for (std::size_t d = 1; d <= count; ++d) {
    if (!(sums.flows[d] == project.Ducts[d].Flow))
      sums.changed.push_back(static_cast<std::int16_t>(d));
  }
  return sums;
}

bool ApplySummedFlows(project::Project& project, const SummedFlows& sums) {
  if (sums.changed.empty()) return false;
  for (const std::int16_t d : sums.changed)
    project.Ducts[static_cast<std::size_t>(d)].Flow = sums.flows[static_cast<std::size_t>(d)];
  project.HoldsResults = false;
  return true;
}

}  // namespace ventaro::network
