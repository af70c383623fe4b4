// The print commands as the Project Solver's logic runs them: the question about the data, then
// the print dialog, which alone hands out the printer and the copies; Cancel there prints
// nothing and says nothing, and a printout that cannot be made is refused before the dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report/DuctSchedule.h"
#include "report/Printouts.h"
#include "report/SystemPage.h"
#include "solver/FakeProjectSolverView.h"
#include "solver/ProjectSolverPresenter.h"
#include "solver/SolverParts.h"
#include "support/FakePlatform.h"
#include "support/MemoryDuctParametersView.h"
#include "support/PathFixture.h"
#include "support/RecordingPrinter.h"
#include "support/RecordingReporter.h"
#include "support/ScriptedDialogs.h"

using namespace ventaro;
using namespace ventaro::solver;

namespace {

class NoSolveProgress final : public SolveProgress {
 public:
  void Report(int, int) override {}
  bool StopRequested() override { return false; }
};

// The window's progress box, heard.
class HeardPrintoutProgress final : public platform::PrintMonitor {
 public:
  std::vector<std::pair<int, int>> reports;
  void Report(int done, int total) override { reports.emplace_back(done, total); }
  bool StopRequested() override { return false; }
};

class PrintTest : public ::testing::Test,
                  protected SolverParts<NoSolveProgress, HeardPrintoutProgress> {
 protected:
  void SetUp() override {
    solver.Load();
    for (int k = 0; k < 5; ++k)
      ASSERT_TRUE(project.AppendDuct(project::RigidColour, 0.1 * k, 0.1, 0.1 * k + 0.1, 0.1).ok());
    project.ProjectTitle = "Office.vpj";
    dialogs.lent = &printer;
  }

  RecordingPrinter printer;
};

// The data question comes first, then the print dialog; the copies it gives are printed one
// after another, each numbered of its own pages, the progress on the window and the pointer
// busy while they print.
TEST_F(PrintTest, TheNetworkIsPrintedInTheCopiesTheDialogGives) {
  dialogs.answers = {platform::Answer::Yes};
  dialogs.copies = {2};
  solver.Print();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, report::kPrintProjectTitle);
  EXPECT_EQ(dialogs.shown[0].prompt, report::kPrintDataQuestion);
  EXPECT_TRUE(dialogs.copies.empty());
  const auto documents = printer.Documents();
  ASSERT_EQ(documents.size(), 2u);
  const auto texts = RecordingPrinter::Texts(documents[1]);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Page 3 of 3"), 1);
  EXPECT_EQ(printProgress.reports.back(), (std::pair<int, int>{0, 0}));
  EXPECT_EQ(screen.busyCalls, (std::vector<bool>{true, false}));
}

// A project holding results closes every copy with its System page, whatever the answer about
// the data.
TEST_F(PrintTest, ASolvedNetworkClosesEachCopyWithItsSystemPage) {
  project.HoldsResults = true;
  dialogs.answers = {platform::Answer::No};
  dialogs.copies = {1};
  solver.Print();
  const auto documents = printer.Documents();
  ASSERT_EQ(documents.size(), 1u);
  const auto pages = RecordingPrinter::Pages(documents[0]);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(RecordingPrinter::Texts(pages[1]).at(0), report::kSystemHeading);
}

// Cancel in the print dialog prints nothing and is no failure, whichever printout it is for.
TEST_F(PrintTest, CancelInThePrintDialogPrintsNothing) {
  dialogs.answers = {platform::Answer::Yes};
  solver.Print();
  EXPECT_EQ(dialogs.shown.size(), 1u);  // the data question only
  solver.PrintSchedule();
  EXPECT_EQ(dialogs.shown.size(), 1u);
  project.PlotShown = true;
  path.Plotted = MakePath({{project::RigidColour, 3780, 33.75}});
  solver.Print();
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(printer.Empty());
  EXPECT_TRUE(screen.busyCalls.empty());
}

// A plot without a scale and a schedule whose drop cannot be worked out are refused before the
// print dialog, the reason shown under "Print".
TEST_F(PrintTest, APrintoutThatCannotBeMadeIsRefusedBeforeThePrintDialog) {
  project.HoldsResults = true;
  project.Ducts[2].Colour = project::ConnectionColour;
  project.Ducts[2].Coefficient = 0.5f;
  project.Ducts[2].Velocity = 1e200;
  dialogs.copies = {1};
  solver.PrintSchedule();
  project.PlotShown = true;
  path.Plotted = MakePath({{project::RigidColour, 2000, 0}});
  solver.Print();
  EXPECT_EQ(dialogs.copies.size(), 1u);  // the print dialog was never shown
  ASSERT_EQ(dialogs.shown.size(), 2u);
  for (const ShownMessage& shown : dialogs.shown) {
    EXPECT_EQ(shown.title, "Print");
    EXPECT_EQ(shown.icon, platform::Icon::Critical);
  }
  EXPECT_NE(dialogs.shown[0].prompt.find("The pressure drop of duct C2 is too large to work out."),
            std::string::npos)
      << dialogs.shown[0].prompt;
  EXPECT_TRUE(printer.Empty());
}

}  // namespace
