// Deleting a duct from the middle of a project, taking the delete back and making it again, what
// the edit is called, and which duct a click on the picture picks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "project/PickDuct.h"
#include "project/ProjectChange.h"
#include "project/ProjectEdits.h"
#include "project/ProjectModel.h"

using namespace ventaro;
using namespace ventaro::project;

namespace {

// Ducts along row k with every field telling them apart, Reserved and the kind included.
Project Numbered(int ducts) {
  Project p;
  const float kinds[] = {RigidColour, FlexibleColour, ConnectionColour};
  for (int k = 1; k <= ducts; ++k) {
    EXPECT_TRUE(p.AppendDuct(kinds[k % 3], 0.1, k / 30.0, 0.5, k / 30.0));
    DuctRecord& d = p.Ducts.back();
    d.Flow = 100.0 * k;
    d.Height = 10.0 * k + 0.25;
    d.Coefficient = 0.1f * static_cast<float>(k);
    d.Reserved = 7.5f + static_cast<float>(k);
  }
  return p;
}

// Duct n deleted as the window deletes it, as one change.
std::unique_ptr<ProjectStep> Deleted(Project& p, std::int16_t n) {
  auto change = p.Begin(DeleteDuctName(p, n));
  EXPECT_TRUE(p.DeleteDuct(n));
  return change.Commit();
}

}  // namespace

TEST(DeleteDuct, TheLaterDuctsMoveDownByOne) {
  Project p = Numbered(5);
  const std::vector<DuctRecord> before = p.Ducts;
  p.HoldsResults = true;
  ASSERT_TRUE(p.DeleteDuct(2));
  EXPECT_EQ(p.DuctCount(), 4);
  EXPECT_EQ(p.Ducts[0], before[0]);
  EXPECT_EQ(p.Ducts[1], before[1]);
  for (int k = 2; k <= 4; ++k) EXPECT_EQ(p.Ducts[k], before[k + 1]) << "duct " << k;
  EXPECT_FALSE(p.HoldsResults);
}

TEST(DeleteDuct, TheOnlyDuctLeavesAnEmptyProject) {
  Project p = Numbered(1);
  ASSERT_TRUE(p.DeleteDuct(1));
  EXPECT_EQ(p.DuctCount(), 0);
  ASSERT_EQ(p.Ducts.size(), 1u);
  EXPECT_EQ(p.Ducts[0], DuctRecord{});
}

TEST(DeleteDuct, NoSuchDuctChangesNothing) {
  for (const std::int16_t n : {std::int16_t{0}, std::int16_t{4}, std::int16_t{-1}}) {
    Project p = Numbered(3);
    p.HoldsResults = true;
    const std::vector<DuctRecord> before = p.Ducts;
    EXPECT_FALSE(p.DeleteDuct(n)) << n;
    EXPECT_EQ(p.Ducts, before);
    EXPECT_TRUE(p.HoldsResults);
  }
}

TEST(DeleteDuct, InsertPutsARecordAtItsPlaceOrRefuses) {
  Project p = Numbered(3);
  DuctRecord extra;
  extra.Flow = 42;
  EXPECT_FALSE(p.InsertDuct(0, extra));
  EXPECT_FALSE(p.InsertDuct(5, extra));
  ASSERT_TRUE(p.InsertDuct(4, extra));  // just past the end
  EXPECT_EQ(p.Ducts[4], extra);
  ASSERT_TRUE(p.InsertDuct(1, extra));
  EXPECT_EQ(p.Ducts[1], extra);
  EXPECT_EQ(p.Ducts[2].Flow, 100);
  EXPECT_EQ(p.DuctCount(), 5);
}

TEST(DeleteDuctStep, UndoPutsTheRecordBackExactlyAndRedoTakesItAgain) {
  for (const std::int16_t n : {std::int16_t{1}, std::int16_t{3}, std::int16_t{5}}) {
    SCOPED_TRACE("duct " + std::to_string(n));
    Project p = Numbered(5);
    p.HoldsResults = true;
    const std::vector<DuctRecord> before = p.Ducts;
    auto edit = Deleted(p, n);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->FirstDuct(), n);
    EXPECT_EQ(p.DuctCount(), 4);
    EXPECT_FALSE(p.HoldsResults);
    std::vector<DuctRecord> deleted = before;
    deleted.erase(deleted.begin() + n);
    EXPECT_EQ(p.Ducts, deleted);
    edit->Undo(p);
    EXPECT_EQ(p.Ducts, before);  // Reserved, colours and all
    EXPECT_TRUE(p.HoldsResults);
    edit->Redo(p);
    EXPECT_EQ(p.Ducts, deleted);
    edit->Undo(p);
    EXPECT_EQ(p.Ducts, before);
  }
}

TEST(DeleteDuctStep, UndoingTheOnlyDuctBringsItBack) {
  Project p = Numbered(1);
  const std::vector<DuctRecord> before = p.Ducts;
  auto edit = Deleted(p, 1);
  ASSERT_TRUE(edit);
  EXPECT_EQ(p.DuctCount(), 0);
  edit->Undo(p);
  EXPECT_EQ(p.Ducts, before);
}

TEST(DeleteDuctStep, ItsNameTellsTheRenumbering) {
  struct Case {
    int ducts;
    std::int16_t n;
    const char* name;
  };
  const Case cases[] = {
      {9, 3, "Delete Duct R3 (ducts 4 to 9 renumbered 3 to 8)"},
      {9, 8, "Delete Duct C8 (duct 9 renumbered 8)"},
      {9, 9, "Delete Duct R9"},
      {9, 1, "Delete Duct F1 (ducts 2 to 9 renumbered 1 to 8)"},
      {1, 1, "Delete Duct F1"},
  };
  for (const Case& c : cases) {
    Project p = Numbered(c.ducts);
    EXPECT_EQ(DeleteDuctName(p, c.n), c.name);
    EXPECT_EQ(Deleted(p, c.n)->Name(), c.name);
  }
  Project odd = Numbered(2);
  odd.Ducts[1].Colour = 0;  // no kind: the digits alone, as its label
  EXPECT_EQ(DeleteDuctName(odd, 1), "Delete Duct 1 (duct 2 renumbered 1)");
}

TEST(PickDuct, TheNearestDuctWithinTheToleranceOnTop) {
  // On a 4000 x 3000 picture: duct 1 across row 1000, duct 2 down column 2000, duct 3 lying over
  // the left half of duct 1, duct 4 a point.
  Project p;
  ASSERT_TRUE(p.AppendDuct(RigidColour, 0.25, 1 / 3.0, 0.75, 1 / 3.0));
  ASSERT_TRUE(p.AppendDuct(FlexibleColour, 0.5, 0.1, 0.5, 0.9));
  ASSERT_TRUE(p.AppendDuct(ConnectionColour, 0.25, 1 / 3.0, 0.5, 1 / 3.0));
  ASSERT_TRUE(p.AppendDuct(RigidColour, 0.9, 0.9, 0.9, 0.9));
  struct Case {
    double x, y;
    std::int16_t picked;
  };
  const Case cases[] = {
      {2500, 1000, 1},                   // on duct 1 alone
      {2500, 1150, 1},                   // at the tolerance
      {2500, 1151, 0},                   // just past it
      {1500, 1040, 3},                   // duct 3 over duct 1: the one on top
      {2060, 1500, 2},                   // nearer duct 2 than anything else
      {2010, 1040, 2},                   // near the crossing, nearer duct 2's line
      {2050, 1010, 1},                   // near the crossing, nearer duct 1's, past duct 3's end
      {1990, 1005, 3},                   // nearer duct 1's and 3's line than duct 2's
      {3000, 300, 0},                    // empty grid
      {3000, 320, 0},  {3700, 2700, 4},  // a zero-length duct is its point
      {4000, 2800, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PickDuct(p, c.x, c.y, 4000, 3000), c.picked) << c.x << ", " << c.y;
  EXPECT_EQ(PickDuct(Project{}, 0, 0, 4000, 3000), 0);
}
