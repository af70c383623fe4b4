#include "solver/SolverIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace ventaro::solver {
namespace {

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kRule(150, 170, 200);
// The duct kinds in the colours the grid draws them in.
const QColor kRigid(255, 0, 0);
const QColor kFlexible(0, 0, 255);
const QColor kConnection(255, 255, 0);

// A transparent pixmap with a painter ready for smooth drawing in a 24 x 24 frame.
class Canvas {
 public:
  Canvas() : pixmap_(kIconSize, kIconSize) {
    pixmap_.fill(Qt::transparent);
    painter_.begin(&pixmap_);
    painter_.setRenderHint(QPainter::Antialiasing);
  }
  QPainter& operator*() { return painter_; }
  QPainter* operator->() { return &painter_; }
  QPixmap Done() {
    painter_.end();
    return pixmap_;
  }

 private:
  QPixmap pixmap_;
  QPainter painter_;
};

// A hooked arrow: a half turn over the top whose head points down and back at the left, or
// mirrored to point on at the right.
QPixmap HookedArrow(bool back) {
  Canvas c;
  if (!back) {
    c->translate(kIconSize, 0);
    c->scale(-1, 1);
  }
  QPainterPath hook;
  hook.moveTo(19, 19);
  hook.cubicTo(19, 5, 8, 5, 7, 12);
  c->setPen(QPen(QColor(30, 90, 170), 2.5, Qt::SolidLine, Qt::RoundCap));
  c->setBrush(Qt::NoBrush);
  c->drawPath(hook);
  c->setPen(Qt::NoPen);
  c->setBrush(QColor(30, 90, 170));
  c->drawPolygon(QPolygonF({QPointF(2, 10), QPointF(12, 11), QPointF(6, 18)}));
  return c.Done();
}

// The square end marks the grid puts at both ends of a duct.
void EndMarks(QPainter& p, QPointF a, QPointF b) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(Qt::NoBrush);
  for (QPointF end : {a, b}) p.drawRect(QRectF(end.x() - 2.5, end.y() - 2.5, 5, 5));
}

}  // namespace

QPixmap ClearModelIcon() {
  Canvas c;
  c->setPen(QPen(kInk, 1));
  c->setBrush(kPaper);
  c->drawRect(QRectF(4.5, 2.5, 15, 19));
  c->setPen(QPen(kRule, 1));
  for (double x : {9.5, 14.5}) c->drawLine(QPointF(x, 3), QPointF(x, 21));
  for (double y : {7.5, 12.5, 17.5}) c->drawLine(QPointF(5, y), QPointF(19, y));
  return c.Done();
}

QPixmap OpenProjectIcon() {
  Canvas c;
  c->setPen(QPen(QColor(120, 90, 20), 1));
  c->setBrush(QColor(230, 190, 80));
  c->drawPolygon(QPolygonF({QPointF(2.5, 6.5), QPointF(9, 6.5), QPointF(11, 8.5),
                            QPointF(20.5, 8.5), QPointF(20.5, 19.5), QPointF(2.5, 19.5)}));
  c->setBrush(QColor(250, 215, 110));
  c->drawPolygon(
      QPolygonF({QPointF(2.5, 19.5), QPointF(6, 11.5), QPointF(22.5, 11.5), QPointF(19.5, 19.5)}));
  return c.Done();
}

QPixmap SaveProjectIcon() {
  Canvas c;
  c->setPen(QPen(kInk, 1));
  c->setBrush(QColor(60, 90, 160));
  c->drawRect(QRectF(3.5, 3.5, 17, 17));
  c->setBrush(QColor(220, 220, 220));
  c->drawRect(QRectF(7.5, 3.5, 9, 6));  // the shutter
  c->setBrush(Qt::NoBrush);
  c->fillRect(QRectF(13, 4.5, 2, 4), kInk);
  c->setBrush(kPaper);
  c->drawRect(QRectF(6.5, 12.5, 11, 8));  // the label
  return c.Done();
}

QPixmap PrintIcon() {
  Canvas c;
  c->setPen(QPen(kInk, 1));
  c->setBrush(kPaper);
  c->drawRect(QRectF(7.5, 2.5, 9, 7));  // the sheet going in
  c->setBrush(QColor(170, 170, 175));
  c->drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 1.5, 1.5);
  c->setBrush(kPaper);
  c->drawRect(QRectF(6.5, 14.5, 11, 7));  // the printed sheet
  c->setPen(QPen(kRule, 1));
  for (double y : {17.5, 19.5}) c->drawLine(QPointF(8.5, y), QPointF(15.5, y));
  c->fillRect(QRectF(17.5, 10.5, 2, 2), QColor(0, 170, 0));
  return c.Done();
}

QPixmap OptionsIcon() {
  Canvas c;
  const double knobs[] = {8, 15, 11};
  for (int i = 0; i < 3; ++i) {
    const double y = 5.5 + 6.5 * i;
    c->setPen(QPen(kInk, 1.5));
    c->drawLine(QPointF(3, y), QPointF(21, y));
    c->setPen(QPen(kInk, 1));
    c->setBrush(QColor(110, 150, 220));
    c->drawRect(QRectF(knobs[i] - 2.5, y - 3.5, 5, 7));
  }
  return c.Done();
}

QPixmap RigidDuctIcon() {
  Canvas c;
  const QPointF a(4, 20), b(20, 4);
  c->setPen(QPen(kRigid, 3.5, Qt::SolidLine, Qt::FlatCap));
  c->drawLine(a, b);
  EndMarks(*c, a, b);
  return c.Done();
}

QPixmap FlexibleDuctIcon() {
  Canvas c;
  const QPointF a(3, 12), b(21, 12);
  QPainterPath wave(a);
  for (int i = 0; i < 3; ++i) {
    const double x = 3 + 6 * i;
    wave.cubicTo(QPointF(x + 2, 5), QPointF(x + 4, 19), QPointF(x + 6, 12));
  }
  c->setPen(QPen(kFlexible, 2.5, Qt::SolidLine, Qt::RoundCap));
  c->setBrush(Qt::NoBrush);
  c->drawPath(wave);
  EndMarks(*c, a, b);
  return c.Done();
}

QPixmap ConnectionIcon() {
  Canvas c;
  // A tee: the run across the top and the branch down the middle.
  QPainterPath tee;
  tee.moveTo(3, 6);
  tee.lineTo(21, 6);
  tee.moveTo(12, 6);
  tee.lineTo(12, 21);
  // Drawn twice, wide and dark then narrower in yellow, so it shows on a light button face.
  c->setBrush(Qt::NoBrush);
  c->setPen(QPen(kInk, 6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  c->drawPath(tee);
  c->setPen(QPen(kConnection, 3.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  c->drawPath(tee);
  return c.Done();
}

QPixmap RemoveLastDuctIcon() {
  Canvas c;
  const QPointF a(3, 15), b(16, 15);
  c->setPen(QPen(kInk, 3, Qt::SolidLine, Qt::FlatCap));
  c->drawLine(a, b);
  EndMarks(*c, a, b);
  c->setPen(QPen(kRigid, 2.5, Qt::SolidLine, Qt::RoundCap));
  c->drawLine(QPointF(14, 3), QPointF(21, 10));
  c->drawLine(QPointF(21, 3), QPointF(14, 10));
  return c.Done();
}

QPixmap DuctLabelsIcon() {
  Canvas c;
  c->setPen(QPen(kInk, 1));
  c->setBrush(QColor(255, 245, 200));
  c->drawPolygon(QPolygonF({QPointF(1.5, 12), QPointF(6.5, 6.5), QPointF(22.5, 6.5),
                            QPointF(22.5, 17.5), QPointF(6.5, 17.5)}));
  c->drawEllipse(QPointF(6, 12), 1.3, 1.3);
  QFont font;
  font.setFamilies({"Liberation Sans", "Arial", "DejaVu Sans", "Sans Serif"});
  font.setPixelSize(9);
  font.setBold(true);
  c->setFont(font);
  c->setPen(kRigid);
  c->drawText(QRectF(8, 6.5, 14, 11), Qt::AlignCenter, "R1");
  return c.Done();
}

QPixmap DuctParametersIcon() {
  Canvas c;
  c->setPen(QPen(kInk, 1));
  c->setBrush(QColor(235, 235, 235));
  c->drawRect(QRectF(2.5, 3.5, 19, 17));
  for (int row = 0; row < 4; ++row) {
    const double y = 5.5 + 3.75 * row;
    c->fillRect(QRectF(4.5, y + 0.5, 7, 1.5), QColor(90, 90, 90));  // a caption
    c->setPen(QPen(kInk, 0.8));
    c->setBrush(kPaper);
    c->drawRect(QRectF(13.5, y - 0.5, 6.5, 3));  // its box
  }
  return c.Done();
}

QPixmap SolveIcon() {
  Canvas c;
  c->setPen(QPen(QColor(150, 100, 0), 1, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
  c->setBrush(QColor(255, 200, 0));
  c->drawPolygon(
      QPolygonF({QPointF(14, 1.5), QPointF(5, 13.5), QPointF(11, 13.5), QPointF(8.5, 22.5),
                 QPointF(19, 9.5), QPointF(13, 9.5), QPointF(16, 1.5)}));
  return c.Done();
}

QPixmap PressureDropsIcon() {
  Canvas c;
  c->setPen(QPen(kInk, 1));
  c->drawLine(QPointF(3.5, 2), QPointF(3.5, 20.5));  // the pressure axis
  c->drawLine(QPointF(3, 20.5), QPointF(22, 20.5));  // the path along the ducts
  c->setPen(QPen(QColor(0, 140, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  c->setBrush(Qt::NoBrush);
  c->drawPolyline(QPolygonF({QPointF(5, 4), QPointF(9, 6), QPointF(10, 10), QPointF(15, 12),
                             QPointF(16, 15), QPointF(21, 17)}));
  return c.Done();
}

QPixmap ShowNetworkIcon() {
  Canvas c;
  const QPointF fan(4.5, 19.5), tee(12.5, 19.5), up(12.5, 5.5), end(20.5, 19.5);
  c->setPen(QPen(kRigid, 2));
  c->drawLine(fan, tee);
  c->drawLine(tee, up);
  c->setPen(QPen(kFlexible, 2));
  c->drawLine(tee, end);
  EndMarks(*c, fan, tee);
  EndMarks(*c, up, end);
  return c.Done();
}

namespace {

const QColor kFan(255, 0, 255);  // the colour the grid marks the fan in
const QColor kHighlight(0, 200, 0);

}  // namespace

QPixmap PlaceFanIcon() {
  Canvas c;
  const QPointF fan(8.5, 15.5), end(21.5, 15.5);
  c->setPen(QPen(kRigid, 2));
  c->drawLine(fan, end);
  EndMarks(*c, fan, end);
  c->setPen(QPen(kFan, 1.6));
  c->setBrush(Qt::NoBrush);
  c->drawPolygon(QPolygonF({QPointF(fan.x() - 6, fan.y()), QPointF(fan.x(), fan.y() - 6),
                            QPointF(fan.x() + 6, fan.y()), QPointF(fan.x(), fan.y() + 6)}));
  c->drawLine(QPointF(fan.x() - 3, fan.y() - 3), QPointF(fan.x() + 3, fan.y() + 3));
  c->drawLine(QPointF(fan.x() - 3, fan.y() + 3), QPointF(fan.x() + 3, fan.y() - 3));
  c->drawLine(QPointF(14, 3), QPointF(10, 7));  // the pointer that places it
  c->drawLine(QPointF(10, 7), QPointF(10, 4));
  c->drawLine(QPointF(10, 7), QPointF(13, 7));
  return c.Done();
}

QPixmap SumFlowsIcon() {
  Canvas c;
  // Two branches joining a trunk that runs down to the fan.
  c->setPen(QPen(kRigid, 2));
  c->drawLine(QPointF(15, 5), QPointF(15, 21));
  c->drawLine(QPointF(15, 11), QPointF(21.5, 11));
  c->drawLine(QPointF(15, 5), QPointF(21.5, 5));
  c->setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  c->setBrush(Qt::NoBrush);
  c->drawPolyline(QPolygonF(
      {QPointF(11, 5), QPointF(3, 5), QPointF(7.5, 12), QPointF(3, 19), QPointF(11, 19)}));
  return c.Done();
}

QPixmap SystemAnalysisIcon() {
  Canvas c;
  // A run from the fan in green through a small tree.
  const QPointF fan(3.5, 20.5), tee(3.5, 11.5), top(3.5, 3.5), right(12.5, 11.5);
  c->setPen(QPen(kRigid, 2));
  c->drawLine(tee, top);
  c->setPen(QPen(kHighlight, 3));
  c->drawLine(fan, tee);
  c->drawLine(tee, right);
  EndMarks(*c, fan, right);
  // The table of runs beside it.
  c->setPen(QPen(kInk, 1));
  c->setBrush(kPaper);
  c->drawRect(QRectF(14.5, 2.5, 8, 12));
  c->setPen(QPen(kRule, 1));
  for (double y : {5.5, 8.5, 11.5}) c->drawLine(QPointF(15, y), QPointF(22, y));
  c->drawLine(QPointF(18.5, 3), QPointF(18.5, 14));
  return c.Done();
}

QPixmap EditAgainIcon() {
  Canvas c;
  c->setPen(QPen(kInk, 1));
  c->setBrush(kPaper);
  c->drawRect(QRectF(3.5, 2.5, 14, 19));
  c->setPen(QPen(kRule, 1));
  for (double y : {7.5, 11.5, 15.5}) c->drawLine(QPointF(5, y), QPointF(16, y));
  // The pencil across the sheet, its point at the bottom left.
  c->setPen(QPen(QColor(120, 80, 0), 1));
  c->setBrush(QColor(255, 200, 60));
  c->drawPolygon(QPolygonF({QPointF(21, 5), QPointF(23, 7), QPointF(12, 18), QPointF(10, 16)}));
  c->setBrush(kInk);
  c->drawPolygon(QPolygonF({QPointF(10, 16), QPointF(12, 18), QPointF(8.5, 19.5)}));
  return c.Done();
}

QPixmap UndoIcon() {
  return HookedArrow(true);
}

QPixmap RedoIcon() {
  return HookedArrow(false);
}

}  // namespace ventaro::solver
