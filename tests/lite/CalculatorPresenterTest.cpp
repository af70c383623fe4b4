// The calculator's logic driven through a view with no window: what reaches the grids (which
// it can only write), the log, the messages shown and what it asks of the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "lite/CalculatorPresenter.h"
#include "platform/NumberText.h"
#include "support/FakePlatform.h"
#include "support/MemoryGrid.h"
#include "support/RecordingViewer.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

using namespace ventaro;

using lite::Box;

namespace {

// Boxes live in a map and the rest is canned, so the logic runs without a window. Text goes
// through two doors: SetText reports a basis box's change to the logic, while a test that writes
// to the map directly changes the box without any notice. Focus, enabling and placement calls are
// dropped, so nothing here can check them.
class FakeView : public lite::CalculatorView {
 public:
  lite::CalculatorPresenter* logic = nullptr;  // a basis box's change is handed to it
  std::map<Box, std::string> text;
  MemoryGrid grid, otherShapes;  // written only: the port has no way to read a cell
  MemoryMarkers markers;
  int row = 0, col = 0;

  std::string Text(Box box) const override {
    const auto it = text.find(box);
    return it == text.end() ? std::string() : it->second;
  }
  // The text is stored before the logic is told, so a handler that reads the box back sees the new
  // value. The null check covers calls made before the logic is attached.
  void SetText(Box box, const std::string& t) override {
    text[box] = t;
    if (lite::IsBasisBox(box) && logic) logic->BasisBoxChanged(box);
  }
  void SelectAll(Box) override {}
  void Focus(Box) override {}
  void SetEnabled(Box, bool) override {}
  bool Enabled(Box) const override { return true; }
  void SetTabStop(Box, bool) override {}
  void SetCaption(lite::Caption, const std::string&) override {}
  void CheckOption(int) override {}
  platform::ResultsGrid& Grid() override { return grid; }
  platform::ResultsGrid& OtherShapes() override { return otherShapes; }
  platform::RatioMarkers& Markers() override { return markers; }
  void SetCurrentCell(int r, int c) override { row = r, col = c; }
  int CurrentRow() const override { return row; }
  int CurrentCol() const override { return col; }
  void SetColumnWidthsTwips(double, double) override {}
  bool IsOnScreen() const override { return false; }
  double OuterHeightTwips() const override { return 3950; }
  void PlaceWindow(double, double, double, double) override {}
  void SetOuterHeightTwips(double) override {}
  double OuterLeftTwips() const override { return 0; }
  double OuterTopTwips() const override { return 0; }
  double OuterWidthTwips() const override { return 3625; }
  void SetTopmost(bool, int, int, int, int) override {}
  void SetOnTopChecked(bool) override {}
  bool OnTopChecked() const override { return false; }
  void SetRecordLogEnabled(bool) override {}
};

// The program around the calculator, as a list of what it was asked to do.
class RecordingHost : public lite::CalculatorHost {
 public:
  // Reminders are counted apart from the list of requests, so a test can compare that list exactly
  // without allowing for calculations.
  int reminders = 0;
  std::vector<std::string> asked;

  void PlayPipSound() override { asked.push_back("pip"); }
  void CheckReminder() noexcept override { ++reminders; }
  void ShowAbout() override { asked.push_back("about"); }
  void ShowOptions() override { asked.push_back("options"); }
  void HideCalculator() override { asked.push_back("hide"); }
  void OpenProjectSolver() override { asked.push_back("project solver"); }
  void Quit() override { asked.push_back("quit"); }
};

struct Calculator {
  // The basis goes into the settings before the logic is built over them. The view gets its
  // pointer to the logic before SetUp runs, so a basis box filled during SetUp already reports its
  // change.
  explicit Calculator(std::int16_t basis = 0, std::vector<std::filesystem::path> manual = {}) {
    settings.CalcBasis = basis;
    logic = std::make_unique<lite::CalculatorPresenter>(
        view, settings, dialogs, screen, host,
        lite::CalculatorServices{clock, viewer, std::move(manual)});
    view.logic = logic.get();
    logic->SetUp();
  }
  // Each character as a key press: the logic sees it first, then the box takes it.
  void Type(Box box, const std::string& chars) {
    // A true result from CharacterTyped means the logic consumed the key, and the box then stays
    // as it was. Characters are added at the end of the text; no cursor or selection is modelled.
    for (char c : chars) {
      if (!logic->CharacterTyped(box, c)) view.text[box] += c;
    }
  }
  // Carriage return goes straight to the logic and the box's text is not touched, whatever the
  // call returns.
  void Enter(Box box) { logic->CharacterTyped(box, 13); }

  settings::Settings settings;
  ScriptedDialogs dialogs;
  FakeScreen screen;
  FakeView view;
  RecordingHost host;
  FixedClock clock;
  RecordingViewer viewer;
  // Declared last so that it is destroyed first, while the view, settings, dialogs and host it was
  // built over still exist.
  std::unique_ptr<lite::CalculatorPresenter> logic;
};

// Row joins four cells with single spaces, so four empty cells read as three spaces.
const std::string kEmptyRow = "   ";

}  // namespace

TEST(CalculatorPresenter, ATypedFlowReachesTheGridAndTheLogWithoutReadingACell) {
  Calculator c;
  c.Type(Box::InputB, "300");
  c.Enter(Box::InputB);
  c.Type(Box::InputA, "500");
  c.Enter(Box::InputA);
  // The typed height sits in row 2 and its neighbours step by 25 mm: 300 gives 250 in row 0 and
  // 350 in row 4.
  EXPECT_EQ(c.view.grid.Row(0), "450 250 4.74 0.72");
  EXPECT_EQ(c.view.grid.Row(2), "375 300 4.68 0.69");
  EXPECT_EQ(c.view.grid.Row(4), "325 350 4.61 0.67");
  // Two spaces after 375 because column 1 stays empty for the round duct, which has a diameter and
  // no height.
  EXPECT_EQ(c.view.otherShapes.Row(0), "375  4.53 0.69");
  EXPECT_EQ(c.view.markers.Marker(4), platform::kGreen);

  // The arrow acts on the height whichever input box had the key. For 300 row 1 shows 275, and
  // that becomes the new middle row; row 3 then shows 300, which is how Down gets back.
  c.logic->KeyReleased(Box::InputA, 38);  // Up: the height row 1 shows
  EXPECT_EQ(c.view.Text(Box::InputB), "275");
  EXPECT_EQ(c.view.grid.Row(2), "400 275 4.80 0.74");
  c.logic->KeyReleased(Box::InputB, 40);  // Down: the height row 3 shows
  EXPECT_EQ(c.view.Text(Box::InputB), "300");
  EXPECT_EQ(c.view.grid.Row(2), "375 300 4.68 0.69");

  c.logic->LogButtonClicked(2);
  ASSERT_EQ(c.logic->Log().Count(), 1u);
  const auto& entry = c.logic->Log().MinorLog[0];
  // The entry holds the figures as rounded for display, which is why exact float comparison works.
  // The ratio is 375 / 300 = 1.25, kept to one decimal as 1.3.
  EXPECT_EQ(entry.Flow, 500.0f);
  EXPECT_EQ(entry.Width, 375.0f);
  EXPECT_EQ(entry.Height, 300.0f);
  EXPECT_EQ(entry.Ratio, 1.3f);
  EXPECT_EQ(entry.Velocity, 4.68f);
  EXPECT_EQ(entry.LossPerMetre, 0.69f);
  EXPECT_EQ(c.host.reminders, 3);  // the first Enter had no flow
}

// Starting from 100 the rows are 50 to 150. Up takes 75 from row 1, which makes row 0 25 mm high.
// The next Up takes 50, and from there no further step down is possible.
TEST(CalculatorPresenter, UpAtTheLowestHeightKeepsTheRowsItCouldNotReplace) {
  Calculator c;
  c.view.text[Box::InputA] = "500";
  c.view.text[Box::InputB] = "100";
  c.Enter(Box::InputA);
  c.logic->KeyReleased(Box::InputA, 38);
  EXPECT_EQ(c.view.Text(Box::InputB), "75");
  const std::string lowest = c.view.grid.Row(0);
  EXPECT_EQ(c.view.grid.Shows(0, 1), "25");
  // 50 mm puts the first row at 0 mm: nothing is replaced, and Up finds 50 again.
  for (int press = 0; press < 2; ++press) {
    c.logic->KeyReleased(Box::InputB, 38);
    EXPECT_EQ(c.view.Text(Box::InputB), "50");
    EXPECT_EQ(c.view.grid.Row(0), lowest);
  }
  // Up reads the values kept from earlier results, not the height box. Once ResetGrid drops them,
  // row 1 has no height to offer and the box is emptied instead of keeping 50.
  c.logic->ResetGrid();
  c.logic->KeyReleased(Box::InputB, 38);  // a cleared grid gives an empty height
  EXPECT_EQ(c.view.Text(Box::InputB), "");
}

// The step goes through the rounded height the row displays, so the box and the calculation agree
// on 276. Row 0 follows from that value: 276 - 50 = 226.
TEST(CalculatorPresenter, UpStepsToTheHeightAsTheRowShowsIt) {
  Calculator c;
  c.view.text[Box::InputA] = "500";
  c.view.text[Box::InputB] = "300.5";
  c.Enter(Box::InputA);
  EXPECT_EQ(c.view.grid.Shows(1, 1), "276");  // 275.5 mm, shown whole
  c.logic->KeyReleased(Box::InputB, 38);
  EXPECT_EQ(c.view.Text(Box::InputB), "276");
  // What typing 276 gives: 275.5 would make the widest row 4.80 m/s and 0.74 Pa/m.
  EXPECT_EQ(c.view.grid.Row(0), "500 226 4.79 0.73");
  EXPECT_EQ(c.view.grid.Row(2), "400 276 4.79 0.73");
}

TEST(CalculatorPresenter, CalculationsThatShowNothing) {
  struct Case {
    const char* what;
    std::int16_t basis;
    Box box;
    const char* boxText;
  };
  // Each basis reads its own box, so the bad value has to be in the box that belongs to the case's
  // basis. A float ends near 3.4e38, far below 1e300.
  const Case cases[] = {
      {"a velocity cap that is no number", 2, Box::CappedVelocity, "fast"},
      {"a loss target beyond single precision", 0, Box::LossTarget, "1e300"},
      {"a flow of zero under the analysis", 3, Box::AnalysedFlow, "0"},
  };
  for (const auto& k : cases) {
    Calculator c(k.basis);
    // Written after SetUp, which would otherwise be free to fill the box with its default. The map
    // is used directly, so the settings never hear of the bad value and the calculation must find
    // it in the box.
    c.view.text[k.box] = k.boxText;
    c.view.text[Box::InputA] = "500";
    c.view.text[Box::InputB] = "300";
    c.Enter(Box::InputA);
    // The count of one shows that the calculation was entered and gave up later. Without it, an
    // Enter that did nothing at all would pass the checks that follow.
    EXPECT_EQ(c.host.reminders, 1) << k.what;
    EXPECT_EQ(c.view.grid.Row(2), kEmptyRow) << k.what;
    EXPECT_EQ(c.view.markers.Marker(2), std::nullopt) << k.what;
    EXPECT_TRUE(c.dialogs.shown.empty()) << k.what;
  }
  // The arrow keys recalculate whatever the target box holds, a number or not.
  Calculator c;
  // An absent target stands for a box that holds no number. It ends like the cases above: the
  // reminder runs, and neither a row nor a message appears.
  c.logic->Calculate(500, 300, std::nullopt);
  EXPECT_EQ(c.host.reminders, 1);
  EXPECT_EQ(c.view.grid.Row(2), kEmptyRow);
  EXPECT_TRUE(c.dialogs.shown.empty());
}

TEST(CalculatorPresenter, UnknownBasisSaysSoAfterTheReminder) {
  // SetUp accepts the unknown basis without a word; the single dialog checked below comes from
  // Calculate.
  Calculator c(7);
  c.logic->Calculate(500, 300, 0.8);
  EXPECT_EQ(c.host.reminders, 1);
  ASSERT_EQ(c.dialogs.shown.size(), 1u);
  EXPECT_EQ(c.dialogs.shown[0].prompt,
            "Error in Calculation.  Calculation basis not yet available.");
  EXPECT_EQ(c.dialogs.shown[0].title, "Ventaro");
  EXPECT_EQ(c.dialogs.shown[0].buttons, platform::Buttons::Ok);
  EXPECT_EQ(c.dialogs.shown[0].icon, platform::Icon::None);
  EXPECT_EQ(c.view.grid.Row(2), kEmptyRow);
}

// The reminder keeps its own failures (a stamp it cannot read or keep only means asking again),
// so no program can hand the calculator a reminder that stops a calculation.
static_assert(noexcept(std::declval<lite::CalculatorHost&>().CheckReminder()));

TEST(CalculatorPresenter, DecimalCommaOnScreen) {
  // The separator is shared by the whole process, so it is put back right after the calculation
  // and before any check. The rows keep their commas afterwards because their text was made while
  // the comma was in force.
  platform::SetScreenDecimalSeparator(',');
  Calculator c;
  // Read with the comma, this is the same 0.8 that gives 375 x 300 at 4.68 and 0.69 in the first
  // test.
  c.view.text[Box::LossTarget] = "0,8";
  c.view.text[Box::InputA] = "500";
  c.view.text[Box::InputB] = "300";
  c.Enter(Box::InputA);
  platform::SetScreenDecimalSeparator('.');
  EXPECT_EQ(c.view.grid.Row(2), "375 300 4,68 0,69");
  EXPECT_EQ(c.view.markers.Marker(2), platform::kGreen);
}

TEST(CalculatorPresenter, OnlyAShownResultRowIsLogged) {
  // Basis 4 takes a width and a height and works from the velocity box, whose default of 5 comes
  // back as the logged velocity.
  Calculator c(4);
  c.view.text[Box::InputA] = "400";
  c.view.text[Box::InputB] = "300";
  c.Enter(Box::InputA);
  EXPECT_EQ(c.view.grid.Row(3), " ( 569 L/s ) ");
  c.view.SetCurrentCell(3, 1);  // a filled cell: the note's
  // Row 3 holds the flow note and rows 0 and 4 are blank. A filled current cell is not enough to
  // log a row; it must be a result.
  for (int row : {3, 0, 4}) c.logic->LogButtonClicked(row);
  EXPECT_EQ(c.logic->Log().Count(), 0u);
  c.logic->LogButtonClicked(2);
  ASSERT_EQ(c.logic->Log().Count(), 1u);
  EXPECT_EQ(c.logic->Log().MinorLog[0].Velocity, 5.0f);
  EXPECT_EQ(c.logic->Log().MinorLog[0].Basis, 4);
  // Logging a row moves the current cell to that row's last column.
  EXPECT_EQ(c.view.row, 2);
  EXPECT_EQ(c.view.col, 3);

  c.logic->ResetGrid();  // forgets the row: the current cell is empty now
  c.logic->LogButtonClicked(2);
  EXPECT_EQ(c.logic->Log().Count(), 1u);
}

TEST(CalculatorPresenter, RecordLogTellsWhatBecameOfTheLog) {
  TempFolder folder;
  Calculator c;
  // The entry is put in the log directly, so the test needs no calculation and depends on
  // recording alone.
  c.logic->Log().MinorLog.push_back(*lite::MakeLogEntry(250, 500, 300, 2.51, 0.9, 0));
  // The parent folder does not exist, so opening the file for writing fails.
  const std::string nowhere = (folder.path() / "missing" / "Office.vlg").string();
  c.dialogs.files = {nowhere};
  c.logic->RecordLogCommand();
  ASSERT_EQ(c.dialogs.shown.size(), 1u);
  const std::string failed = "The log could not be saved as " + nowhere + ".\n";
  // Just the start of the message is compared, because the reason after it depends on the system.
  EXPECT_EQ(c.dialogs.shown[0].prompt.substr(0, failed.size()), failed);
  EXPECT_GT(c.dialogs.shown[0].prompt.size(), failed.size());  // and the reason
  EXPECT_EQ(c.dialogs.shown[0].title, "Record Log");
  EXPECT_EQ(c.dialogs.shown[0].buttons, platform::Buttons::Ok);
  EXPECT_EQ(c.dialogs.shown[0].icon, platform::Icon::Critical);
  // A failed save must leave the entry in the log, or the user would lose it with no file to show
  // for it.
  EXPECT_EQ(c.logic->Log().Count(), 1u);

  // The one scripted file name was used up by the first call, so this dialog answers as if
  // cancelled.
  c.logic->RecordLogCommand();  // cancelled: nothing written, told or forgotten
  EXPECT_EQ(c.dialogs.shown.size(), 1u);
  EXPECT_EQ(c.logic->Log().Count(), 1u);
  ASSERT_EQ(c.dialogs.fileDialogs.size(), 2u);
  EXPECT_TRUE(c.dialogs.fileDialogs[1].confirmReplace);

  c.dialogs.files = {(folder.path() / "Office.vlg").string()};
  c.logic->RecordLogCommand();
  ASSERT_EQ(c.dialogs.shown.size(), 2u);
  EXPECT_EQ(c.dialogs.shown[1].prompt,
            "Ventaro Minor Calculation Log Saved.\nThe Log has been reset");
  EXPECT_EQ(c.dialogs.shown[1].title, "Record Log");
  EXPECT_EQ(c.dialogs.shown[1].buttons, platform::Buttons::Ok);
  EXPECT_EQ(c.dialogs.shown[1].icon, platform::Icon::Exclamation);
  EXPECT_EQ(c.logic->Log().Count(), 0u);
}

TEST(CalculatorPresenter, AViewerThatCannotStartIsReportedUnderItsCommand) {
  TempFolder folder;
  const auto manual = folder.path() / "index.html";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // manual is looked for.
  std::ofstream(manual) << "manual";
  const std::string log = (folder.path() / "Office.vlg").string();
  const std::filesystem::path missing = "/nowhere/share/doc/ventaro/manual/index.html";
  struct Case {
    const char* command;
    std::vector<std::filesystem::path> places;
    std::string prompt, title;
  };
  // The log file is never created, yet the message is about the viewer: the path goes to it
  // without a check that the file exists. The manual is checked first, so with no file at any
  // place the viewer plays no part in the message.
  const Case cases[] = {
      {"Open Log", {}, "No viewer could be started for " + log + ".", "Open Log"},
      {"User Manual",
       {missing, manual},
       "No viewer could be started for " + manual.string() + ".",
       "User Manual"},
      {"User Manual",
       {missing},
       "The user manual could not be found. Ventaro looked for it here:\n\n" + missing.string(),
       "User Manual"},
  };
  for (const auto& k : cases) {
    Calculator c(0, k.places);
    c.viewer.works = false;
    // An empty list of places marks the log case; the others run the manual command.
    if (k.places.empty()) {
      c.dialogs.files = {log};
      c.logic->OpenLogCommand();
    } else {
      c.logic->ManualCommand();
    }
    ASSERT_EQ(c.dialogs.shown.size(), 1u) << k.prompt;
    EXPECT_EQ(c.dialogs.shown[0].prompt, k.prompt);
    EXPECT_EQ(c.dialogs.shown[0].title, k.title);
    EXPECT_EQ(c.dialogs.shown[0].buttons, platform::Buttons::Ok);
    EXPECT_EQ(c.dialogs.shown[0].icon, platform::Icon::Exclamation);
  }
}

// A viewer that gives up after it started is told of on its own, under the program's name.
TEST(CalculatorPresenter, AViewerThatFailsLaterIsReportedUnderTheProgramsName) {
  ScriptedDialogs dialogs;
  lite::ShowNoViewer(dialogs, "/home/me/Office.vlg");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].prompt, "No viewer could be started for /home/me/Office.vlg.");
  EXPECT_EQ(dialogs.shown[0].title, "Ventaro");
  EXPECT_EQ(dialogs.shown[0].buttons, platform::Buttons::Ok);
  EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Exclamation);
}

TEST(CalculatorPresenter, MenuCommandsAskTheProgram) {
  Calculator c;
  c.logic->ProjectSolverCommand();
  c.logic->AboutCommand();
  c.logic->OptionsCommand();
  c.logic->ExitCommand();
  // The exact list also fixes the order, with the calculator hidden before the project solver
  // opens, and shows that SetUp itself asks the program for nothing.
  EXPECT_EQ(c.host.asked,
            (std::vector<std::string>{"hide", "project solver", "about", "options", "quit"}));
}
