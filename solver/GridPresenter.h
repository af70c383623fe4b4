// The grid editor: the 40 x 30 grid on the picture picGrid, drawing ducts with the mouse in
// chains, the highlight of one duct, the full redraw, and the toolbar controls that act on the
// drawing; how each piece looks is NetworkDrawing's, shared with the printed page. Everything is in
// twips; the picture's width W and height H are read afresh at every use. Invariants: a chain is
// open only between clicks; every redraw closes it. Ducts are drawn in number order and labels
// after all lines.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Result.h"
#include "platform/Screen.h"
#include "platform/Sound.h"
#include "project/NetworkDrawing.h"
#include "project/ProjectModel.h"
#include "solver/DuctParametersPresenter.h"
#include "solver/EditHistory.h"
#include "solver/ProjectSolverView.h"

namespace ventaro::solver {

inline constexpr int kLeftButton = 1;

// The kinds of optDuct(0) to optDuct(2), in index order.
inline constexpr float kDuctKindColours[] = {project::RigidColour, project::FlexibleColour,
                                             project::ConnectionColour};
// The optDuct index of a kind; 0 (rigid) for a colour of no kind.
int DuctKindIndex(float colour);
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

// Where the fan stands, asked at every redraw, so that a fan that follows record 1 moves with
// it; nullopt draws no mark.
class FanPlace {
 public:
  virtual ~FanPlace() = default;
  virtual std::optional<project::FanPoint> FanMark() const = 0;
};

// The editor is the Duct Parameters dialog's grid for its lifetime: the duct the dialog shows is
// highlighted, or, while a solve runs, marked.
class GridPresenter : private DuctHighlight {
 public:
  GridPresenter(project::Project& project, platform::Canvas& picture, ProjectSolverView& view,
                const platform::Screen& screen, platform::Sound& sound,
                DuctParametersPresenter& parameters);
  ~GridPresenter() override;
  // The Duct Parameters dialog highlights through this editor, which it refers to.
  GridPresenter(const GridPresenter&) = delete;
  GridPresenter& operator=(const GridPresenter&) = delete;

  // Sizes the window and the picture to the screen and draws the grid lines; closes the chain
  // and drops the selection. Does not clear the picture.
  void InitialiseGrid();
  // Moves v to the nearest grid line of the axis (1 x, 2 y) and returns it; another axis
  // leaves v alone and returns it unchanged.
  float SnapToGrid(float& v, std::int16_t axis) const;
  void RedrawGrid();
  void DrawDuctLabel(std::int16_t n);
  void HighlightDuct(std::int16_t n);
  // The green highlight on several ducts at once, as a run from the fan is shown: the picture
  // HighlightDuct leaves, with every listed duct in green and their labels over all of them.
  // Numbers outside 1 to DuctCount are passed over.
  void HighlightDucts(const std::vector<std::int16_t>& ducts);
  // Where the fan's mark goes from now on; until set, the picture has none. fan outlives the
  // editor.
  void SetFanPlace(const FanPlace& fan) { fan_ = &fan; }
  // Where a drawn or removed duct goes as an edit; until set, nowhere. recorder outlives the
  // editor.
  void SetEditRecorder(EditRecorder& recorder) { recorder_ = &recorder; }
  void RemoveLastDuct();
  // The duct the pointer tool picked: highlighted as HighlightDuct does, and kept as the selected
  // one while it is the duct shown green (it follows the Duct Parameters dialog to another duct).
  // Every full redraw, and any other highlight, leaves nothing selected. n outside 1 to DuctCount
  // selects nothing.
  void Select(std::int16_t n);
  std::int16_t Selected() const { return selected_; }

  // picGrid_MouseDown: button 1 left, 2 right, 4 middle; x and y in twips.
  void MouseDown(int button, double x, double y);
  // optDuct_Click: the kind drawn next; an index of no kind changes nothing and is the failure
  // "Unknown Duct Type".
  platform::Result<void> DuctKindClicked(int index);
  void LessDuctClicked();  // cmdLessDuct_Click
  void LabelsClicked();    // chkLabels_Click, after the toggle changed
  void ParamClicked();     // chkParam_Click, after the toggle changed

  // Moves the green highlight to duct n, for a solve that walks every duct of a large project:
  // the picture is left as HighlightDuct leaves it, but the chain stays as it is and nothing
  // else changes. n outside 1 to DuctCount does nothing.
  void MarkDuct(std::int16_t n);
  // While a solve runs the dialog follows the ducts it passes, and the grid with it: each duct
  // the dialog shows is marked (MarkDuct) rather than highlighted, so no duct costs a full
  // redraw or ends the chain. Off again, the dialog's duct is highlighted as ever.
  void FollowSolve(bool solving) { solving_ = solving; }

 private:
  // DuctHighlight: the duct the shown dialog moved to.
  void HighlightShownDuct(std::int16_t n) override;
  // The window and the picture sized to the screen, as every redraw has them.
  void SizeToScreen();
  // Puts back the network where the last highlight was drawn, when the picture still shows the
  // network as RedrawGrid left it but for highlights; false, changing nothing, when it shows
  // anything else (the plot, a duct drawn since) or has lost what it kept.
  bool TakeBackHighlight();
  // Duct n thick and green with its label over it, the pen back at 2.
  void DrawHighlight(std::int16_t n);
  // Puts the network back as RedrawGrid left it, from what the picture kept when it can.
  void PrepareHighlight();
  void DrawFanMark();
  // Duct n's end points on the picture, in twips.
  struct Ends {
    std::int16_t x1, y1, x2, y2;  // held in 16 bits, as picture coordinates are
  };
  Ends EndsOf(std::int16_t n) const;
  // End marks and line of duct n at the current pen width, in its own colour.
  void DrawDuct(std::int16_t n);
  bool IsDuct(std::int16_t n) const { return n >= 1 && n <= project_.DuctCount(); }

  project::Project& project_;
  platform::Canvas& picture_;
  ProjectSolverView& view_;
  const platform::Screen& screen_;
  platform::Sound& sound_;
  DuctParametersPresenter& parameters_;
  const FanPlace* fan_;
  EditRecorder* recorder_ = &NullEditRecorder();
  double lastX_ = 0;  // the chain's last point, rounded to whole twips
  double lastY_ = 0;
  std::int16_t marked_ = 0;    // the duct shown green on the picture, 0 for none
  std::int16_t selected_ = 0;  // the duct selected, always the one shown green; 0 for none
  // The picture kept the network as RedrawGrid drew it and nothing but highlights came since.
  bool networkKept_ = false;
  bool solving_ = false;
};

}  // namespace ventaro::solver
