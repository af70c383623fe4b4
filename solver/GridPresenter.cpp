#include "solver/GridPresenter.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "project/ProjectChange.h"
#include "project/ProjectEdits.h"

namespace ventaro::solver {

namespace {

// The screen-derived positions are 16-bit, as the stored picture coordinates are: a picture
// past 32,767 twips would not fit them, so a value is rounded half to even and held in range.
double Round16(double value) {
  return std::clamp(std::nearbyint(value), -32768.0, 32767.0);
}

// Where nothing places a fan: no mark.
const FanPlace& NullFan() {
  static const struct None final : FanPlace {
    std::optional<project::FanPoint> FanMark() const override { return std::nullopt; }
  } none;
  return none;
}

}  // namespace

GridPresenter::GridPresenter(project::Project& project, platform::Canvas& picture,
                             ProjectSolverView& view, const platform::Screen& screen,
                             platform::Sound& sound, DuctParametersPresenter& parameters)
    : project_(project),
      picture_(picture),
      view_(view),
      screen_(screen),
      sound_(sound),
      parameters_(parameters),
      fan_(&NullFan()) {
  parameters_.SetGrid(*this);
}

GridPresenter::~GridPresenter() {
  parameters_.SetGrid(NullDuctHighlight());
}

void GridPresenter::HighlightShownDuct(std::int16_t n) {
  if (solving_) {
    MarkDuct(n);
    return;
  }
  // A selection moves with the dialog: the duct shown green is the one Delete takes.
  const bool selecting = selected_ != 0;
  HighlightDuct(n);
  if (selecting && marked_ == n) selected_ = n;
}

void GridPresenter::Select(std::int16_t n) {
  if (!IsDuct(n)) return;
  HighlightDuct(n);
  selected_ = n;
}

void GridPresenter::SizeToScreen() {
  const double screenWidth = screen_.WidthTwips();
  const double screenHeight = screen_.HeightTwips();
  view_.PlaceWindow(0, 0, screenWidth, screenHeight);
  view_.SetCloseLeft(screenWidth - view_.CloseWidthTwips() - 100);
  view_.SetPictureSize(screenWidth - 200, screenHeight - 1050);
}

void GridPresenter::InitialiseGrid() {
  SizeToScreen();
  project::DrawGridLines(picture_, view_.FaceColour());
  project_.ChainOpen = false;
  selected_ = 0;
}

float GridPresenter::SnapToGrid(float& v, std::int16_t axis) const {
  float cell = 0;
  if (axis == 1)
    cell = static_cast<float>(picture_.WidthTwips()) / project::GridColumns;
  else if (axis == 2)
    cell = static_cast<float>(picture_.HeightTwips()) / project::GridRows;
  else
    return v;
  const auto wholeCell = static_cast<long long>(std::nearbyint(cell));
  // A picture narrower than a grid of whole twips has no lines to snap to.
  if (wholeCell == 0) return v;
  const long long r = static_cast<long long>(std::nearbyint(v)) % wholeCell;
  const auto rest = static_cast<float>(r);
  if (cell / 2 > rest)
    v = v - rest;
  else
    v = v + (cell - rest);
  return v;
}

GridPresenter::Ends GridPresenter::EndsOf(std::int16_t n) const {
  const project::DuctRecord& duct = project_.Ducts[static_cast<std::size_t>(n)];
  const double w = picture_.WidthTwips();
  const double h = picture_.HeightTwips();
  return {project::PictureCoordinate(duct.StartX, w), project::PictureCoordinate(duct.StartY, h),
          project::PictureCoordinate(duct.EndX, w), project::PictureCoordinate(duct.EndY, h)};
}

void GridPresenter::DrawDuct(std::int16_t n) {
  const Ends e = EndsOf(n);
  project::DrawNetworkDuct(picture_, e.x1, e.y1, e.x2, e.y2,
                           project_.Ducts[static_cast<std::size_t>(n)].Colour);
}

void GridPresenter::RedrawGrid() {
  if (project_.PlotShown) parameters_.PlotShown(false);
  project_.PlotShown = false;
  picture_.Clear(project::kPictureBackground);
  InitialiseGrid();
  marked_ = 0;
  selected_ = 0;
  picture_.SetPenWidth(2);
  for (int i = 1; i <= project_.DuctCount(); ++i) DrawDuct(static_cast<std::int16_t>(i));
  DrawFanMark();
  if (view_.LabelsChecked())
    for (int i = 1; i <= project_.DuctCount(); ++i) DrawDuctLabel(static_cast<std::int16_t>(i));
  picture_.Keep();
  networkKept_ = true;
}

void GridPresenter::DrawDuctLabel(std::int16_t n) {
  if (!view_.LabelsChecked() || !IsDuct(n)) return;
  project::PrintDuctLabel(picture_, project_.Ducts[static_cast<std::size_t>(n)], n,
                          project::kPictureFont, project::kPictureText);
}

bool GridPresenter::TakeBackHighlight() {
  if (!networkKept_ || project_.PlotShown || !picture_.RestoreKept()) return false;
  marked_ = 0;
  return true;
}

void GridPresenter::DrawHighlight(std::int16_t n) {
  const Ends e = EndsOf(n);
  picture_.SetPenWidth(4);
  picture_.Line(e.x1, e.y1, e.x2, e.y2, project::kHighlightColour);
  DrawDuctLabel(n);
  picture_.SetPenWidth(2);
  marked_ = n;
}

void GridPresenter::DrawFanMark() {
  if (const auto fan = fan_->FanMark()) project::DrawFanMark(picture_, *fan);
}

void GridPresenter::PrepareHighlight() {
  // A redraw would give the same picture but for the old highlight's pixels, so when the
  // network drawn last is still on the picture only those are put back. What the redraw does
  // besides drawing is done all the same; sizing the window first, as a picture it resizes has
  // lost what it kept.
  bool moved = false;
  if (networkKept_ && !project_.PlotShown) {
    SizeToScreen();
    moved = TakeBackHighlight();
  }
  if (moved)
    project_.ChainOpen = false;
  else
    RedrawGrid();
}

void GridPresenter::HighlightDuct(std::int16_t n) {
  if (!IsDuct(n)) return;
  PrepareHighlight();
  DrawHighlight(n);
  if (selected_ != n) selected_ = 0;
}

void GridPresenter::HighlightDucts(const std::vector<std::int16_t>& ducts) {
  PrepareHighlight();
  selected_ = 0;
  picture_.SetPenWidth(4);
  for (const std::int16_t n : ducts) {
    if (!IsDuct(n)) continue;
    const Ends e = EndsOf(n);
    picture_.Line(e.x1, e.y1, e.x2, e.y2, project::kHighlightColour);
    marked_ = n;
  }
  // The labels after every line, so that no green line of the run covers one of them.
  for (const std::int16_t n : ducts) DrawDuctLabel(n);
  picture_.SetPenWidth(2);
}

void GridPresenter::MarkDuct(std::int16_t n) {
  if (!IsDuct(n)) return;
  if (!TakeBackHighlight()) {
    const bool chainOpen = project_.ChainOpen;
    RedrawGrid();
    project_.ChainOpen = chainOpen;
  }
  selected_ = 0;
  DrawHighlight(n);
}

void GridPresenter::RemoveLastDuct() {
  if (project_.DuctCount() < 2) return;
  auto change = project_.Begin(project::RemoveDuctName(project_));
  if (!project_.RemoveLastDuct()) return;
  parameters_.DuctRemoved();
  RedrawGrid();
  recorder_->Record(change.Commit());
}

void GridPresenter::MouseDown(int button, double x, double y) {
  if (project_.ProjectSolved) {
    sound_.Beep();
    return;
  }
  if (button == kRightButton) {
    project_.ChainOpen = false;
    return;
  }
  // A full project takes no further duct: the click draws nothing, so the picture never
  // shows a duct the model does not hold.
  if (project_.ChainOpen && project_.DuctCount() >= project::kMaxDucts) {
    sound_.Beep();
    return;
  }
  // A lone end mark or a new duct is on the picture now, and not in what it kept.
  networkKept_ = false;
  picture_.SetPenWidth(2);
  auto snappedX = static_cast<float>(x);
  auto snappedY = static_cast<float>(y);
  SnapToGrid(snappedX, 1);
  SnapToGrid(snappedY, 2);
  project::DrawEndMark(picture_, snappedX, snappedY);
  if (!project_.ChainOpen) {
    project_.ChainOpen = true;
    lastX_ = Round16(snappedX);
    lastY_ = Round16(snappedY);
    return;
  }
  picture_.Line(lastX_, lastY_, snappedX, snappedY, project::DrawnColour(project_.DrawColour));
  const double w = picture_.WidthTwips();
  const double h = picture_.HeightTwips();
  auto change = project_.Begin(project::DrawDuctName(project_, project_.DrawColour));
  // A project already at its most ducts takes none, and the change then makes no step.
  (void)project_.AppendDuct(project_.DrawColour, lastX_ / w, lastY_ / h, snappedX / w,
                            snappedY / h);
  lastX_ = Round16(snappedX);
  lastY_ = Round16(snappedY);
  parameters_.DuctAdded();
  // The first duct drawn gives the fan its place, unless one was picked.
  if (project_.DuctCount() == 1) DrawFanMark();
  DrawDuctLabel(project_.DuctCount());
  recorder_->Record(change.Commit());
}

platform::Result<void> GridPresenter::DuctKindClicked(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kDuctKindColours)))
    return platform::Fail("Unknown Duct Type");
  project_.DrawColour = kDuctKindColours[index];
  return {};
}

int DuctKindIndex(float colour) {
  for (int i = 0; i < static_cast<int>(std::size(kDuctKindColours)); ++i)
    if (kDuctKindColours[i] == colour) return i;
  return 0;
}

void GridPresenter::LessDuctClicked() {
  if (project_.ProjectSolved) {
    sound_.Beep();
    return;
  }
  RemoveLastDuct();
}

void GridPresenter::LabelsClicked() {
  RedrawGrid();
}

void GridPresenter::ParamClicked() {
  if (view_.ParamChecked()) {
    parameters_.Show();
    parameters_.SetScroll(1);
    if (project_.DuctCount() > 0) HighlightDuct(1);
  } else {
    RedrawGrid();
    parameters_.Hide();
  }
}

}  // namespace ventaro::solver
