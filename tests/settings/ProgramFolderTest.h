// A program folder of its own for each test, with the dialogs that reading and writing the
// configuration file needs, and a count of the times the defaults path told its listener.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/NumberText.h"
#include "platform/SafeFile.h"
#include "settings/Config.h"
#include "settings/SettingsPresenter.h"
#include "support/FileBytes.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

using namespace ventaro;

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directory(dir); }
  void TearDown() override { platform::SetScreenDecimalSeparator('.'); }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  std::optional<std::string> Read(const std::string& name) const { return ReadBytes(dir / name); }

  TempFolder folder;
  const std::filesystem::path dir = folder.path() / "Ventaro program";
  ScriptedDialogs dialogs;
  // Counts the times the defaults path tells its listener.
  class CountingDefaults final : public settings::DefaultsListener {
   public:
    explicit CountingDefaults(int& count) : count_(count) {}
    void DefaultsWritten() override { ++count_; }

   private:
    int& count_;
  };
  int defaultsWritten = 0;
  CountingDefaults counting{defaultsWritten};
  settings::SettingsEnv env{dir, dialogs, counting};
};
