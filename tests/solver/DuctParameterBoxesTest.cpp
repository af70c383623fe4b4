// The Duct Parameters boxes' logic over boxes kept in memory: what a duct's boxes show and allow,
// what storing them keeps, and how a value is passed on to later ducts.
#include "solver/DuctParameterBoxes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "project/ProjectModel.h"
#include "support/MemoryDuctParametersView.h"

using namespace ventaro;
using namespace ventaro::project;
using namespace ventaro::solver;

namespace {
project::Project FourRigidAndAConnection() {
  project::Project p;
  for (int i = 0; i < 4; ++i) (void)p.AppendDuct(project::RigidColour, 0, 0, 1, 1);
  (void)p.AppendDuct(project::ConnectionColour, 0, 0, 1, 1);
  return p;
}
}  // namespace

TEST(DuctParametersPresenter, FollowOnPassesAValueToEveryLaterDuctOfAMatchingKind) {
  project::Project p = FourRigidAndAConnection();
  MemoryDuctParametersView boxes;
  ScrollChanged(p, boxes, 1);
  boxes.SetText(1, "100");
  CommitBox(p, boxes, 1);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(p.Ducts[static_cast<size_t>(k)].Flow, 100) << k;
  EXPECT_EQ(p.Ducts[5].Flow, 0);  // a connection has no flow

  boxes.SetScrollValue(3);
  ScrollChanged(p, boxes, 3);
  boxes.SetText(1, "50");
  CommitBox(p, boxes, 1);
  EXPECT_EQ(p.Ducts[2].Flow, 100);
  EXPECT_EQ(p.Ducts[3].Flow, 50);
  EXPECT_EQ(p.Ducts[4].Flow, 50);

  boxes.SetText(4, "2500");
  CommitBox(p, boxes, 4);
  EXPECT_EQ(p.Ducts[5].Length, 2500);  // a length reaches connections too
}

TEST(DuctParametersPresenter, BoxStatesFollowTheKindAndTheSolvedState) {
  project::Project p = FourRigidAndAConnection();
  MemoryDuctParametersView boxes;
  ScrollChanged(p, boxes, 5);
  EXPECT_EQ(boxes.label, "C5");
  for (int box = 1; box <= 8; ++box) {
    const bool editable = box == 4 || box == 5 || box == 8;
    EXPECT_EQ(boxes.boxes[static_cast<size_t>(box)].readOnly, !editable) << box;
    EXPECT_EQ(boxes.boxes[static_cast<size_t>(box)].grey, !editable) << box;
  }
  ScrollChanged(p, boxes, 2);
  EXPECT_EQ(boxes.label, "R2");
  for (int box = 1; box <= 8; ++box) {
    const bool editable = box == 1 || box == 3 || box == 4 || box == 5 || box == 6;
    EXPECT_EQ(boxes.boxes[static_cast<size_t>(box)].readOnly, !editable) << box;
  }
  p.ProjectSolved = true;
  ScrollChanged(p, boxes, 2);
  for (int box = 1; box <= 8; ++box) {
    EXPECT_TRUE(boxes.boxes[static_cast<size_t>(box)].readOnly);
    EXPECT_FALSE(boxes.boxes[static_cast<size_t>(box)].grey);
  }
  boxes.SetText(1, "999");
  CommitBox(p, boxes, 1);  // nothing changes in a solved project
  EXPECT_EQ(p.Ducts[2].Flow, 0);
}

TEST(DuctParametersPresenter, StoringStopsAtABoxThatIsNotANumber) {
  project::Project p = FourRigidAndAConnection();
  p.Ducts[1].Velocity = 5;
  p.Ducts[1].LossPerMetre = 0.8;
  MemoryDuctParametersView boxes;
  ScrollChanged(p, boxes, 1);
  boxes.SetText(1, "500");
  boxes.SetText(3, "300");
  boxes.SetText(4, "12000");
  boxes.SetText(5, "fast");
  boxes.SetText(6, "0.5");
  StoreDuctParameters(p, boxes, 1);
  EXPECT_EQ(p.Ducts[1].Flow, 500);
  EXPECT_EQ(p.Ducts[1].Height, 300);
  EXPECT_EQ(p.Ducts[1].Length, 12000);
  EXPECT_EQ(p.Ducts[1].Velocity, 5);
  EXPECT_EQ(p.Ducts[1].LossPerMetre, 0.8);
}

TEST(DuctParametersPresenter, BoxesShowTheShortestTextThatRestoresTheField) {
  project::Project p = FourRigidAndAConnection();
  p.Ducts[1].Flow = 1.0 / 3;
  p.Ducts[1].Coefficient = 0.1f;
  MemoryDuctParametersView boxes;
  ScrollChanged(p, boxes, 1);
  EXPECT_EQ(boxes.Text(1), "0.333333333333333");
  EXPECT_EQ(boxes.Text(8), "0.1");
  StoreDuctParameters(p, boxes, 1);
  EXPECT_EQ(p.Ducts[1].Coefficient, 0.1f);
}

// The figures of a solve can be added up along a path only while nothing has changed since.
TEST(ProjectModel, AnyChangeToTheRecordsEndsTheirResults) {
  const auto held = [] {
    project::Project p = FourRigidAndAConnection();
    p.HoldsResults = true;
    return p;
  };
  const auto unchanged = [](project::Project& p) {
    MemoryDuctParametersView boxes;
    ScrollChanged(p, boxes, 2);
    StoreDuctParameters(p, boxes, 2);  // the boxes as they were filled
    FollowOnParameter(p, 5, 4);        // the last duct has no later one
  };
  const std::pair<const char*, void (*)(project::Project&)> changes[] = {
      {"a duct drawn",
       [](project::Project& p) { (void)p.AppendDuct(project::RigidColour, 0, 0, 1, 1); }},
      {"the last duct removed", [](project::Project& p) { (void)p.RemoveLastDuct(); }},
      {"records read",
       [](project::Project& p) { p.TakeRecords(std::vector<project::DuctRecord>(3)); }},
      {"reset", [](project::Project& p) { p.Reset(); }},
      {"a flow stored",
       [](project::Project& p) {
         MemoryDuctParametersView boxes;
         ScrollChanged(p, boxes, 2);
         boxes.SetText(1, "750");
         StoreDuctParameters(p, boxes, 2);
       }},
      {"a length passed on", [](project::Project& p) {
         p.Ducts[1].Length = 4321;
         FollowOnParameter(p, 1, 4);
       }}};
  for (const auto& [what, change] : changes) {
    project::Project p = held();
    change(p);
    EXPECT_FALSE(p.HoldsResults) << what;
  }
  project::Project p = held();
  unchanged(p);
  EXPECT_TRUE(p.HoldsResults);
}
