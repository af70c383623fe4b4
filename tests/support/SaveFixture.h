// What the safe-writer tests share: a fresh folder, the names in a folder (so that a left-over
// temporary shows), and both kinds of temporary file, unnamed and named, as parameters.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SafeFile.h"
#include "support/TempFolder.h"

using namespace ventaro;

inline std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs `save` in a child process, so that what it changes about the process (its user, its
// limits, its open files) ends with it, and hands back its outcome: "saved", the reason of its
// failure, or how the child ended when it ended otherwise.
inline std::string InChildProcess(const std::function<platform::Result<void>()>& save) {
  int ends[2];
  if (::pipe(ends) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "no child";
  if (child == 0) {
    ::close(ends[0]);
    // Nothing may leave the child but its outcome: an exception would run the rest of the
    // tests in it too.
    std::string outcome;
    try {
      const auto saved = save();
      outcome = saved ? "saved" : saved.error().reason;
    } catch (...) {
      outcome = "threw";
    }
    const bool told =
        ::write(ends[1], outcome.data(), outcome.size()) == static_cast<ssize_t>(outcome.size());
    ::_exit(told ? 0 : 1);
  }
  ::close(ends[1]);
  std::string outcome;
  char buffer[256];
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    outcome.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return outcome;
}

// The user the tests take for someone else: nobody, as on most systems.
constexpr uid_t kOtherUser = 65534;

// In a child process: root becomes the other user; anyone else stays who they are.
inline bool BecomeSomeoneElseIfRoot() {
  if (::geteuid() != 0) return true;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kOtherUser) == 0 && ::setuid(kOtherUser) == 0;
}

// The parameter: true for an unnamed temporary, false for the named one that a file system
// without unnamed files gets.
class SaveTest : public ::testing::TestWithParam<bool> {
 protected:
  // The seams of a save with this test's kind of temporary, failing as `fault` says.
  platform::SaveSeams Seams(std::optional<platform::SaveFault> fault = std::nullopt) const {
    return platform::SaveSeams{fault, GetParam(), {}};
  }
  platform::Result<void> Save(const std::filesystem::path& target, std::string_view bytes,
                              std::optional<platform::SaveFault> fault = std::nullopt) const {
    return platform::WriteFileSafely(target, bytes, Seams(fault));
  }

  TempFolder folder;
};

inline std::string TemporaryKind(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Unnamed" : "Named";
}
