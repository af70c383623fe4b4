// A typed path of duct numbers, any text, against a small project: parsed, and when it names
// ducts, its pressure drops worked out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Check.h"
#include "pressure/PathPressure.h"

using namespace ventaro;

namespace {

project::Project SmallProject() {
  project::Project p;
  (void)p.AppendDuct(project::RigidColour, 0.25, 0.5, 0.5, 0.5);
  (void)p.AppendDuct(project::ConnectionColour, 0.5, 0.5, 0.5, 0.6);
  (void)p.AppendDuct(project::FlexibleColour, 0.5, 0.6, 0.75, 0.6);
  for (auto& d : p.Ducts) {
    d.Velocity = 4.7;
    d.LossPerMetre = 0.8;
    d.Length = 2500;
    d.Coefficient = 0.5f;
  }
  return p;
}

const project::Project kProject = SmallProject();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = pressure::ParsePath(text, kProject);
  const auto computed = pressure::ComputePath(text, kProject, 26);
  FUZZ_CHECK(parsed.ok() == computed.ok());
  if (!parsed) {
    FUZZ_CHECK(Presentable(parsed.error().reason, 300));
    return 0;
  }
  FUZZ_CHECK(computed->path.PathCount() == parsed->PathCount());
  for (int i = 1; i <= parsed->PathCount(); ++i) {
    const auto duct = parsed->PathElements[static_cast<std::size_t>(i)].Duct;
    // Duct 0, the empty record, is refused like any number that names no duct.
    FUZZ_CHECK(duct >= 1 && duct <= kProject.DuctCount());
  }
  return 0;
}
