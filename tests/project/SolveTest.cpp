/*
 * Solves small projects through the Solver fixture, which owns the project, parameter boxes,
 * settings, scripted dialogs and a fake screen, and checks what a run leaves in them. A test adds
 * ducts with Add, numbered from 1, calls Solve, then reads back the records and the recorded
 * dialogs, redraws and busy calls. A duct that cannot be solved ends the run: earlier ducts keep
 * their results, while it and the later ones keep their input.
 */
#include <gtest/gtest.h>

#include "project/Solve.h"
#include "support/FakePlatform.h"
#include "support/ScriptedDialogs.h"

using namespace solver;

namespace {

struct Solver {
  Project project;
  MemoryParameterBoxes boxes;
  Settings settings;
  ScriptedDialogs dialogs;
  FakeScreen screen;
  int redraws = 0;

  // The reference points into the Ducts vector, and the next Add may move its elements. Finish
  // with it, or copy the record, before adding another duct.
  DuctRecord& Add(float colour, double flow, double height, double velocity, double loss) {
    project.AppendDuct(colour, 0, 0, 1, 1);
    DuctRecord& d = project.Ducts.back();
    d.Flow = flow;
    d.Height = height;
    d.Velocity = velocity;
    d.LossPerMetre = loss;
    d.Length = 3000;
    return d;
  }
  SolveOutcome Solve() {
    return SolveProject({project, boxes, settings, dialogs, &screen, [this] { ++redraws; }, {}});
  }
};

}  // namespace

TEST(SolveProject, RigidAndFlexibleExamples) {
  Solver s;
  s.Add(RigidColour, 500, 300, 5, 0.8);
  s.Add(FlexibleColour, 500, 300, 5, 0.8);
  s.Add(RigidColour, 200, 200, 4, 1.0);
  EXPECT_TRUE(s.Solve().complete);
  const auto& d = s.project.Ducts;
  EXPECT_EQ(d[1].Width, 375);
  EXPECT_EQ(d[1].Height, 300);
  // The limits 5 and 0.8 went in through the same two fields that now hold the results 4.7 and
  // 0.7, so solving overwrites the input.
  EXPECT_EQ(d[1].Velocity, 4.7);
  EXPECT_EQ(d[1].LossPerMetre, 0.7);
  EXPECT_EQ(d[1].EquivDiameter, 375);
  EXPECT_EQ(d[1].Flow, 500);
  EXPECT_EQ(d[1].Length, 3000);
  // Same input as duct 1 except for the colour, yet 450 wide instead of 375.
  EXPECT_EQ(d[2].Width, 450);
  EXPECT_EQ(d[3].Width, 275);
  EXPECT_EQ(d[3].Height, 200);
  EXPECT_EQ(d[3].Velocity, 3.85);
  EXPECT_EQ(d[3].LossPerMetre, 0.75);
  EXPECT_EQ(d[3].EquivDiameter, 275);
  // A complete run leaves the boxes on duct 1; a run that stops leaves them on the duct that
  // stopped it.
  EXPECT_EQ(s.boxes.scrollValue, 1);
  EXPECT_EQ(s.boxes.label, "R1");
  EXPECT_EQ(s.screen.busyCalls, (std::vector<bool>{true, false}));
  EXPECT_TRUE(s.dialogs.shown.empty());
}

TEST(SolveProject, AZeroFlowStopsAtThatDuct) {
  Solver s;
  s.Add(RigidColour, 500, 300, 5, 0.8);
  s.Add(RigidColour, 0, 300, 5, 0.8);
  const DuctRecord third = s.Add(RigidColour, 400, 300, 5, 0.8);
  const DuctRecord second = s.project.Ducts[2];
  const auto outcome = s.Solve();
  EXPECT_FALSE(outcome.complete);
  EXPECT_EQ(outcome.duct, 2);
  EXPECT_TRUE(s.project.SolveAborted);
  EXPECT_EQ(s.project.Ducts[1].Width, 375);
  EXPECT_EQ(s.project.Ducts[2], second);
  EXPECT_EQ(s.project.Ducts[3], third);
  EXPECT_EQ(s.boxes.scrollValue, 2);
  EXPECT_EQ(s.redraws, 1);
  ASSERT_EQ(s.dialogs.shown.size(), 1u);
  EXPECT_EQ(s.dialogs.shown[0].prompt, "Unexpected zero value encountered.  Solution incomplete.");
  EXPECT_EQ(s.dialogs.shown[0].title, "Error");
  EXPECT_EQ(s.dialogs.shown[0].icon, platform::Icon::Critical);
  // The busy state has to be cleared on the failure path too.
  EXPECT_EQ(s.screen.busyCalls.back(), false);
}

TEST(SolveProject, ADuctThatCannotBeSizedTakesTheSamePathAndIsNamed) {
  struct Case {
    double flow, height;
    std::int16_t roundOff;
  };
  for (const Case c : {Case{-500, 300, 25}, Case{500, -300, 25}, Case{500, 300, 0}}) {
    Solver s;
    s.settings.RoundOff = c.roundOff;
    // The connection takes number 1, so the faulty duct is reported as 2 and named R2: connections
    // count in the numbering although they are skipped.
    s.Add(ConnectionColour, 0, 0, 5, 0);
    s.Add(RigidColour, c.flow, c.height, 5, 0.8);
    const auto outcome = s.Solve();
    EXPECT_FALSE(outcome.complete);
    EXPECT_EQ(outcome.duct, 2);
    EXPECT_TRUE(s.project.SolveAborted);
    ASSERT_EQ(s.dialogs.shown.size(), 1u);
    // rfind with position 0 tests how the prompt starts and leaves the rest of its wording open.
    EXPECT_EQ(s.dialogs.shown[0].prompt.rfind("Duct R2 cannot be sized", 0), 0u)
        << s.dialogs.shown[0].prompt;
    EXPECT_EQ(s.redraws, 1);
  }
}

TEST(SolveProject, ConnectionsAreSkippedWithAllTheirFields) {
  Solver s;
  DuctRecord& c = s.Add(ConnectionColour, 0, 0, 5, 0);
  c.Coefficient = 0.5f;
  const DuctRecord before = c;
  s.Add(RigidColour, 500, 300, 5, 0.8);
  EXPECT_TRUE(s.Solve().complete);
  EXPECT_EQ(s.project.Ducts[1], before);
  EXPECT_EQ(s.project.Ducts[2].Width, 375);
}

TEST(SolveProject, EachDuctUsesItsOwnStoredParameters) {
  Solver s;
  s.Add(RigidColour, 500, 300, 5, 0.8);
  s.Add(RigidColour, 200, 200, 4, 1.0);
  // The boxes show something else when the solution starts.
  s.boxes.SetScrollValue(2);
  // The run must load each record into the boxes before it reads them; otherwise this 9999 would
  // reach a duct.
  s.boxes.SetText(1, "9999");
  EXPECT_TRUE(s.Solve().complete);
  EXPECT_EQ(s.project.Ducts[1].Width, 375);
  EXPECT_EQ(s.project.Ducts[2].Width, 275);
}

TEST(WriteDuctResults, VelocityAndLossAreRaisedToTheRoundoffFirst) {
  MemoryParameterBoxes boxes;
  // Two-decimal formatting alone would give 4.68 and 0.69. The expected 4.70 and 0.70 need a rise
  // to a coarser step first.
  WriteDuctResults(boxes, 25, 375, 300, 4.676, 0.6898, 375);
  EXPECT_EQ(boxes.Text(2), "375");
  EXPECT_EQ(boxes.Text(3), "300");
  EXPECT_EQ(boxes.Text(5), "4.70");
  EXPECT_EQ(boxes.Text(6), "0.70");
  EXPECT_EQ(boxes.Text(7), "375");
}

TEST(SolveProject, TheLargestProjectIsSolvedToItsLastDuct) {
  Solver s;
  // Connections fill numbers 1 to kMaxDucts - 1, so the one duct to size has the highest number a
  // project allows.
  for (int k = 1; k < kMaxDucts; ++k) s.Add(ConnectionColour, 0, 0, 5, 0);
  s.Add(RigidColour, 500, 300, 5, 0.8);
  EXPECT_TRUE(s.Solve().complete);
  EXPECT_EQ(s.project.Ducts[kMaxDucts].Width, 375);
}
