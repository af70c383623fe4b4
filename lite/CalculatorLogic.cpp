/*
 * Drives the duct calculator window, reacting to what the user types, clicks and focuses.
 * CalculationRequest parses the typed text and passes it to Calculate, which shows the result on
 * the grid and keeps the same result in shown_. LogButtonClicked copies a row from there into
 * log_, which RecordLogCommand saves. ResetGrid empties the grid and shown_ together, so a row
 * wiped from the screen cannot be logged. The chosen basis lives in settings_.CalcBasis, which the
 * calculation reads directly.
 */
#include "lite/CalculatorLogic.h"

#include <cmath>

#include "lite/KeyStrokes.h"
#include "lite/UserManual.h"
#include "shell/platform/Keys.h"
#include "shell/platform/NumberText.h"

namespace lite {

const char* const kHelpMessage =
    "For help with Ventaro, you should consult the user manual, which is available free of "
    "charge, and should accompany the installation package to be included in the program "
    "directory.\n\nIf your copy of the manual has gone astray, ask us for another one: you "
    "will find how to reach us in About Ventaro, in the Help menu.";

// An index outside 0 to 4 gives Basis9. With an unavailable basis in the settings, say 7,
// CalculationRequest therefore still reads a box that SetUp filled, so Calculate can be reached
// and report it.
Box BasisBox(int index) {
  switch (index) {
    case 0:
      return Box::Basis0;
    case 1:
      return Box::Basis1;
    case 2:
      return Box::Basis2;
    case 3:
      return Box::Basis3;
    case 4:
      return Box::Basis4;
    default:
      return Box::Basis9;
  }
}

// Gives -1 for a box that belongs to no basis; FocusArrived relies on the sign to tell the two
// kinds apart.
int BasisIndex(Box box) {
  switch (box) {
    case Box::Basis0:
      return 0;
    case Box::Basis1:
      return 1;
    case Box::Basis2:
      return 2;
    case Box::Basis3:
      return 3;
    case Box::Basis4:
      return 4;
    case Box::Basis9:
      return 9;
    default:
      return -1;
  }
}

namespace {
constexpr Box kBasisBoxes[] = {Box::Basis0, Box::Basis1, Box::Basis2,
                               Box::Basis3, Box::Basis4, Box::Basis9};

double Half(double x) {
  return std::nearbyint(x);
}  // halves to even
}  // namespace

CalculatorLogic::CalculatorLogic(CalculatorView& view, Settings& settings,
                                 platform::Dialogs& dialogs, platform::Screen& screen,
                                 CalculatorHooks hooks)
    : view_(view),
      settings_(settings),
      dialogs_(dialogs),
      screen_(screen),
      hooks_(std::move(hooks)) {}

void CalculatorLogic::SetUp() {
  view_.PlaceWindow(screen_.WidthTwips() - kWindowWidth, kWindowTop, kWindowWidth,
                    kCollapsedHeight);
  view_.SetCurrentCell(0, 0);
  view_.SetColumnWidthsTwips(Half(2895.0 / 4), Half(3015.0 / 4));
  view_.SetCaption(Caption::InputB, kInputBCaption);
  // This caption stands if no basis is selected below; SelectBasis replaces it under bases 3 and
  // 4.
  view_.SetCaption(Caption::InputA, kInputAFlowCaption);
  FillBasisBoxes();
  view_.SetText(Box::Basis4, numtext::Shortest(settings_.MaxVelocity));
  // A basis outside 0 to 4 (only an edited file holds one) selects no option; calculating
  // then says the basis is not available.
  if (settings_.CalcBasis >= 0 && settings_.CalcBasis <= 4) SelectBasis(settings_.CalcBasis);
  ResetGrid();
  for (Box box : kBasisBoxes) view_.SetTabStop(box, false);
  // Record Log is enabled once a row has been logged, so it starts disabled with the empty log.
  log_.Empty();
  view_.SetRecordLogEnabled(false);
}

void CalculatorLogic::ApplySettings() {
  if (settings_.CalcBasis >= 0 && settings_.CalcBasis <= 4) SelectBasis(settings_.CalcBasis);
  FillBasisBoxes();
  // This comes last because SelectBasis moves the focus to the basis box when the window is on
  // screen.
  view_.Focus(Box::InputA);
}

void CalculatorLogic::LogButtonClicked(int row) {
  if (view_.Text(Box::InputA).empty() || view_.Text(Box::InputB).empty() ||
      !shown_.Filled(view_.CurrentRow(), view_.CurrentCol())) {
    return;
  }
  // Only a result row is logged, with its values as shown: the analysis bases leave rows
  // empty, and the flow note of row 3 is not a result.
  const calculator::ResultRow* shown = shown_.Row(row);
  const auto flow = numtext::Parse(view_.Text(Box::InputA));
  if (!shown || !flow) return;
  const auto entry =
      calclog::MakeLogEntry(*flow, shown->widthShown, shown->heightShown, shown->velocityShown,
                            shown->lossShown, settings_.CalcBasis);
  if (!entry) return;
  // The limit is tested before the row is added, so a full log keeps the rows it has and the new
  // one is dropped.
  if (log_.MinorLogCount >= calclog::kMaxLogRecords) {
    dialogs_.MessageBox(
        "The calculation log is full: it holds 32767 rows. Use Record Log to save "
        "them before logging more.",
        "Ventaro", platform::Buttons::Ok, platform::Icon::Exclamation);
    return;
  }
  log_.MinorLog.push_back(*entry);
  view_.SetRecordLogEnabled(true);
  view_.SetCurrentCell(row, 3);
  // The count must grow with each push, because the limit above is tested against it and not
  // against the vector's size.
  ++log_.MinorLogCount;
  view_.Focus(Box::InputA);
}

// Boxes 0, 1, 2, 9 and 3 from the settings, in that order; each write clears the results and
// boxes 0 and 1 store their number back. Box 4 is the caller's.
void CalculatorLogic::FillBasisBoxes() {
  view_.SetText(Box::Basis0, numtext::Shortest(settings_.MaxLPM));
  view_.SetText(Box::Basis1, numtext::Shortest(settings_.MaxVelocity));
  view_.SetText(Box::Basis2, numtext::Shortest(settings_.MaxLPM));
  view_.SetText(Box::Basis9, numtext::Shortest(settings_.MaxVelocity));
  view_.SetText(Box::Basis3, numtext::Shortest(settings_.AnalysisWidth));
}

void CalculatorLogic::ResetGrid() {
  shown_.Forget();
  view_.Grid().ClearCells();
  view_.OtherShapes().ClearCells();
  for (int row = 0; row < 5; ++row) view_.Markers().SetMarker(row, std::nullopt);
}

void CalculatorLogic::SelectBasis(int index) {
  view_.CheckOption(index);
  BasisSelected(index);
}

void CalculatorLogic::BasisSelected(int index) {
  for (int i = 0; i <= 4; ++i) view_.SetEnabled(BasisBox(i), i == index);
  // Box 9 follows box 2, so this must come after the loop, which sets the state it reads.
  view_.SetEnabled(Box::Basis9, view_.Enabled(Box::Basis2));
  settings_.CalcBasis = static_cast<std::int16_t>(index);
  if (view_.IsOnScreen()) view_.Focus(BasisBox(index));
  view_.SetCaption(Caption::InputA,
                   index == 3 || index == 4 ? kInputAWidthCaption : kInputAFlowCaption);
}

// A change drops the results, since they were worked out from the old number. Text that does not
// parse, such as a half-typed number, leaves the setting at its last readable value. Only boxes 0
// and 1 are stored here.
void CalculatorLogic::BasisBoxChanged(int index) {
  ResetGrid();
  if (index != 0 && index != 1) return;
  const auto value = numtext::Parse(view_.Text(BasisBox(index)));
  if (!value) return;
  (index == 0 ? settings_.MaxLPM : settings_.MaxVelocity) = *value;
}

// Entering a basis box clears the results even if nothing is typed. The two input boxes must not
// do so: CharacterTyped focuses input A right after calculating, and the fresh results would
// vanish.
void CalculatorLogic::FocusArrived(Box box) {
  if (BasisIndex(box) >= 0) ResetGrid();
  view_.SelectAll(box);
}

bool CalculatorLogic::IsCollapsed() const {
  // The height is held in whole pixels, so it matches the designed twips to within a pixel.
  return std::fabs(view_.OuterHeightTwips() - kCollapsedHeight) < screen_.TwipsPerPixelY();
}

void CalculatorLogic::MoreInfoClicked() {
  // Taken once, before the height changes, since IsCollapsed would give the opposite answer
  // afterwards.
  const bool collapse = !IsCollapsed();
  view_.SetOuterHeightTwips(collapse ? kCollapsedHeight : kExpandedHeight);
  view_.Focus(Box::InputA);
  view_.SetCaption(Caption::MoreInfo, collapse ? "&More" : "&Less");
  // The basis boxes can be reached with Tab only while the window is expanded.
  for (Box box : kBasisBoxes) view_.SetTabStop(box, !collapse);
}

void CalculatorLogic::ToggleOnTop() {
  const int left = platform::ToPixelsX(screen_, view_.OuterLeftTwips());
  const int width = platform::ToPixelsX(screen_, view_.OuterWidthTwips());
  const int top = platform::ToPixelsY(screen_, view_.OuterTopTwips());
  const int height = platform::ToPixelsY(screen_, view_.OuterHeightTwips());
  const bool checked = !view_.OnTopChecked();
  view_.SetOnTopChecked(checked);
  view_.SetTopmost(checked, left, top, width, height);
}

// Returns true only when Enter was handled. A character typed in an input box clears the results,
// and that has to come before the calculation, so that Enter wipes the old results and not the new
// ones.
bool CalculatorLogic::CharacterTyped(Box box, int charCode) {
  using platform::kEnter;
  if (box == Box::InputA || box == Box::InputB) {
    ResetGrid();
    if (charCode != kEnter) return false;
    CalculationRequest();
    if (box == Box::InputB) view_.Focus(Box::InputA);
    view_.SelectAll(Box::InputA);
    return true;
  }
  if (charCode != kEnter) return false;
  CalculationRequest();
  view_.Focus(Box::InputA);
  view_.SelectAll(Box::InputA);
  return true;
}

void CalculatorLogic::KeyReleased(Box box, std::int16_t keyCode) {
  if (box == Box::InputA) keystrokes::StepDuctSize(*this, keyCode, "txtInputA");
  if (box == Box::InputB) keystrokes::StepDuctSize(*this, keyCode, "txtInputB");
}

void CalculatorLogic::CalculationRequest() {
  const auto a = numtext::Parse(view_.Text(Box::InputA));
  const auto b = numtext::Parse(view_.Text(Box::InputB));
  const auto v = numtext::Parse(view_.Text(BasisBox(settings_.CalcBasis)));
  // Unless all three texts parse, nothing is calculated and no message appears.
  if (a && b && v) Calculate(*a, *b, *v);
}

void CalculatorLogic::Calculate(double a, double b, std::optional<double> c) {
  const std::int16_t basis = settings_.CalcBasis;
  // Nothing in the reminder may stop a calculation.
  if (hooks_.checkReminder) {
    try {
      hooks_.checkReminder();
    } catch (const std::exception&) {
    }
  }
  const bool sizing = basis >= 0 && basis <= 2;
  if (sizing && !c) return;
  calculator::DuctInputs in{a, b, c.value_or(0), std::nullopt};
  // Basis 2 takes a second limit, from box 9; if that text does not parse, the calculation still
  // goes ahead.
  if (basis == 2) in.velocityCap = numtext::Parse(view_.Text(Box::Basis9));
  const auto result = calculator::CalculateDuct(in, basis, settings_);
  PresentResult(result, view_.Grid(), view_.OtherShapes(), view_.Markers());
  // The very result just presented is kept, so that logging takes its values from what the grid
  // shows.
  shown_.Take(result);
  if (result.basisUnavailable) {
    dialogs_.MessageBox("Error in Calculation.  Calculation basis not yet available.", "Ventaro",
                        platform::Buttons::Ok, platform::Icon::None);
  }
}

void CalculatorLogic::ProjectSolverCommand() {
  // Hiding the calculator with no Project Solver to show would leave no window at all.
  if (!hooks_.openProjectSolver) return;
  if (hooks_.hide) hooks_.hide();
  hooks_.openProjectSolver();
}

void CalculatorLogic::RecordLogCommand() {
  // Without a clock not even the file dialog opens, as the log's date and time lines need one.
  if (!hooks_.clock) return;
  if (calclog::RecordLog(log_, settings_, dialogs_, *hooks_.clock)) {
    view_.SetRecordLogEnabled(false);
  }
}

void CalculatorLogic::OpenLogCommand() {
  // Without a viewer the user is not asked for a file at all.
  if (hooks_.viewer) calclog::OpenLog(settings_, dialogs_, *hooks_.viewer);
}

void CalculatorLogic::ExitCommand() {
  if (hooks_.quit) hooks_.quit();
}

void CalculatorLogic::OptionsCommand() {
  if (hooks_.showOptions) hooks_.showOptions();
}

void CalculatorLogic::HelpCommand() {
  dialogs_.MessageBox(kHelpMessage, "Ventaro", platform::Buttons::Ok, platform::Icon::Information);
}

void CalculatorLogic::ManualCommand() {
  if (hooks_.viewer) manual::OpenManual(hooks_.manualPlaces, dialogs_, *hooks_.viewer);
}

void CalculatorLogic::AboutCommand() {
  if (hooks_.showAbout) hooks_.showAbout();
}

}  // namespace lite
