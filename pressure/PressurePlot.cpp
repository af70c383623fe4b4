#include "pressure/PressurePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/NumberText.h"
#include "project/NetworkDrawing.h"

namespace ventaro::pressure {

namespace {

// Labels on screen keep four pixels apart; rows are a line of the picture's font apart, and the
// element labels' rows go down from the picture's top edge towards the frame.
constexpr double kScreenLabelGap = 60;  // [twips]
constexpr double kScreenRow = 210;      // [twips]

// The picture keeps a twentieth of each side clear; the labels sit just off the grid lines.
const PlotLayout kScreenLayout{.frameNear = 0.05,
                               .frameFar = 0.95,
                               .frameSpan = 0.9,
                               .profileWidth = 2,
                               .dropLabelInside = 50,
                               .dropLabelAbove = 200,
                               .lengthLabelLeft = 50,
                               .elementLabelTop = 0,
                               .labelGap = kScreenLabelGap,
                               .rowStep = kScreenRow,
                               .elementRowsUp = false,
                               // Above the frame's left edge, clear of the picture's border; the
                               // lengths' title below the row their labels keep to.
                               .dropTitleLeft = kScreenLabelGap,
                               .dropTitleRow = 0,
                               .lengthTitleRow = 1,
                               .font = project::kPictureFont,
                               .textColour = project::kPictureText};

struct PlotLabel {
  double x = 0;  // [twips] its text position, the top-left corner
  double y = 0;
  std::string text;  // empty: no label
  bool shown = false;
};

struct Box {
  double left, top, right, bottom;
};

// The labels placed so far, found by the squares of a coarse grid they cover, so that a
// label is checked against its neighbours only, however long the path.
class LabelRoom {
 public:
  explicit LabelRoom(double gap) : gap_(gap) {}

  // Clear of every label placed, by gap across; boxes that only touch up and down are clear.
  bool Free(const Box& box) const {
    const Box wide{box.left - gap_, box.top, box.right + gap_, box.bottom};
    bool free = true;
    ForCells(wide, [&](std::int64_t cell) {
      const auto found = cells_.find(cell);
      if (found == cells_.end()) return;
      for (const Box& placed : found->second)
        if (wide.left < placed.right && placed.left < wide.right && wide.top < placed.bottom &&
            placed.top < wide.bottom)
          free = false;
    });
    return free;
  }

  void Take(const Box& box) {
    ForCells(box, [&](std::int64_t cell) { cells_[cell].push_back(box); });
  }

 private:
  static constexpr double kCell = 1440;  // [twips]

  template <typename F>
  static void ForCells(const Box& box, F each) {
    const auto first = [](double v) { return static_cast<std::int64_t>(std::floor(v / kCell)); };
    for (std::int64_t row = first(box.top); row <= first(box.bottom); ++row)
      for (std::int64_t column = first(box.left); column <= first(box.right); ++column)
        each(row * 1'000'003 + column);
  }

  double gap_;
  std::unordered_map<std::int64_t, std::vector<Box>> cells_;
};

constexpr int kLabelRows = 3;

// Puts label in the first of its rows where it has room: offset(row) moves it from where the
// plot puts it. A label with no room is not shown.
template <typename Offset>
void Place(PlotLabel& label, LabelRoom& room, const platform::Font& font, Offset offset) {
  if (label.text.empty()) return;
  const TextExtent extent = LabelExtent(label.text, font);
  for (int row = 0; row < kLabelRows; ++row) {
    const auto [dx, dy] = offset(row);
    const Box box{label.x + dx, label.y + dy, label.x + dx + extent.width,
                  label.y + dy + extent.height};
    // A label thrown far off the surface (lengths of opposite signs that nearly cancel give
    // such scales) could never be seen, and its grid squares could not be counted.
    constexpr double kFarOff = 1e12;  // [twips]
    const auto near = [](double v) { return std::abs(v) < kFarOff; };
    if (!near(box.left) || !near(box.top) || !near(box.right) || !near(box.bottom)) return;
    if (!room.Free(box)) continue;
    room.Take(box);
    label.x = box.left;
    label.y = box.top;
    label.shown = true;
    return;
  }
}

void PlaceLabels(std::vector<PlotLabel>& drops, std::vector<PlotLabel>& lengths,
                 std::vector<PlotLabel>& elements, PlotLabel& dropTitle, PlotLabel& lengthTitle,
                 const PlotLayout& layout) {
  LabelRoom room(layout.labelGap);
  double widestDrop = 0;
  for (const PlotLabel& label : drops)
    widestDrop = std::max(widestDrop, LabelExtent(label.text, layout.font).width);
  // The drops stand in columns far enough apart for the widest of them.
  const double column = widestDrop + layout.labelGap;
  const auto dropAt = [column](int row) { return std::pair{row * column, 0.0}; };
  const auto lengthAt = [&layout](int row) { return std::pair{0.0, row * layout.rowStep}; };
  const double up = layout.elementRowsUp ? -1 : 1;
  const auto elementAt = [&layout, up](int row) {
    return std::pair{0.0, up * row * layout.rowStep};
  };

  // The totals first: they are the figures the plot is read for.
  if (!drops.empty()) Place(drops.back(), room, layout.font, dropAt);
  if (!lengths.empty()) Place(lengths.back(), room, layout.font, lengthAt);
  // The drops' title next, which the labels above the frame make way for; the lengths' title
  // last, in the first row below the length labels that is clear.
  Place(dropTitle, room, layout.font, elementAt);
  for (std::size_t i = 0; i + 1 < drops.size(); ++i) Place(drops[i], room, layout.font, dropAt);
  for (std::size_t i = 0; i + 1 < lengths.size(); ++i)
    Place(lengths[i], room, layout.font, lengthAt);
  for (PlotLabel& label : elements) Place(label, room, layout.font, elementAt);
  Place(lengthTitle, room, layout.font, lengthAt);
}

}  // namespace

TextExtent LabelExtent(const std::string& text, const platform::Font& font) {
  // Arial's advance widths in thousandths of an em, from the space to the tilde, sixteen to a
  // row.
  // clang-format off
  static constexpr short kAdvance[95] = {
      278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // space to /
      556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0-9:;<=>?
      1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @A-O
      667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,   // P-Z[\]^_
      333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,   // `a-o
      556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};       // p-z{|}~
  // clang-format on
  const auto advance = [](unsigned char c) -> double {
    if (c >= 32 && c < 127) return kAdvance[c - 32];
    // The rest of a character of several bytes adds nothing to its first, which is taken as
    // a full em.
    return c >= 0x80 && c < 0xC0 ? 0 : 1000;
  };
  const double em = font.points * 20;  // [twips]
  // A pixel's rounding of each advance on screen, at most half of 15 twips.
  constexpr double kRounding = 8;  // [twips]
  TextExtent extent;
  for (const char c : text) {
    const double a = advance(static_cast<unsigned char>(c));
    if (a > 0) extent.width += a / 1000 * em + kRounding;
  }
  // Arial's line: ascent and descent 1.117 em, rounded up to whole pixels on screen.
  extent.height = 1.2 * em + 10;
  return extent;
}

platform::Result<PlotTotals> PlotScale(const ListedPath& path) {
  PlotTotals totals;
  for (int i = 1; i <= path.PathCount(); ++i) {
    const PathElement& element = path.PathElements[static_cast<std::size_t>(i)];
    totals.length += element.Length;
    totals.drop += element.PressureDrop;
  }
  // Either total at zero leaves an axis without a scale.
  if (totals.length == 0)
    return platform::Fail("No plot can be drawn: the listed path has no length.");
  if (totals.drop == 0)
    return platform::Fail("No plot can be drawn: the listed path has no pressure drop.");
  return totals;
}

void DrawPlot(const ListedPath& path, const PlotTotals& totals, platform::Canvas& surface,
              const PlotLayout& layout) {
  // The surface's size is read at every use, as the grid editor reads it.
  const auto W = [&surface] { return surface.WidthTwips(); };
  const auto H = [&surface] { return surface.HeightTwips(); };
  const auto element = [&path](int i) -> const PathElement& {
    return path.PathElements[static_cast<std::size_t>(i)];
  };
  const int count = path.PathCount();
  const double near = layout.frameNear;
  const double far = layout.frameFar;

  const double kx = totals.length / (layout.frameSpan * W());  // [mm/twip]
  const double ky = totals.drop / (layout.frameSpan * H());    // [Pa/twip]

  surface.SetPenWidth(1);
  surface.SetLineStyle(platform::LineStyle::Solid);
  surface.Rectangle(near * W(), near * H(), far * W(), far * H(), project::kBlack);

  surface.SetLineStyle(platform::LineStyle::Dashed);
  double x = near * W();
  double y = near * H();
  for (int i = 1; i <= count; ++i) {
    x += element(i).Length / kx;
    surface.Line(x, near * H(), x, far * H(), project::kBlack);
    y += element(i).PressureDrop / ky;
    surface.Line(near * W(), y, far * W(), y, project::kBlack);
  }

  surface.SetLineStyle(platform::LineStyle::Solid);
  surface.SetPenWidth(layout.profileWidth);
  x = near * W();
  y = near * H();
  for (int i = 1; i <= count; ++i) {
    const double endX = x + element(i).Length / kx;
    const double endY = y + element(i).PressureDrop / ky;
    surface.Line(x, y, endX, endY, project::DrawnColour(element(i).Colour));
    x = endX;
    y = endY;
  }

  // Every label is given its place first, then they are printed in order along each axis.
  std::vector<PlotLabel> drops(static_cast<std::size_t>(count));
  std::vector<PlotLabel> lengths(static_cast<std::size_t>(count));
  std::vector<PlotLabel> elements(static_cast<std::size_t>(count));

  y = near * H() - layout.dropLabelAbove;
  double runningDrop = 0;
  for (int i = 1; i <= count; ++i) {
    runningDrop += element(i).PressureDrop;
    y += element(i).PressureDrop / ky;
    drops[static_cast<std::size_t>(i - 1)] = {near * W() + layout.dropLabelInside, y,
                                              platform::Pattern(runningDrop, 0)};
  }

  x = near * W() - layout.lengthLabelLeft;
  double runningLength = 0;
  for (int i = 1; i <= count; ++i) {
    runningLength += element(i).Length;
    x += element(i).Length / kx;
    lengths[static_cast<std::size_t>(i - 1)] = {x, far * H() + layout.lengthLabelBelow,
                                                platform::Pattern(runningLength / 1000, 1)};
  }

  runningLength = 0;
  for (int i = 1; i <= count; ++i) {
    const double labelX = near * W() + (runningLength + element(i).Length / 2) / kx;
    runningLength += element(i).Length;
    // The path position names the element here, not the duct number; an element of no kind
    // has no label.
    const std::string letter = project::TypeLetter(element(i).Colour);
    if (letter.empty()) continue;
    elements[static_cast<std::size_t>(i - 1)] = {
        labelX, layout.elementLabelTop * H() - layout.elementLabelAbove,
        letter + std::to_string(element(i).Position)};
  }

  // The titles start in their own rows of the element and length labels.
  const double up = layout.elementRowsUp ? -1 : 1;
  PlotLabel dropTitle{layout.dropTitleLeft,
                      layout.elementLabelTop * H() - layout.elementLabelAbove +
                          up * layout.dropTitleRow * layout.rowStep,
                      kDropAxisTitle};
  const double lengthTitleWidth = LabelExtent(kLengthAxisTitle, layout.font).width;
  PlotLabel lengthTitle{
      std::round((near + far) / 2 * W() - lengthTitleWidth / 2),
      far * H() + layout.lengthLabelBelow + layout.lengthTitleRow * layout.rowStep,
      kLengthAxisTitle};

  PlaceLabels(drops, lengths, elements, dropTitle, lengthTitle, layout);

  std::vector<PlotLabel> titles{dropTitle, lengthTitle};
  for (const auto* labels : {&drops, &lengths, &elements, &titles}) {
    for (const PlotLabel& label : *labels) {
      if (!label.shown) continue;
      surface.SetTextPosition(label.x, label.y);
      surface.PrintText(label.text, layout.font, layout.textColour);
    }
  }
}

platform::Result<void> PlotPressure(PathState& path, platform::Canvas& picture,
                                    project::Project& project) {
  const auto totals = PlotScale(path);
  // The network, or the plot before, stays on screen.
  if (!totals) return totals.error();
  picture.Clear(project::kPictureBackground);
  DrawPlot(path, *totals, picture, kScreenLayout);
  path.Plotted = path;
  project.PlotShown = true;
  return {};
}

}  // namespace ventaro::pressure
