/*
 * Moves a duct's eight figures between its record and the text boxes, and decides which boxes may
 * be edited. Showing fills the boxes from the record; committing parses them all back and can then
 * copy one field to the ducts that follow. Boxes 1 to 7 go through a table of members, while the
 * coefficient in box 8 is handled apart because it is a float. Duct numbers count from 1 and are
 * checked before a record is touched.
 */
#include "project/ParameterBoxes.h"

#include <cmath>
#include <limits>

#include "shell/platform/NumberText.h"

namespace solver {
namespace {

// The field behind each box, in box order 1 to 7 (box 8, the coefficient, is single).
double DuctRecord::*const kFields[] = {&DuctRecord::Flow,         &DuctRecord::Width,
                                       &DuctRecord::Height,       &DuctRecord::Length,
                                       &DuctRecord::Velocity,     &DuctRecord::LossPerMetre,
                                       &DuctRecord::EquivDiameter};

bool Valid(const Project& project, int n) {
  return n >= 1 && n <= project.DuctCount;
}

}  // namespace

void ShowDuctParameters(Project& project, ParameterBoxes& boxes, std::int16_t n,
                        const HighlightDuct& highlight) {
  if (project.DuctCount == 0 || !Valid(project, n)) return;
  boxes.SetScrollMax(project.DuctCount);
  const DuctRecord& duct = project.Ducts[static_cast<size_t>(n)];
  for (int box = 1; box <= 7; ++box) boxes.SetText(box, numtext::Shortest(duct.*kFields[box - 1]));
  boxes.SetText(8, numtext::ShortestSingle(duct.Coefficient));

  if (project.ProjectSolved) {
    // Once solved, every box is locked but none is greyed, so results and inputs look alike.
    for (int box = 1; box <= 8; ++box) {
      boxes.SetReadOnly(box, true);
      boxes.SetGrey(box, false);
    }
  } else {
    const bool connection = IsConnection(duct);
    for (int box = 1; box <= 8; ++box) {
      // A connection's inputs are length, velocity and coefficient; a duct's are flow,
      // height, length, velocity and loss. Width and diameter are results.
      const bool editable = connection ? (box == 4 || box == 5 || box == 8)
                                       : (box == 1 || box == 3 || box == 4 || box == 5 || box == 6);
      boxes.SetReadOnly(box, !editable);
      boxes.SetGrey(box, !editable);
    }
  }
  // A hidden dialog fills its boxes without changing the highlight on the picture.
  if (boxes.IsVisible() && highlight) highlight(n);
}

// Copies field f of duct n to the ducts numbered after it, as far as each one's kind takes it as
// an input. From duct 3 of 6, f = 5 sets the velocity of 4, 5 and 6 whatever their kind, f = 1
// passes over connections, and f = 8 reaches connections only. For f = 2 or 7 nothing is copied.
void FollowOnParameter(Project& project, std::int16_t n, std::int16_t f) {
  if (!Valid(project, n)) return;
  const DuctRecord source = project.Ducts[static_cast<size_t>(n)];
  for (int j = n + 1; j <= project.DuctCount; ++j) {
    DuctRecord& duct = project.Ducts[static_cast<size_t>(j)];
    if (IsConnection(duct)) {
      if (f == 4) duct.Length = source.Length;
      if (f == 5) duct.Velocity = source.Velocity;
      if (f == 8) duct.Coefficient = source.Coefficient;
    } else if (f == 1 || f == 3 || f == 4 || f == 5 || f == 6) {
      duct.*kFields[f - 1] = source.*kFields[f - 1];
    }
  }
}

void StoreDuctParameters(Project& project, const ParameterBoxes& boxes, std::int16_t n) {
  if (project.DuctCount <= 0 || !Valid(project, n)) return;
  DuctRecord& duct = project.Ducts[static_cast<size_t>(n)];
  // A box that does not hold a number stops the storing there: the fields before it keep their
  // new values, it and the later ones their old values.
  for (int box = 1; box <= 7; ++box) {
    const auto value = numtext::Parse(boxes.Text(box));
    if (!value) return;
    duct.*kFields[box - 1] = *value;
  }
  const auto coefficient = numtext::Parse(boxes.Text(8));
  // Checked before the cast, since converting a double beyond the float range is undefined; the
  // old coefficient then stays.
  if (!coefficient || std::fabs(*coefficient) > std::numeric_limits<float>::max()) return;
  duct.Coefficient = static_cast<float>(*coefficient);
}

void ScrollChanged(Project& project, ParameterBoxes& boxes, int v, const HighlightDuct& highlight) {
  std::optional<platform::Colour> colour;
  std::string letter;
  if (Valid(project, v)) {
    const DuctRecord& duct = project.Ducts[static_cast<size_t>(v)];
    // Tested before the cast; a colour outside 24 bits leaves the optional empty and the label is
    // set without one.
    if (duct.Colour >= 0 && duct.Colour <= 16777215.0f) {
      colour = static_cast<platform::Colour>(duct.Colour);
    }
    letter = TypeLetter(duct);
  }
  // The label is set even when v names no duct, then with the bare number; the boxes stay as they
  // were, because ShowDuctParameters returns at once.
  boxes.SetDuctLabel(letter + std::to_string(v), colour);
  project.ChainOpen = false;
  ShowDuctParameters(project, boxes, static_cast<std::int16_t>(v), highlight);
}

void CommitBox(Project& project, ParameterBoxes& boxes, std::int16_t i) {
  if (project.ProjectSolved) return;
  const auto n = static_cast<std::int16_t>(boxes.ScrollValue());
  // Stores all eight boxes, not just box i, and must come before the follow-on, which copies from
  // the record and not from the text. If box 4 holds no number, the record keeps its old length
  // and that is what the later ducts receive.
  StoreDuctParameters(project, boxes, n);
  if (boxes.FollowOn()) FollowOnParameter(project, n, i);
}

}  // namespace solver
