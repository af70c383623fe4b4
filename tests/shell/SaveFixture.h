// What the safe-writer tests share: a fresh folder, the names in a folder (so that a left-over
// temporary shows), and both kinds of temporary file, unnamed and named, as parameters.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/TempFolder.h"
#include "shell/platform/SafeFile.h"

inline std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The parameter: true for an unnamed temporary, false for the named one that a file system
// without unnamed files gets.
class SaveTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { platform::UseUnnamedTemporariesForTests(GetParam()); }
  void TearDown() override {
    platform::UseUnnamedTemporariesForTests(true);
    platform::SetSaveFaultForTests(std::nullopt);
  }

  TempFolder folder;
};

inline std::string TemporaryKind(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Unnamed" : "Named";
}
