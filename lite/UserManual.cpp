#include "lite/UserManual.h"

#include <system_error>

namespace ventaro::lite {

std::vector<std::filesystem::path> ManualPlaces(const std::filesystem::path& executableDir,
                                                const BuildTree& build) {
  std::vector<std::filesystem::path> places = {
      (executableDir / ".." / "share" / "doc" / "ventaro" / "manual" / "index.html")
          .lexically_normal(),
  };
  // An installed program on the build machine must not open the build's raw Markdown.
  std::error_code ec;
  if (build.executableDir.empty() ||
      !std::filesystem::equivalent(executableDir, build.executableDir, ec)) {
    return places;
  }
  places.push_back((executableDir / ".." / "docs" / "manual" / "index.html").lexically_normal());
  if (!build.sourceDir.empty()) {
    places.push_back((build.sourceDir / "docs" / "manual" / "index.md").lexically_normal());
  }
  return places;
}

std::optional<std::filesystem::path> FindManual(const std::vector<std::filesystem::path>& places) {
  for (const auto& place : places) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(place, ec)) return place;
  }
  return std::nullopt;
}

std::string NotFoundText(const std::vector<std::filesystem::path>& places) {
  std::string text = "The user manual could not be found. Ventaro looked for it here:\n";
  for (const auto& place : places) text += "\n" + place.string();
  return text;
}

platform::Result<void> OpenManual(const std::vector<std::filesystem::path>& places,
                                  platform::Viewer& viewer) {
  const auto found = FindManual(places);
  if (!found) return platform::Fail(NotFoundText(places));
  if (!viewer.OpenInViewer(found->string())) {
    return platform::FailNaming(platform::NoViewerText(found->string()), found->string());
  }
  return {};
}

}  // namespace ventaro::lite
