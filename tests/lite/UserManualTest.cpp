/*
 * Checks how the user manual is located and opened, using temporary folders and a viewer that
 * records what it is given. ManualPlaces turns the program's folder and the build's folders into
 * an ordered list of candidates, FindManual picks the first that is a file, and OpenManual passes
 * that path to the viewer or returns an error with the text for the user. The order of the list
 * matters, since an earlier place hides the later ones.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "lite/UserManual.h"
#include "support/RecordingViewer.h"
#include "support/TempFolder.h"

using namespace ventaro;

using std::filesystem::path;

namespace {

// The parent folders are made first because opening a stream does not create them. The temporary
// stream closes at once, leaving the file on disk.
void Touch(const path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "# Ventaro\n";
}

}  // namespace

TEST(UserManualTest, TheBuildTreeAddsItsHtmlAndTheSourceMarkdown) {
  TempFolder temp;
  const path app = temp.path() / "build" / "app";
  std::filesystem::create_directories(app);
  // The program's folder equals the build's, so two places are added. From build/app, one level up
  // gives build/share and build/docs; the source folder supplies the Markdown file last.
  EXPECT_EQ(lite::ManualPlaces(app, {app, "/src/ventaro"}),
            (std::vector<path>{temp.path() / "build/share/doc/ventaro/manual/index.html",
                               temp.path() / "build/docs/manual/index.html",
                               "/src/ventaro/docs/manual/index.md"}));
  // The same folder reached by another path is still the build tree.
  EXPECT_EQ(lite::ManualPlaces(temp.path() / "build" / "." / "app", {app, ""}).size(), 2u);
}

// An installed program, even on the machine that built it, looks only where it is installed:
// the build's folder and source tree are for the executable the build tree holds.
TEST(UserManualTest, AnInstalledProgramLooksOnlyBesideItself) {
  TempFolder temp;
  const path app = temp.path() / "build" / "app";
  const path bin = temp.path() / "usr" / "bin";
  std::filesystem::create_directories(app);
  std::filesystem::create_directories(bin);
  const std::vector<path> installed = {temp.path() / "usr/share/doc/ventaro/manual/index.html"};
  EXPECT_EQ(lite::ManualPlaces(bin, {app, "/src/ventaro"}), installed);
  // Build folders that no longer exist must not cause an error, only fail to match the program's
  // folder.
  EXPECT_EQ(lite::ManualPlaces(bin, {"/gone/build/app", "/gone/src"}), installed);
  EXPECT_EQ(lite::ManualPlaces("/opt/ventaro/bin", {}),
            std::vector<path>{"/opt/ventaro/share/doc/ventaro/manual/index.html"});
}

TEST(UserManualTest, TheFirstPlaceHoldingAFileWins) {
  TempFolder temp;
  const path installed = temp.path() / "share/doc/ventaro/manual/index.html";
  const path built = temp.path() / "docs/manual/index.html";
  const path source = temp.path() / "src/docs/manual/index.md";
  const std::vector<path> places = {installed, built, source};

  // Files are then added from the last place to the first, so each lookup shows whether an earlier
  // place takes over.
  EXPECT_EQ(lite::FindManual(places), std::nullopt);
  Touch(source);
  EXPECT_EQ(lite::FindManual(places), source);
  // A folder of the manual's name is not the manual.
  std::filesystem::create_directories(built);
  EXPECT_EQ(lite::FindManual(places), source);
  Touch(installed);
  EXPECT_EQ(lite::FindManual(places), installed);
}

TEST(UserManualTest, AFoundManualGoesToTheViewerAsItsPath) {
  TempFolder temp;
  const path built = temp.path() / "docs/manual/index.html";
  Touch(built);
  RecordingViewer viewer;
  // The first place has no file and is passed over without an error.
  EXPECT_TRUE(lite::OpenManual({temp.path() / "missing.html", built}, viewer).ok());
  EXPECT_EQ(viewer.opened, std::vector<std::string>{built.string()});

  viewer.works = false;
  const auto opened = lite::OpenManual({built}, viewer);
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(opened.error().reason, "No viewer could be started for " + built.string() + ".");
  EXPECT_EQ(opened.error().file, built.string());
}

TEST(UserManualTest, AMissingManualNamesEveryPlaceLookedAt) {
  RecordingViewer viewer;
  const auto opened = lite::OpenManual(
      {"/nowhere/share/doc/ventaro/manual/index.html", "/nowhere/docs/manual/index.md"}, viewer);
  // With nothing found the viewer is not called, and the places are listed in the order they were
  // tried.
  EXPECT_TRUE(viewer.opened.empty());
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(opened.error().reason,
            "The user manual could not be found. Ventaro looked for it here:\n\n"
            "/nowhere/share/doc/ventaro/manual/index.html\n/nowhere/docs/manual/index.md");
}
