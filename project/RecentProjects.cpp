/*
 * Keeps a short list of project paths as one text value in a store, and shapes it for a menu. Add
 * and Remove read the current list through List, change it in memory with the free functions and
 * write the whole text back. Paths are compared in the form RecentProjectPath gives, so a relative
 * and an absolute spelling of one file can meet as one entry.
 */
#include "project/RecentProjects.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ventaro::project {
namespace {

// A line feed inside a path would read back as two entries, since it separates the stored lines.
bool Keepable(const std::string& path) {
  return !path.empty() && path.find('\n') == std::string::npos &&
         path.find('\0') == std::string::npos;
}

}  // namespace

std::string RecentProjectPath(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(path, error);
  if (error) full = path;
  // Purely textual: "/a/../b.vpj" becomes "/b.vpj" without following links, and the file need not
  // exist.
  return full.lexically_normal().string();
}

std::vector<std::string> ParseRecentProjects(const std::string& value) {
  if (value.size() > kRecentProjectsMaxBytes) return {};
  std::vector<std::string> paths;
  std::size_t at = 0;
  while (at < value.size()) {
    const auto end = value.find('\n', at);
    // The last line must be ended: a value cut short is damaged.
    if (end == std::string::npos) return {};
    std::string line = value.substr(at, end - at);
    // For "/a\n/b\n" the ends are 2 and 5, so at goes 0, 3, 6 and the loop stops.
    at = end + 1;
    if (!Keepable(line) || !std::filesystem::path(line).is_absolute()) return {};
    if (std::find(paths.begin(), paths.end(), line) != paths.end()) return {};
    paths.push_back(std::move(line));
    // A ninth path rejects the whole value; it is not cut to eight.
    if (paths.size() > kRecentProjectsMax) return {};
  }
  return paths;
}

std::string RecentProjectsText(const std::vector<std::string>& paths) {
  std::string text;
  for (const auto& path : paths) text += path + '\n';
  return text;
}

std::vector<std::string> WithRecentProject(std::vector<std::string> paths,
                                           const std::string& path) {
  if (!Keepable(path)) return paths;
  const std::string kept = RecentProjectPath(path);
  // Removing first lets a full list take a path it already holds without losing its oldest entry.
  paths = WithoutRecentProject(std::move(paths), kept);
  paths.insert(paths.begin(), kept);
  if (paths.size() > kRecentProjectsMax) paths.resize(kRecentProjectsMax);
  return paths;
}

std::vector<std::string> WithoutRecentProject(std::vector<std::string> paths,
                                              const std::string& path) {
  const std::string gone = RecentProjectPath(path);
  std::erase(paths, gone);
  return paths;
}

std::vector<platform::RecentFile> RecentProjectItems(const std::vector<std::string>& paths) {
  std::vector<platform::RecentFile> items;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    std::string name;
    for (const char c : std::filesystem::path(paths[i]).filename().string()) {
      // As first entry, "A&B.vpj" becomes "&1 A&&B.vpj".
      if (c == '&') name += '&';
      name += c;
    }
    items.push_back({"&" + std::to_string(i + 1) + " " + name, paths[i]});
  }
  return items;
}

std::vector<std::string> RecentProjects::List() const {
  const auto stored = store_.Get(kRecentProjectsValue);
  if (!stored || !*stored) return {};
  return ParseRecentProjects(**stored);
}

platform::Result<void> RecentProjects::Add(const std::string& path) {
  // WithRecentProject would silently skip such a path, so the caller learns of it here.
  if (!Keepable(path)) return platform::Fail("a path with a line feed cannot be kept", path);
  return store_.Set(kRecentProjectsValue, RecentProjectsText(WithRecentProject(List(), path)));
}

platform::Result<void> RecentProjects::Remove(const std::string& path) {
  return store_.Set(kRecentProjectsValue, RecentProjectsText(WithoutRecentProject(List(), path)));
}

}  // namespace ventaro::project
