// The calculator's logic driven through a view with no window: what reaches the grids, and
// that nothing is read back from them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "lite/CalculatorLogic.h"
#include "shell/platform/NumberText.h"
#include "support/FakePlatform.h"
#include "support/MemoryGrid.h"
#include "support/ScriptedDialogs.h"

using lite::Box;

namespace {

// A grid the logic may write but must never read: results come from the values it keeps.
class WriteOnlyGrid : public platform::ResultsGrid {
 public:
  void SetCellText(int row, int col, const std::string& text) override {
    cells_[{row, col}] = text;
  }
  // The failure is not fatal. The empty text lets the calculation run on, so one run can report
  // several cells that were read.
  std::string CellText(int row, int col) const override {
    ADD_FAILURE() << "cell (" << row << ", " << col << ") read back";
    return {};
  }
  void ClearCells() override { cells_.clear(); }

  // The test's own look at the cells.
  std::string Shows(int row, int col) const {
    // Looks in the map directly, since CellText would report a failure. A cell that was never
    // written, or was cleared, shows as empty text.
    const auto it = cells_.find({row, col});
    return it == cells_.end() ? std::string() : it->second;
  }
  // Joins columns 0 to 3 with single spaces, and an empty cell keeps its space: a row without a
  // height reads "375  4.53 0.69", with two spaces after the width.
  std::string Row(int row) const {
    return Shows(row, 0) + " " + Shows(row, 1) + " " + Shows(row, 2) + " " + Shows(row, 3);
  }

 private:
  std::map<std::pair<int, int>, std::string> cells_;
};

// Keeps texts, cells, markers and the current cell in memory for the tests to inspect. Calls about
// focus, captions and window placement do nothing or give fixed answers, so no test here can
// depend on them.
class FakeView : public lite::CalculatorView {
 public:
  lite::CalculatorLogic* logic = nullptr;  // a basis box's change is handed to it
  std::map<Box, std::string> text;
  WriteOnlyGrid grid, otherShapes;
  MemoryMarkers markers;
  int row = 0, col = 0;

  std::string Text(Box box) const override {
    const auto it = text.find(box);
    return it == text.end() ? std::string() : it->second;
  }
  void SetText(Box box, const std::string& t) override {
    // Stored before the logic is told, so the logic finds the new text if it asks for it while
    // handling the change. BasisIndex is negative for a box outside the basis boxes. A test that
    // assigns to the text map directly skips this notice.
    text[box] = t;
    const int index = lite::BasisIndex(box);
    if (index >= 0 && logic) logic->BasisBoxChanged(index);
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

// One calculator with its surroundings. The logic works on the view held here, so it is declared
// last: it is built after the other members and destroyed before them. The reminder hook keeps a
// pointer to this object, which must therefore stay where it was constructed.
struct Calculator {
  explicit Calculator(std::int16_t basis = 0) {
    settings.CalcBasis = basis;
    lite::CalculatorHooks hooks;
    hooks.checkReminder = [this] {
      // Counted before the throw, so a failing reminder still shows up as one that was asked for.
      ++reminders;
      if (throwingReminder) throw std::runtime_error("no registry");
    };
    logic = std::make_unique<lite::CalculatorLogic>(view, settings, dialogs, screen, hooks);
    // Connected before SetUp, so basis texts that SetUp writes through the view are passed on to
    // the logic.
    view.logic = logic.get();
    logic->SetUp();
  }
  // Each character as a key press: the logic sees it first, then the box takes it.
  void Type(Box box, const std::string& chars) {
    for (char c : chars) {
      // A true result means the logic used up the character, so the box must not receive it.
      if (!logic->CharacterTyped(box, c)) view.text[box] += c;
    }
  }
  // 13 is the carriage return that the Enter key sends.
  void Enter(Box box) { logic->CharacterTyped(box, 13); }

  Settings settings;
  ScriptedDialogs dialogs;
  FakeScreen screen;
  FakeView view;
  int reminders = 0;
  bool throwingReminder = false;
  std::unique_ptr<lite::CalculatorLogic> logic;
};

// Four empty cells joined by three spaces, as Row gives them.
const std::string kEmptyRow = "   ";

}  // namespace

TEST(CalculatorLogic, ATypedFlowReachesTheGridAndTheLogWithoutReadingACell) {
  Calculator c;
  c.Type(Box::InputB, "300");
  c.Enter(Box::InputB);
  c.Type(Box::InputA, "500");
  c.Enter(Box::InputA);
  // Row 2 holds the entered height and its neighbours step by 25 mm, so rows 0 to 4 show 250, 275,
  // 300, 325 and 350.
  EXPECT_EQ(c.view.grid.Row(0), "450 250 4.74 0.72");
  EXPECT_EQ(c.view.grid.Row(2), "375 300 4.68 0.69");
  EXPECT_EQ(c.view.grid.Row(4), "325 350 4.61 0.67");
  EXPECT_EQ(c.view.otherShapes.Row(0), "375  4.53 0.69");
  EXPECT_EQ(c.view.markers.Marker(4), calculator::kGreen);

  c.logic->KeyReleased(Box::InputA, 38);  // Up: the height row 1 shows
  EXPECT_EQ(c.view.Text(Box::InputB), "275");
  // With 275 now in the middle, row 3 shows 300, which is why Down leads back to the earlier rows.
  EXPECT_EQ(c.view.grid.Row(2), "400 275 4.80 0.74");
  c.logic->KeyReleased(Box::InputB, 40);  // Down: the height row 3 shows
  EXPECT_EQ(c.view.Text(Box::InputB), "300");
  EXPECT_EQ(c.view.grid.Row(2), "375 300 4.68 0.69");

  c.logic->LogButtonClicked(2);
  ASSERT_EQ(c.logic->Log().MinorLogCount, 1);
  const auto& entry = c.logic->Log().MinorLog[0];
  EXPECT_EQ(entry.Flow, 500.0f);
  EXPECT_EQ(entry.Width, 375.0f);
  EXPECT_EQ(entry.Height, 300.0f);
  // The ratio comes from the logged sides: 375 / 300 = 1.25, rounded up to 1.3. Velocity and loss
  // are logged with the two decimals the row shows.
  EXPECT_EQ(entry.Ratio, 1.3f);
  EXPECT_EQ(entry.Velocity, 4.68f);
  EXPECT_EQ(entry.LossPerMetre, 0.69f);
  EXPECT_EQ(c.reminders, 3);  // the first Enter had no flow
}

TEST(CalculatorLogic, UpAtTheLowestHeightKeepsTheRowsItCouldNotReplace) {
  Calculator c;
  c.view.text[Box::InputA] = "500";
  c.view.text[Box::InputB] = "100";
  c.Enter(Box::InputA);
  c.logic->KeyReleased(Box::InputA, 38);
  // From 100 the rows run 50, 75, 100, 125, 150, so Up takes 75 from row 1. The new rows start at
  // 25, the lowest height the 25 mm steps can reach above zero.
  EXPECT_EQ(c.view.Text(Box::InputB), "75");
  const std::string lowest = c.view.grid.Row(0);
  EXPECT_EQ(c.view.grid.Shows(0, 1), "25");
  // 50 mm puts the first row at 0 mm: nothing is replaced, and Up finds 50 again.
  for (int press = 0; press < 2; ++press) {
    c.logic->KeyReleased(Box::InputB, 38);
    EXPECT_EQ(c.view.Text(Box::InputB), "50");
    EXPECT_EQ(c.view.grid.Row(0), lowest);
  }
  c.logic->ResetGrid();
  c.logic->KeyReleased(Box::InputB, 38);  // a cleared grid gives an empty height
  EXPECT_EQ(c.view.Text(Box::InputB), "");
}

TEST(CalculatorLogic, CalculationsThatShowNothing) {
  struct Case {
    const char* what;
    std::int16_t basis;
    Box box;
    const char* boxText;
  };
  // Each input stops the calculation at a different point: text that is not a number, a value that
  // a double holds but a float cannot (above about 3.4e38), and a zero flow. The reminder has
  // already run by then, and no message is shown.
  const Case cases[] = {
      {"a velocity cap that is no number", 2, Box::Basis9, "fast"},
      {"a loss target beyond single precision", 0, Box::Basis0, "1e300"},
      {"a flow of zero under the analysis", 3, Box::Basis3, "0"},
  };
  for (const auto& k : cases) {
    Calculator c(k.basis);
    c.view.text[k.box] = k.boxText;
    c.view.text[Box::InputA] = "500";
    c.view.text[Box::InputB] = "300";
    c.Enter(Box::InputA);
    EXPECT_EQ(c.reminders, 1) << k.what;
    EXPECT_EQ(c.view.grid.Row(2), kEmptyRow) << k.what;
    EXPECT_EQ(c.view.markers.Marker(2), std::nullopt) << k.what;
    EXPECT_TRUE(c.dialogs.shown.empty()) << k.what;
  }
  // The arrow keys recalculate whatever the target box holds, a number or not.
  Calculator c;
  // An empty optional stands for a target box without a usable number.
  c.logic->Calculate(500, 300, std::nullopt);
  EXPECT_EQ(c.reminders, 1);
  EXPECT_EQ(c.view.grid.Row(2), kEmptyRow);
  EXPECT_TRUE(c.dialogs.shown.empty());
}

TEST(CalculatorLogic, UnknownBasisSaysSoAfterTheReminder) {
  // 7 is a basis the logic does not know. The count and the message together show that the
  // reminder's exception was caught and the calculation went on to its own error.
  Calculator c(7);
  c.throwingReminder = true;  // and a failing reminder does not stop it
  c.logic->Calculate(500, 300, 0.8);
  EXPECT_EQ(c.reminders, 1);
  ASSERT_EQ(c.dialogs.shown.size(), 1u);
  EXPECT_EQ(c.dialogs.shown[0].prompt,
            "Error in Calculation.  Calculation basis not yet available.");
  EXPECT_EQ(c.dialogs.shown[0].title, "Ventaro");
  EXPECT_EQ(c.dialogs.shown[0].buttons, platform::Buttons::Ok);
  EXPECT_EQ(c.dialogs.shown[0].icon, platform::Icon::None);
  EXPECT_EQ(c.view.grid.Row(2), kEmptyRow);
}

TEST(CalculatorLogic, AFailingReminderLeavesTheCalculation) {
  Calculator c;
  c.throwingReminder = true;
  c.logic->Calculate(500, 300, 0.8);
  EXPECT_EQ(c.view.grid.Row(2), "375 300 4.68 0.69");
}

TEST(CalculatorLogic, DecimalCommaOnScreen) {
  numtext::SetScreenDecimalSeparator(',');
  Calculator c;
  c.view.text[Box::Basis0] = "0,8";
  c.view.text[Box::InputA] = "500";
  c.view.text[Box::InputB] = "300";
  c.Enter(Box::InputA);
  // The separator is shared by the whole process, so it is put back before the checks. The row
  // matches the one a target of 0.8 gives with a decimal point.
  numtext::SetScreenDecimalSeparator('.');
  EXPECT_EQ(c.view.grid.Row(2), "375 300 4,68 0,69");
  EXPECT_EQ(c.view.markers.Marker(2), calculator::kGreen);
}

TEST(CalculatorLogic, OnlyAShownResultRowIsLogged) {
  Calculator c(4);
  c.view.text[Box::InputA] = "400";
  c.view.text[Box::InputB] = "300";
  c.Enter(Box::InputA);
  // Under this basis the result stands in row 2, and row 3 carries a note in its two middle cells.
  EXPECT_EQ(c.view.grid.Row(3), " ( 569 L/s ) ");
  c.view.SetCurrentCell(3, 1);  // a filled cell: the note's
  // The current cell is filled, so a test for an empty cell alone would let these clicks through.
  // Row 3 holds only the note, and rows 0 and 4 hold no result.
  for (int row : {3, 0, 4}) c.logic->LogButtonClicked(row);
  EXPECT_EQ(c.logic->Log().MinorLogCount, 0);
  c.logic->LogButtonClicked(2);
  ASSERT_EQ(c.logic->Log().MinorLogCount, 1);
  EXPECT_EQ(c.logic->Log().MinorLog[0].Velocity, 5.0f);
  EXPECT_EQ(c.logic->Log().MinorLog[0].Basis, 4);
  // Logging also moves the current cell to the last column of the logged row.
  EXPECT_EQ(c.view.row, 2);
  EXPECT_EQ(c.view.col, 3);

  c.logic->ResetGrid();  // forgets the row: the current cell is empty now
  c.logic->LogButtonClicked(2);
  EXPECT_EQ(c.logic->Log().MinorLogCount, 1);
}
