// Where the program looks for its configuration folder and shipped files, in the layouts it
// runs from: the build tree (or a copied folder) and an installed prefix, wherever that is.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "app/ProgramPaths.h"
#include "shell/TempFolder.h"

namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "RIFF";
}

class ProgramPathsTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_CONFIG_HOME", (temp.path() / "xdg").c_str(), 1); }
  void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }
  fs::path UserFolder() const { return temp.path() / "xdg" / "ventaro"; }
  TempFolder temp;
};

TEST_F(ProgramPathsTest, ACopyCarryingItsFilesKeepsItsConfigurationBesideTheExecutable) {
  const fs::path exe = temp.path() / "build" / "app";
  Touch(exe / "Pip.jpv");
  EXPECT_EQ(app::ProgramDirectory(exe), exe);
  EXPECT_EQ(app::ShippedFile(exe, "Pip.jpv"), exe / "Pip.jpv");
  EXPECT_FALSE(fs::exists(UserFolder()));
}

// An installed executable's folder may well be writable (root, a DESTDIR staging): the layout
// decides, not the permission.
TEST_F(ProgramPathsTest, AnInstalledProgramUsesTheUserFolderAndTheDataFolderOfItsPrefix) {
  for (const char* prefix : {"usr", "opt/ventaro", "home/me/.local"}) {
    SCOPED_TRACE(prefix);
    const fs::path root = temp.path() / prefix;
    Touch(root / "share" / "ventaro" / "Pip.jpv");
    fs::create_directories(root / "bin");
    EXPECT_EQ(app::ProgramDirectory(root / "bin"), UserFolder());
    EXPECT_TRUE(fs::is_directory(UserFolder()));
    EXPECT_EQ(app::ShippedFile(root / "bin", "Pip.jpv"), root / "share" / "ventaro" / "Pip.jpv");
  }
}

TEST_F(ProgramPathsTest, AFolderThatCannotBeWrittenSendsTheConfigurationToTheUserFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes to every folder";
  const fs::path exe = temp.path() / "portable";
  Touch(exe / "Pip.jpv");
  ::chmod(exe.c_str(), 0555);
  EXPECT_EQ(app::ProgramDirectory(exe), UserFolder());
  ::chmod(exe.c_str(), 0755);
}

}  // namespace
