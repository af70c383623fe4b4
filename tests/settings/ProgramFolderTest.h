// A program folder of its own for each test, with the dialogs, clock and per-user store that
// reading and writing the configuration file needs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "settings/Config.h"
#include "settings/SettingsPresenter.h"
#include "shell/Reminder.h"
#include "shell/TempFolder.h"
#include "shell/platform/NumberText.h"
#include "shell/platform/SafeFile.h"
#include "support/FileBytes.h"
#include "support/ScriptedDialogs.h"

using namespace ventaro;

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(dir);
    clock.now = {2005, 3, 14, 9, 30, 0};
  }
  void TearDown() override { platform::SetScreenDecimalSeparator('.'); }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  std::optional<std::string> Read(const std::string& name) const { return ReadBytes(dir / name); }

  TempFolder folder;
  const std::filesystem::path dir = folder.path() / "Ventaro program";
  ScriptedDialogs dialogs;
  FixedClock clock;
  platform::FileUserStore store{folder.path() / "registry"};
  settings::SettingsEnv env{dir, dialogs, [this] { (void)shell::StampMonth(store, clock); }};
};
