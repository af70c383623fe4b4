#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "project/ProjectModel.h"

using namespace ventaro;
using namespace ventaro::project;

TEST(ProjectModel, AFreshProjectHoldsOnlyTheDummy) {
  project::Project p;
  EXPECT_EQ(p.DuctCount(), 0);
  ASSERT_EQ(p.Ducts.size(), 1u);
  EXPECT_EQ(p.Ducts[0], project::DuctRecord{});
}

TEST(ProjectModel, AppendAndRemoveOnlyAtTheEnd) {
  project::Project p;
  for (int i = 1; i <= 3; ++i)
    ASSERT_TRUE(p.AppendDuct(project::RigidColour, 0, i / 30.0, 1, i / 30.0));
  const project::DuctRecord second = p.Ducts[2];
  EXPECT_TRUE(p.RemoveLastDuct());
  EXPECT_EQ(p.DuctCount(), 2);
  ASSERT_EQ(p.Ducts.size(), 3u);
  EXPECT_EQ(p.Ducts[2], second);
  EXPECT_TRUE(p.RemoveLastDuct());
  EXPECT_FALSE(p.RemoveLastDuct());  // the last duct stays
  EXPECT_EQ(p.DuctCount(), 1);
}

TEST(ProjectModel, The32768thDuctIsRefused) {
  project::Project p;
  for (int i = 0; i < project::kMaxDucts; ++i)
    ASSERT_TRUE(p.AppendDuct(project::RigidColour, 0, 0, 1, 1));
  const auto refused = p.AppendDuct(project::RigidColour, 0, 0, 1, 1);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().reason, "the project holds 32767 ducts, the most it can");
  EXPECT_FALSE(p.InsertDuct(1, project::DuctRecord{}).ok());
  EXPECT_EQ(p.DuctCount(), project::kMaxDucts);
  EXPECT_EQ(p.Ducts.size(), static_cast<size_t>(project::kMaxDucts) + 1);
}

TEST(ProjectModel, TypeLettersByExactColour) {
  const std::pair<float, const char*> cases[] = {
      {255.0f, "R"}, {16711680.0f, "F"}, {65535.0f, "C"}, {65535.5f, ""}, {0.0f, ""}};
  for (const auto& [colour, letter] : cases) {
    project::DuctRecord d;
    d.Colour = colour;
    EXPECT_EQ(project::TypeLetter(d), letter) << colour;
    EXPECT_EQ(project::IsConnection(d), std::string(letter) == "C");
  }
}

TEST(ProjectModel, PictureCoordinatesRoundHalfToEven) {
  EXPECT_EQ(project::PictureCoordinate(0, 9000), 0);
  EXPECT_EQ(project::PictureCoordinate(1, 9000), 9000);
  EXPECT_EQ(project::PictureCoordinate(0.5, 45), 22);  // 22.5 goes to the even neighbour
  EXPECT_EQ(project::PictureCoordinate(0.5, 47), 24);
}

// A place that holds no duct is refused by its number, and the project stays as it was.
TEST(ProjectModel, NoDuctAtAPlaceIsRefusedNamingIt) {
  project::Project p;
  ASSERT_TRUE(p.AppendDuct(project::RigidColour, 0, 0, 1, 1));
  for (const std::int16_t n : {std::int16_t{0}, std::int16_t{3}}) {
    const auto inserted = p.InsertDuct(n, project::DuctRecord{});
    ASSERT_FALSE(inserted.ok()) << n;
    EXPECT_EQ(inserted.error().record, n);
    EXPECT_EQ(inserted.error().reason, "there is no duct " + std::to_string(n));
  }
  const auto deleted = p.DeleteDuct(2);
  ASSERT_FALSE(deleted.ok());
  EXPECT_EQ(deleted.error().record, 2);
  EXPECT_EQ(p.DuctCount(), 1);
}

TEST(ProjectModel, ResetKeepsNothingButTheDummy) {
  project::Project p;
  (void)p.AppendDuct(project::FlexibleColour, 0, 0, 1, 1);
  p.ProjectSolved = true;
  p.ProjectTitle = "Office.vpj";
  p.Reset();
  EXPECT_EQ(p.DuctCount(), 0);
  EXPECT_EQ(p.Ducts.size(), 1u);
  EXPECT_FALSE(p.ProjectSolved);
  EXPECT_EQ(p.ProjectTitle, "");
}
