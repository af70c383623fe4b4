// The Duct Parameters dialog's logic over boxes kept in memory: what leaving a box or pressing
// Enter stores and passes on, which duct the label and the boxes name, and the label's colour.
#include <gtest/gtest.h>

#include <vector>

#include "solver/DuctParametersPresenter.h"
#include "support/FakePlatform.h"
#include "support/MemoryDuctParametersView.h"

using namespace ventaro;
using namespace ventaro::project;
using namespace ventaro::solver;

namespace {

class DuctParametersPresenterTest : public ::testing::Test {
 protected:
  project::Project project;
  MemoryDuctParametersView boxes;
  FakeScreen screen;
  DuctParametersPresenter parameters{project, boxes, screen};

  void Draw(std::vector<float> kinds) {
    for (float kind : kinds) {
      (void)project.AppendDuct(kind, 0.1, 0.1, 0.2, 0.2);
      parameters.DuctAdded();
    }
  }
  project::DuctRecord& Duct(int n) { return project.Ducts[static_cast<size_t>(n)]; }
  // Types text into box i of the shown duct and confirms it with Enter.
  void TypeAndEnter(int i, const std::string& text) {
    boxes.SetText(i, text);
    EXPECT_TRUE(parameters.BoxKeyPress(i, kEnter));
  }
};

}  // namespace

// How a box is left, and what the user did in it first.
enum class Leave { Enter, FocusAway };

struct FollowOnCase {
  const char* name;
  int shown;          // the duct the dialog shows, of R1, C2, R3, F4
  int box;            // 1 to 8
  const char* typed;  // nullptr: the box is only passed through
  Leave leave;
  double project::DuctRecord::*field;
  std::vector<double> expected;  // the field of ducts 1 to 4 afterwards
};

class FollowOn : public DuctParametersPresenterTest,
                 public ::testing::WithParamInterface<FollowOnCase> {};

TEST_P(FollowOn, OnlyAValueTheUserChangedOrConfirmedReachesTheLaterDucts) {
  const FollowOnCase& c = GetParam();
  Draw({project::RigidColour, project::ConnectionColour, project::RigidColour,
        project::FlexibleColour});
  // Values already in place, as after earlier typing: a visit must leave them alone.
  for (int n = 1; n <= 4; ++n) {
    Duct(n).Flow = 100.0 * n;
    Duct(n).Height = 300;
    Duct(n).Length = 1000.0 * n;
    Duct(n).Velocity = n;
    Duct(n).LossPerMetre = n / 10.0;
  }
  parameters.SetScroll(c.shown);
  parameters.ShowDuct(static_cast<std::int16_t>(c.shown));
  parameters.BoxGotFocus(c.box);
  if (c.typed) boxes.SetText(c.box, c.typed);
  if (c.leave == Leave::Enter) {
    parameters.BoxKeyPress(c.box, kEnter);
  } else {
    parameters.BoxLostFocus(c.box);
  }
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Duct(n).*c.field, c.expected[n - 1]) << n;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FollowOn,
    ::testing::Values(
        FollowOnCase{"TypedFlowReachesLaterDucts",
                     1,
                     1,
                     "500",
                     Leave::FocusAway,
                     &project::DuctRecord::Flow,
                     {500, 200, 500, 500}},
        FollowOnCase{"FlowVisitedChangesNothing",
                     1,
                     1,
                     nullptr,
                     Leave::FocusAway,
                     &project::DuctRecord::Flow,
                     {100, 200, 300, 400}},
        FollowOnCase{"FlowConfirmedUnchangedIsPassedOn",
                     1,
                     1,
                     nullptr,
                     Leave::Enter,
                     &project::DuctRecord::Flow,
                     {100, 200, 100, 100}},
        // A box left without a number stores nothing, so there is nothing to pass on.
        FollowOnCase{"FlowThatIsNoNumberPassesNothingOn",
                     1,
                     1,
                     "abc",
                     Leave::FocusAway,
                     &project::DuctRecord::Flow,
                     {100, 200, 300, 400}},
        FollowOnCase{"FlowEmptiedAndConfirmedPassesNothingOn",
                     1,
                     1,
                     "",
                     Leave::Enter,
                     &project::DuctRecord::Flow,
                     {100, 200, 300, 400}},
        FollowOnCase{"FlowRetypedAsItWasAndLeftChangesNothing",
                     1,
                     1,
                     "100",
                     Leave::FocusAway,
                     &project::DuctRecord::Flow,
                     {100, 200, 300, 400}},
        // A connection's flow box is read-only: passing through it, or Enter in it, is no value.
        FollowOnCase{"ConnectionFlowVisited",
                     2,
                     1,
                     nullptr,
                     Leave::FocusAway,
                     &project::DuctRecord::Flow,
                     {100, 200, 300, 400}},
        FollowOnCase{"ConnectionFlowEnter",
                     2,
                     1,
                     nullptr,
                     Leave::Enter,
                     &project::DuctRecord::Flow,
                     {100, 200, 300, 400}},
        FollowOnCase{"ConnectionLengthVisited",
                     2,
                     4,
                     nullptr,
                     Leave::FocusAway,
                     &project::DuctRecord::Length,
                     {1000, 2000, 3000, 4000}},
        FollowOnCase{"ConnectionLengthTyped",
                     2,
                     4,
                     "2500",
                     Leave::FocusAway,
                     &project::DuctRecord::Length,
                     {1000, 2500, 2500, 2500}},
        // The loss cap reaches the later ducts, not the connection, which has none.
        FollowOnCase{"LossCapTyped",
                     1,
                     6,
                     "0.8",
                     Leave::Enter,
                     &project::DuctRecord::LossPerMetre,
                     {0.8, 0.2, 0.8, 0.8}},
        FollowOnCase{"LossCapVisited",
                     1,
                     6,
                     nullptr,
                     Leave::FocusAway,
                     &project::DuctRecord::LossPerMetre,
                     {0.1, 0.2, 0.3, 0.4}},
        FollowOnCase{"LossCapOfAConnectionIsNoInput",
                     2,
                     6,
                     nullptr,
                     Leave::Enter,
                     &project::DuctRecord::LossPerMetre,
                     {0.1, 0.2, 0.3, 0.4}}),
    [](const ::testing::TestParamInfo<FollowOnCase>& param) { return param.param.name; });

TEST_F(DuctParametersPresenterTest, TheExactWalkOfAVisitThroughAConnection) {
  Draw({project::RigidColour, project::ConnectionColour, project::RigidColour});
  parameters.BoxGotFocus(1);
  TypeAndEnter(1, "500");
  EXPECT_EQ(Duct(3).Flow, 500);
  parameters.BoxLostFocus(2);  // Enter moved the focus on; the scroll bar takes it next
  parameters.SetScroll(2);
  // Into the connection's read-only flow box, down through every box and back up.
  for (int i = 1; i <= 8; ++i) parameters.BoxLostFocus(i);
  for (int i = 8; i >= 1; --i) parameters.BoxLostFocus(i);
  EXPECT_EQ(Duct(3).Flow, 500);
  EXPECT_EQ(Duct(1).Flow, 500);
  EXPECT_EQ(Duct(2).Flow, 0);
}

TEST_F(DuctParametersPresenterTest, NothingIsStoredFromABoxTheKindDoesNotTake) {
  Draw({project::RigidColour, project::ConnectionColour});
  Duct(1).Width = 450;
  Duct(1).EquivDiameter = 480;
  Duct(1).Coefficient = 0.25f;
  Duct(2).Flow = 70;
  parameters.ShowDuct(1);
  // Whatever those boxes came to show, a commit of another box leaves their fields alone.
  boxes.SetText(2, "1");
  boxes.SetText(7, "2");
  boxes.SetText(8, "3");
  TypeAndEnter(1, "500");
  EXPECT_EQ(Duct(1).Flow, 500);
  EXPECT_EQ(Duct(1).Width, 450);
  EXPECT_EQ(Duct(1).EquivDiameter, 480);
  EXPECT_EQ(Duct(1).Coefficient, 0.25f);

  parameters.SetScroll(2);
  boxes.SetText(1, "999");
  boxes.SetText(3, "999");
  TypeAndEnter(8, "0.4");
  EXPECT_EQ(Duct(2).Coefficient, 0.4f);
  EXPECT_EQ(Duct(2).Flow, 70);
  EXPECT_EQ(Duct(2).Height, 0);
}

TEST_F(DuctParametersPresenterTest, TheFirstDuctDrawnIsShownWithItsLetterAndItsKindsBoxes) {
  Draw({project::RigidColour});
  EXPECT_EQ(boxes.label, "R1");
  EXPECT_EQ(boxes.labelColour, 255u);
  EXPECT_EQ(parameters.LabelNumber(), 1);
  for (int box = 1; box <= 8; ++box) {
    const bool editable = box == 1 || box == 3 || box == 4 || box == 5 || box == 6;
    EXPECT_EQ(boxes.boxes[static_cast<size_t>(box)].readOnly, !editable) << box;
    EXPECT_EQ(boxes.boxes[static_cast<size_t>(box)].grey, !editable) << box;
  }
  // Later ducts leave the shown one in place, and drawing keeps its chain open.
  project.ChainOpen = true;
  Draw({project::ConnectionColour});
  EXPECT_EQ(boxes.label, "R1");
  EXPECT_TRUE(project.ChainOpen);
  EXPECT_EQ(boxes.scrollMax, 2);
}

TEST_F(DuctParametersPresenterTest, AfterClearingASolvedProjectTheNewDuctsTakeTyping) {
  Draw({project::RigidColour, project::RigidColour});
  project.ProjectSolved = true;
  parameters.ShowDuct(1);
  for (int box = 1; box <= 8; ++box) ASSERT_TRUE(boxes.boxes[static_cast<size_t>(box)].readOnly);

  project.Reset();
  parameters.Cleared();
  EXPECT_EQ(boxes.label, "1");
  for (int box = 1; box <= 8; ++box) {
    EXPECT_EQ(boxes.boxes[static_cast<size_t>(box)].readOnly, box == 2 || box == 7) << box;
  }
  Draw({project::RigidColour, project::RigidColour});
  EXPECT_EQ(boxes.label, "R1");
  EXPECT_FALSE(boxes.boxes[1].readOnly);
  EXPECT_TRUE(boxes.boxes[8].readOnly);
  TypeAndEnter(1, "250");
  EXPECT_EQ(Duct(1).Flow, 250);
  EXPECT_EQ(Duct(2).Flow, 250);
}

TEST_F(DuctParametersPresenterTest, ShowingAnotherDuctThanTheScrollBarsMovesTheScrollBarThere) {
  Draw({project::RigidColour, project::RigidColour, project::FlexibleColour});
  Duct(3).Flow = 85;
  // As a load leaves it: the scroll bar set to 1, then the last duct shown.
  parameters.SetScroll(1);
  parameters.ShowDuct(3);
  EXPECT_EQ(boxes.scrollValue, 3);
  EXPECT_EQ(boxes.label, "F3");
  EXPECT_EQ(boxes.Text(1), "85");
  TypeAndEnter(3, "200");
  EXPECT_EQ(Duct(3).Height, 200);
  EXPECT_EQ(Duct(1).Height, 0);
  EXPECT_EQ(Duct(1).Flow, 0);  // duct 1 did not take duct 3's values
}

TEST(DuctLabelColour, AKindsColourIsKeptWhereItReadsAndDarkenedWhereItDoesNot) {
  constexpr platform::Colour red = platform::Rgb(255, 0, 0);
  constexpr platform::Colour blue = platform::Rgb(0, 0, 255);
  constexpr platform::Colour yellow = platform::Rgb(255, 255, 0);
  constexpr platform::Colour grey = platform::Rgb(239, 239, 239);  // the dialog's background
  constexpr platform::Colour dark = platform::Rgb(40, 40, 40);
  const struct {
    platform::Colour colour, background, expected;
  } cases[] = {
      {red, grey, red},
      {blue, grey, blue},
      {platform::kDarkGreen, grey, platform::kDarkGreen},
      {yellow, grey, platform::Rgb(127, 127, 0)},  // dark yellow
      {platform::kWhite, grey, platform::Rgb(127, 127, 127)},
      {blue, dark, platform::Rgb(127, 127, 255)},  // lighter on a dark background
      {yellow, dark, yellow},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadableLabelColour(c.colour, c.background), c.expected) << c.colour;
  }
}

// A delete from the middle: the dialog keeps showing the duct it showed, under its new number,
// or the duct that took the deleted one's place.
TEST_F(DuctParametersPresenterTest, AfterADeleteTheDialogShowsAValidDuctUnderItsNewNumber) {
  struct Case {
    int shown;
    std::int16_t deleted;
    int shownAfter;
    const char* label;
    const char* flow;  // box 1, telling the ducts apart
  };
  const Case cases[] = {
      {2, 3, 2, "C2", "200"},  // before the deleted duct: unchanged
      {4, 3, 3, "F3", "400"},  // after it: the same duct, one lower
      {3, 3, 3, "F3", "400"},  // the deleted one: the duct now in its place
      {4, 4, 3, "R3", "300"},  // the last one deleted: the new last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("showing " + std::to_string(c.shown) + ", deleting " + std::to_string(c.deleted));
    project = project::Project{};
    boxes = MemoryDuctParametersView{};
    Draw({project::RigidColour, project::ConnectionColour, project::RigidColour,
          project::FlexibleColour});
    for (int n = 1; n <= 4; ++n) Duct(n).Flow = 100.0 * n;
    parameters.SetScroll(c.shown);
    ASSERT_TRUE(project.DeleteDuct(c.deleted));
    parameters.DuctDeleted(c.deleted);
    EXPECT_EQ(boxes.scrollMax, 3);
    EXPECT_EQ(boxes.scrollValue, c.shownAfter);
    EXPECT_EQ(parameters.LabelNumber(), c.shownAfter);
    EXPECT_EQ(boxes.label, c.label);
    EXPECT_EQ(boxes.Text(1), c.flow);
  }
}

TEST_F(DuctParametersPresenterTest, DeletingTheOnlyDuctLeavesTheDialogAsCleared) {
  Draw({project::FlexibleColour});
  Duct(1).Flow = 75;
  parameters.SetScroll(1);
  parameters.ShowDuct(1);
  ASSERT_EQ(boxes.Text(1), "75");
  ASSERT_TRUE(project.DeleteDuct(1));
  parameters.DuctDeleted(1);
  EXPECT_EQ(boxes.scrollMax, 1);
  EXPECT_EQ(boxes.scrollValue, 1);
  EXPECT_EQ(boxes.label, "1");
  EXPECT_EQ(boxes.labelColour, platform::kDarkGreen);
  EXPECT_EQ(boxes.Text(1), "0");
}
