#include "solver/RecentProjectsPresenter.h"

#include <filesystem>
#include <system_error>

namespace ventaro::solver {

std::string RecentProjectGoneMessage(const std::string& path) {
  return "The project " + path + " no longer exists; it has been removed from the recent projects.";
}

bool RecentProjectStillThere(project::RecentProjects& recent, platform::Dialogs& dialogs,
                             const std::string& path) {
  std::error_code error;
  // A file there but unreadable is for the load to report, with its reason.
  if (std::filesystem::exists(path, error) || error) return true;
  (void)recent.Remove(path);
  dialogs.MessageBox(RecentProjectGoneMessage(path), kOpenProjectTitle, platform::Buttons::Ok,
                     platform::Icon::Exclamation);
  return false;
}

}  // namespace ventaro::solver
