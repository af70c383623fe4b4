// The grid editor: the 40 x 30 grid on the picture picGrid, drawing ducts with the mouse in
// chains, their end marks and labels, the highlight of one duct, the full redraw, and the
// toolbar controls that act on the drawing. Everything is in twips; the picture's width W and
// height H are read afresh at every use.
// Invariants: a chain is open only between clicks; every redraw closes it. Ducts are drawn in
// number order and labels after all lines.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "project/DuctParameters.h"
#include "project/ProjectModel.h"
#include "project/SolverView.h"
#include "shell/platform/Canvas.h"
#include "shell/platform/Dialogs.h"
#include "shell/platform/Screen.h"
#include "shell/platform/Sound.h"

namespace solver {

inline constexpr int GridColumns = 40;
inline constexpr int GridRows = 30;
inline constexpr platform::Colour kHighlightColour = 65280;
inline constexpr platform::Colour kBlack = 0;
inline constexpr platform::Colour kPictureBackground = 16777215;
inline constexpr double kEndMark = 50;  // half the side of a duct's end square [twips]
// The fan's mark: a diamond with a cross, in a colour no duct kind is drawn in.
inline constexpr platform::Colour kFanColour = 16711935;  // magenta
inline constexpr double kFanMark = 130;                   // half the diamond's diagonal [twips]
inline constexpr const char* kFanLabel = "Fan";
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;
// The picture's own font and text colour, in which the labels are printed.
inline const platform::Font kPictureFont{"Arial", 8.25, false};
inline constexpr platform::Colour kPictureText = kBlack;

// A record's Colour as a colour to draw in. A file may hold any single there, so a value that
// is no 24-bit colour is rounded and held to the 24-bit range instead of being cast blindly.
platform::Colour DrawnColour(float colour);

// A duct as the network shows it, on screen and on paper: the black squares at its ends, then
// its line in the record's colour, at the surface's current pen. The ends are in twips.
void DrawNetworkDuct(platform::Canvas& surface, double x1, double y1, double x2, double y2,
                     float colour);
// Duct number's label ("R1", "C2") at the middle of its line, each coordinate rounded to a
// whole twip, halves to even.
void PrintDuctLabel(platform::Canvas& surface, const DuctRecord& duct, int number,
                    const platform::Font& font, platform::Colour colour);

// A grid point as the editor marks the fan on it: column 0 to 40, row 0 to 30.
struct FanPoint {
  int column = 0;
  int row = 0;
};

class GridEditor {
 public:
  GridEditor(Project& project, platform::Canvas& picture, SolverView& view,
             const platform::Screen& screen, platform::Sound& sound, platform::Dialogs& dialogs,
             DuctParameters& parameters);
  // The Duct Parameters dialog highlights through this editor, which it refers to.
  GridEditor(const GridEditor&) = delete;
  GridEditor& operator=(const GridEditor&) = delete;

  // Sizes the window and the picture to the screen and draws the grid lines; closes the chain.
  // Does not clear the picture.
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
  // Where the fan stands, asked at every redraw, so that a fan that follows record 1 moves with
  // it; nullopt draws no mark. Empty: no mark.
  void SetFanPoint(std::function<std::optional<FanPoint>()> fan);
  void RemoveLastDuct();

  // picGrid_MouseDown: button 1 left, 2 right, 4 middle; x and y in twips.
  void MouseDown(int button, double x, double y);
  void DuctKindClicked(int index);  // optDuct_Click
  void LessDuctClicked();           // cmdLessDuct_Click
  void LabelsClicked();             // chkLabels_Click, after the toggle changed
  void ParamClicked();              // chkParam_Click, after the toggle changed

  // Moves the green highlight to duct n, for a solve that walks every duct of a large project:
  // the picture is left as HighlightDuct leaves it, but the chain stays as it is and nothing
  // else changes. n outside 1 to DuctCount does nothing.
  void MarkDuct(std::int16_t n);

 private:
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
  void DrawEndMark(double x, double y);
  void DrawFanMark();
  // Duct n's end points on the picture, in twips.
  struct Ends {
    std::int16_t x1, y1, x2, y2;  // held in 16 bits, as picture coordinates are
  };
  Ends EndsOf(std::int16_t n) const;
  // End marks and line of duct n at the current pen width, in its own colour.
  void DrawDuct(std::int16_t n);
  bool IsDuct(std::int16_t n) const { return n >= 1 && n <= project_.DuctCount(); }

  Project& project_;
  platform::Canvas& picture_;
  SolverView& view_;
  const platform::Screen& screen_;
  platform::Sound& sound_;
  platform::Dialogs& dialogs_;
  DuctParameters& parameters_;
  std::function<std::optional<FanPoint>()> fan_;
  double lastX_ = 0;  // the chain's last point, rounded to whole twips
  double lastY_ = 0;
  std::int16_t marked_ = 0;  // the duct shown green on the picture, 0 for none
  // The picture kept the network as RedrawGrid drew it and nothing but highlights came since.
  bool networkKept_ = false;
};

}  // namespace solver
