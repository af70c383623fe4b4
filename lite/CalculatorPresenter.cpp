/*
 * Turns what happens in the calculator's boxes, buttons and menus into calculations, settings
 * changes and log records, working through the abstract view. Box texts are parsed by
 * CalculationRequest and handed to Calculate, which shows the result and keeps the same result in
 * shown_. Logging takes its row from shown_, so ResetGrid drops that copy together with the cells.
 * The basis is read from settings_.CalcBasis at the time of use, and writing a basis box can come
 * back through BasisBoxChanged into the same settings, so the order of writes matters in SetUp,
 * ApplySettings and FillBasisBoxes.
 */
#include "lite/CalculatorPresenter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "lite/KeyStrokes.h"
#include "lite/UserManual.h"
#include "platform/FileNames.h"
#include "platform/Keys.h"
#include "platform/NumberText.h"

namespace ventaro::lite {

const char* const kHelpMessage =
    "For help with Ventaro, you should consult the user manual, which is available free of "
    "charge, and should accompany the installation package to be included in the program "
    "directory.\n\nIf your copy of the manual has gone astray, ask us for another one: you "
    "will find how to reach us in About Ventaro, in the Help menu.";

namespace {

// Rounds to the nearest whole number, halves to the even one. The grids' columns are a quarter
// of their width rounded to the nearest twip, and neither quarter is a half.
double RoundHalfToEven(double x) {
  // Follows the current rounding mode, which by default is nearest with halves to even: 2895 / 4 =
  // 723.75 gives 724 and 3015 / 4 = 753.75 gives 754.
  return std::nearbyint(x);
}

}  // namespace

void ShowNoViewer(platform::Dialogs& dialogs, const std::string& path) {
  dialogs.MessageBox(platform::NoViewerText(path), "Ventaro", platform::Buttons::Ok,
                     platform::Icon::Exclamation);
}

// Stores its references and calls nothing on the view, because the window passes itself while
// still under construction. The objects referred to, the clock and viewer in services included,
// must outlive the presenter.
CalculatorPresenter::CalculatorPresenter(CalculatorView& view, settings::Settings& settings,
                                         platform::Dialogs& dialogs, platform::Screen& screen,
                                         CalculatorHost& host, CalculatorServices services)
    : view_(view),
      settings_(settings),
      dialogs_(dialogs),
      screen_(screen),
      host_(host),
      services_(std::move(services)) {}

// Needs a view whose widgets already exist. The window goes against the right edge of the screen,
// collapsed, and its boxes are filled before the basis is selected and the grids are cleared.
void CalculatorPresenter::SetUp() {
  view_.PlaceWindow(screen_.WidthTwips() - kWindowWidth, kWindowTop, kWindowWidth,
                    kCollapsedHeight);
  view_.SetCurrentCell(0, 0);
  view_.SetColumnWidthsTwips(RoundHalfToEven(2895.0 / 4), RoundHalfToEven(3015.0 / 4));
  view_.SetCaption(Caption::InputB, kInputBCaption);
  // Stands only if no basis is selected below; otherwise BasisSelected sets this caption again.
  view_.SetCaption(Caption::InputA, kInputAFlowCaption);
  FillBasisBoxes();
  // ApplySettings does not write this box, so a velocity typed here outlasts the Options dialog.
  view_.SetText(Box::AnalysedVelocity, platform::Shortest(settings_.MaxVelocity));
  // A basis outside 0 to 4 (only an edited file holds one) selects no option; calculating
  // then says the basis is not available.
  if (settings_.CalcBasis >= 0 && settings_.CalcBasis <= 4) SelectBasis(settings_.CalcBasis);
  ResetGrid();
  // The window starts collapsed, so Tab must not lead into the section that is cut off;
  // MoreInfoClicked gives the boxes their tab stops back.
  for (const BoxEntry& entry : kBoxes) {
    if (IsBasisBox(entry.box)) view_.SetTabStop(entry.box, false);
  }
  log_.Empty();
  view_.SetRecordLogEnabled(false);
}

// The focus call comes last because BasisSelected moves the focus to the basis's own box while the
// window is on screen.
void CalculatorPresenter::ApplySettings() {
  // The range check protects CheckOption, which uses the number as an index into the five options.
  if (settings_.CalcBasis >= 0 && settings_.CalcBasis <= 4) SelectBasis(settings_.CalcBasis);
  FillBasisBoxes();
  view_.Focus(Box::InputA);
}

void CalculatorPresenter::LogButtonClicked(int row) {
  // The cell tested here is the grid's current one, not one in the button's row; that row is
  // checked separately through shown_.Row.
  if (view_.Text(Box::InputA).empty() || view_.Text(Box::InputB).empty() ||
      !shown_.Filled(view_.CurrentRow(), view_.CurrentCol())) {
    return;
  }
  // Only a result row is logged, with its values as shown: the analysis bases leave rows
  // empty, and the flow note of row 3 is not a result.
  const calc::ResultRow* shown = shown_.Row(row);
  // The flow is the box's number at the moment of the click, while the other values come from the
  // stored result.
  const auto flow = platform::Parse(view_.Text(Box::InputA));
  if (!shown || !flow) return;
  const auto entry = MakeLogEntry(*flow, shown->widthShown, shown->heightShown,
                                  shown->velocityShown, shown->lossShown, settings_.CalcBasis);
  if (!entry) return;  // as designed, a row that cannot be logged is passed over silently
  // Tested after the entry is made, so a row that cannot be logged stays silent even when the log
  // is full. With 32,766 records one more fits; the next click gets the message and changes
  // nothing.
  if (log_.Full()) {
    dialogs_.MessageBox(
        "The calculation log is full: it holds 32767 rows. Use Record Log to save "
        "them before logging more.",
        "Ventaro", platform::Buttons::Ok, platform::Icon::Exclamation);
    return;
  }
  log_.MinorLog.push_back(*entry);
  view_.SetRecordLogEnabled(true);
  view_.SetCurrentCell(row, 3);
  view_.Focus(Box::InputA);
}

// The targets, the capped basis's pair and the analysed flow from the settings, in that order;
// each write clears the results and the two targets store their number back. The analysed
// velocity is the caller's.
void CalculatorPresenter::FillBasisBoxes() {
  view_.SetText(Box::LossTarget, platform::Shortest(settings_.MaxLPM));
  view_.SetText(Box::VelocityTarget, platform::Shortest(settings_.MaxVelocity));
  // Read after the targets have stored their numbers back, so the capped pair starts from the same
  // values. Changes in the capped boxes themselves do not reach the settings.
  view_.SetText(Box::CappedLoss, platform::Shortest(settings_.MaxLPM));
  view_.SetText(Box::CappedVelocity, platform::Shortest(settings_.MaxVelocity));
  view_.SetText(Box::AnalysedFlow, platform::Shortest(settings_.AnalysisWidth));
}

// The stored result goes with the cells; if it stayed, LogButtonClicked could log a row that is no
// longer on screen.
void CalculatorPresenter::ResetGrid() {
  shown_.Forget();
  view_.Grid().ClearCells();
  view_.OtherShapes().ClearCells();
  for (int row = 0; row < 5; ++row) view_.Markers().SetMarker(row, std::nullopt);
}

// CheckOption raises no selection handling, so without the second call the boxes, the caption and
// CalcBasis would stay with the old basis.
void CalculatorPresenter::SelectBasis(int index) {
  view_.CheckOption(index);
  BasisSelected(index);
}

// Boxes are enabled before the focus moves, since a disabled box cannot take it. For index 2 the
// loop enables CappedLoss and disables the other four; NumberBox gives CappedVelocity for none of
// 0 to 4, so that box copies its state from CappedLoss.
void CalculatorPresenter::BasisSelected(int index) {
  for (int i = 0; i <= 4; ++i) view_.SetEnabled(NumberBox(i), i == index);
  // The velocity cap goes with the capped basis's loss target.
  view_.SetEnabled(Box::CappedVelocity, view_.Enabled(Box::CappedLoss));
  settings_.CalcBasis = static_cast<std::int16_t>(index);
  // SetUp runs before the window is shown, so no focus moves then.
  if (view_.IsOnScreen()) view_.Focus(NumberBox(index));
  view_.SetCaption(Caption::InputA,
                   index == 3 || index == 4 ? kInputAWidthCaption : kInputAFlowCaption);
}

void CalculatorPresenter::BasisBoxChanged(Box box) {
  ResetGrid();
  if (box != Box::LossTarget && box != Box::VelocityTarget) return;
  const auto value = platform::Parse(view_.Text(box));
  // Text that is not a number clears the results but leaves the setting at its last number.
  if (!value) return;
  (box == Box::LossTarget ? settings_.MaxLPM : settings_.MaxVelocity) = *value;
}

// Entering a basis box clears the results, while entering input A or B keeps them, so the rows
// survive the return to input A after a calculation or a logged row.
void CalculatorPresenter::FocusArrived(Box box) {
  if (IsBasisBox(box)) ResetGrid();
  view_.SelectAll(box);
}

// At 15 twips a pixel, 3950 twips are 263.3 pixels; held as 263 they read back as 3945, which is 5
// off and within the limit of 15. The expanded height is 2100 off.
bool CalculatorPresenter::IsCollapsed() const {
  // The height is held in whole pixels, so it matches the designed twips to within a pixel.
  return std::fabs(view_.OuterHeightTwips() - kCollapsedHeight) < screen_.TwipsPerPixelY();
}

void CalculatorPresenter::MoreInfoClicked() {
  // Read before the height is changed, because IsCollapsed measures the window as it stands.
  const bool collapse = !IsCollapsed();
  view_.SetOuterHeightTwips(collapse ? kCollapsedHeight : kExpandedHeight);
  // Takes the focus out of the basis section, which may be about to be cut off.
  view_.Focus(Box::InputA);
  view_.SetCaption(Caption::MoreInfo, collapse ? "&More" : "&Less");
  for (const BoxEntry& entry : kBoxes) {
    if (IsBasisBox(entry.box)) view_.SetTabStop(entry.box, !collapse);
  }
}

// The view reports twips and SetTopmost takes pixels, so the present place and size are converted
// and handed back. The check mark is turned over here, so a caller must not have turned it
// already.
void CalculatorPresenter::ToggleOnTop() {
  const int left = platform::ToPixelsX(screen_, view_.OuterLeftTwips());
  const int width = platform::ToPixelsX(screen_, view_.OuterWidthTwips());
  const int top = platform::ToPixelsY(screen_, view_.OuterTopTwips());
  const int height = platform::ToPixelsY(screen_, view_.OuterHeightTwips());
  const bool checked = !view_.OnTopChecked();
  view_.SetOnTopChecked(checked);
  view_.SetTopmost(checked, left, top, width, height);
}

bool CalculatorPresenter::CharacterTyped(Box box, int charCode) {
  using platform::kEnter;
  if (box == Box::InputA || box == Box::InputB) {
    // Cleared before Enter is looked at, so an Enter whose inputs do not parse leaves the grids
    // empty instead of showing an old result.
    ResetGrid();
    if (charCode != kEnter) return false;
    CalculationRequest();
    if (box == Box::InputB) view_.Focus(Box::InputA);
    view_.SelectAll(Box::InputA);
    return true;
  }
  // No clearing is needed here: a changed text in a basis box clears the results through
  // BasisBoxChanged.
  if (charCode != kEnter) return false;
  CalculationRequest();
  view_.Focus(Box::InputA);
  view_.SelectAll(Box::InputA);
  return true;
}

void CalculatorPresenter::KeyReleased(Box box, std::int16_t keyCode) {
  StepDuctSize(*this, keyCode, box);
}

void CalculatorPresenter::CalculationRequest() {
  const auto a = platform::Parse(view_.Text(Box::InputA));
  const auto b = platform::Parse(view_.Text(Box::InputB));
  const auto v = platform::Parse(view_.Text(NumberBox(settings_.CalcBasis)));
  // If one of the three is not a number, nothing happens at all, the reminder included.
  if (a && b && v) Calculate(*a, *b, *v);
}

void CalculatorPresenter::Calculate(double a, double b, std::optional<double> c) {
  const std::int16_t basis = settings_.CalcBasis;
  host_.CheckReminder();
  const bool sizing = basis >= 0 && basis <= 2;
  if (sizing && !c) return;
  // Only the analysis bases and an unknown basis can arrive here without c; they go on with 0.
  // Under basis 2, c is the loss target and the velocity cap comes from its own box, staying unset
  // if that holds no number.
  calc::DuctInputs in{a, b, c.value_or(0), std::nullopt};
  if (basis == 2) in.velocityCap = platform::Parse(view_.Text(Box::CappedVelocity));
  const auto result = calc::CalculateDuct(in, basis, settings_);
  PresentResult(result, view_.Grid(), view_.OtherShapes(), view_.Markers());
  // Takes the very result just presented, so that a logged row matches the grid.
  shown_.Take(result);
  if (result.basisUnavailable) {
    dialogs_.MessageBox("Error in Calculation.  Calculation basis not yet available.", "Ventaro",
                        platform::Buttons::Ok, platform::Icon::None);
  }
}

// Looks at the name alone; the file is not opened or checked for existence.
bool IsDroppedProject(const std::string& path) {
  return platform::EndsWithIgnoringCase(path, ".vpj");
}

void CalculatorPresenter::ProjectSolverCommand() {
  host_.HideCalculator();
  host_.OpenProjectSolver();
}

// Cancelling the dialog changes nothing. After a failure the log is kept and the command stays
// enabled, so the user can try another place.
void CalculatorPresenter::RecordLogCommand() {
  const auto choice = dialogs_.SaveFile(RecordLogDialog(settings_));
  if (!choice) return;
  const auto recorded = RecordLog(log_, settings_, choice->fullPath, services_.clock);
  if (!recorded) {
    dialogs_.MessageBox(
        platform::FailureText("The log could not be saved as " + recorded.error().file + ".",
                              recorded.error()),
        "Record Log", platform::Buttons::Ok, platform::Icon::Critical);
    return;
  }
  dialogs_.MessageBox("Ventaro Minor Calculation Log Saved.\nThe Log has been reset", "Record Log",
                      platform::Buttons::Ok, platform::Icon::Exclamation);
  // RecordLog has emptied the log, so the command is off until LogButtonClicked adds a record.
  view_.SetRecordLogEnabled(false);
}

void CalculatorPresenter::OpenLogCommand() {
  const auto choice = dialogs_.OpenFile(OpenLogDialog(settings_));
  if (!choice) return;
  const auto opened = OpenLog(settings_, choice->fullPath, services_.viewer);
  if (!opened) {
    dialogs_.MessageBox(platform::FailureText(opened.error()), "Open Log", platform::Buttons::Ok,
                        platform::Icon::Exclamation);
  }
}

void CalculatorPresenter::ExitCommand() {
  host_.Quit();
}

void CalculatorPresenter::OptionsCommand() {
  host_.ShowOptions();
}

void CalculatorPresenter::HelpCommand() {
  dialogs_.MessageBox(kHelpMessage, "Ventaro", platform::Buttons::Ok, platform::Icon::Information);
}

void CalculatorPresenter::ManualCommand() {
  const auto opened = OpenManual(services_.manualPlaces, services_.viewer);
  if (!opened) {
    dialogs_.MessageBox(platform::FailureText(opened.error()), lite::kManualTitle,
                        platform::Buttons::Ok, platform::Icon::Exclamation);
  }
}

void CalculatorPresenter::AboutCommand() {
  host_.ShowAbout();
}

}  // namespace ventaro::lite
