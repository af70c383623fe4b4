// Where the program looks for its configuration folder and shipped files, in the layouts it
// runs from: the build tree (or a copied folder) and an installed prefix, wherever that is.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "app/ProgramPaths.h"
#include "support/TempFolder.h"

using namespace ventaro;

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
  EXPECT_EQ(app::ProgramDirectory(exe).value(), exe);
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
    EXPECT_EQ(app::ProgramDirectory(root / "bin").value(), UserFolder());
    EXPECT_TRUE(fs::is_directory(UserFolder()));
    EXPECT_EQ(app::ShippedFile(root / "bin", "Pip.jpv"), root / "share" / "ventaro" / "Pip.jpv");
  }
}

TEST_F(ProgramPathsTest, AFolderThatCannotBeWrittenSendsTheConfigurationToTheUserFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes to every folder";
  const fs::path exe = temp.path() / "portable";
  Touch(exe / "Pip.jpv");
  ::chmod(exe.c_str(), 0555);
  EXPECT_EQ(app::ProgramDirectory(exe).value(), UserFolder());
  ::chmod(exe.c_str(), 0755);
}

// The folder that could not be made is named, with the reason, rather than left for the
// configuration file's write to fail on.
TEST_F(ProgramPathsTest, AUserFolderThatCannotBeMadeIsNamedWithTheReason) {
  const char* home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  Touch(temp.path() / "home");  // a file where the home folder should be
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", (temp.path() / "home").c_str(), 1);
  const auto folder = app::ProgramDirectory(temp.path() / "usr" / "bin");
  ::setenv("HOME", savedHome.c_str(), 1);
  ASSERT_FALSE(folder.ok());
  EXPECT_EQ(folder.error().file, (temp.path() / "home" / ".config" / "ventaro").string());
  EXPECT_EQ(folder.error().reason, "Not a directory");
}

}  // namespace
