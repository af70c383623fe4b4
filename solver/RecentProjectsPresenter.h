// The recent projects as the user meets them: a file chosen from the list that is gone is
// taken off the list with a word, rather than failing to open.
#pragma once

#include <string>

#include "platform/Dialogs.h"
#include "project/RecentProjects.h"

namespace ventaro::solver {

inline constexpr const char* kOpenProjectTitle = "Open Project";

// "The project /jobs/Office.vpj no longer exists; it has been removed from the recent projects."
std::string RecentProjectGoneMessage(const std::string& path);

// True when the file chosen from the recent projects is there to be opened; otherwise the user
// is told and it is removed from the list, and false returned.
bool RecentProjectStillThere(project::RecentProjects& recent, platform::Dialogs& dialogs,
                             const std::string& path);

}  // namespace ventaro::solver
