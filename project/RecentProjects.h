// The recent projects: the last project files opened or saved, most recent first, kept in the
// per-user store as one value, "RecentProjects", one absolute path per line.
// Invariants: at most kRecentProjectsMax paths, each absolute and normalised, none twice, none
// empty or holding a line feed. A stored value that breaks any of this (damaged, written by
// hand, far too long) reads as an empty list: the list is a convenience, never a reason to stop.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/RecentFile.h"
#include "platform/Result.h"
#include "platform/UserStore.h"

namespace ventaro::project {

inline constexpr std::size_t kRecentProjectsMax = 8;
inline constexpr const char* kRecentProjectsValue = "RecentProjects";
// Longer than any eight paths can be; a larger value is not ours.
inline constexpr std::size_t kRecentProjectsMaxBytes = 8 * 4096 + 8;

// The path as the list keeps it: absolute (from the current folder) and lexically normalised.
std::string RecentProjectPath(const std::string& path);

// The list a stored value holds; empty for a value that is damaged in any way.
std::vector<std::string> ParseRecentProjects(const std::string& value);
// The value that holds a list, one path a line, each line ended by a line feed.
std::string RecentProjectsText(const std::vector<std::string>& paths);

// The list with path first, its older place dropped and the oldest beyond the cap gone. A path
// that holds a line feed, or an empty one, cannot be kept: the list comes back unchanged.
std::vector<std::string> WithRecentProject(std::vector<std::string> paths, const std::string& path);
std::vector<std::string> WithoutRecentProject(std::vector<std::string> paths,
                                              const std::string& path);

// The recent projects as a menu lists them: "&1 Office.vpj" (an ampersand of the name doubled,
// so that it shows), and the file's full path.
std::vector<platform::RecentFile> RecentProjectItems(const std::vector<std::string>& paths);

// The list in the per-user store, read afresh on every call so that two programs running side
// by side see each other's files. A store that cannot be read gives an empty list.
class RecentProjects {
 public:
  explicit RecentProjects(platform::UserStore& store) : store_(store) {}

  std::vector<std::string> List() const;
  // The file opened or saved becomes the most recent.
  platform::Result<void> Add(const std::string& path);
  platform::Result<void> Remove(const std::string& path);

 private:
  platform::UserStore& store_;
};

}  // namespace ventaro::project
