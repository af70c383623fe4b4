/*
 * Draws small pictures in code, so no image files are needed. The painted ones start from a pixmap
 * cleared to transparent, which lets the background show around the shape, while the colour scale
 * is computed pixel by pixel without a painter. Each call builds a new picture and keeps no state
 * between calls. QPixmap needs a running QGuiApplication, so the pixmap functions must not be
 * called before one exists.
 */
#include "lite/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace ventaro::lite {
namespace {

const QColor kInk(40, 40, 40);

QPixmap Blank() {
  QPixmap pixmap(16, 16);
  // A new QPixmap has undefined contents, so it must be filled before anything is painted on it.
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// The ends must differ, because the distance between them is a divisor. From (1.5, 8) to (14.5,
// 8), d is (1, 0) and n is (0, 1), so the left head has corners (1.5, 8), (5.5, 11) and (5.5, 5).
void Arrow(QPainter& p, QPointF from, QPointF to) {
  p.drawLine(from, to);
  const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
  const QPointF n(-d.y(), d.x());
  for (const QPointF tip : {from, to}) {
    const QPointF back = tip == from ? d : -d;
    p.drawPolygon(QPolygonF({tip, tip + back * 4 + n * 3, tip + back * 4 - n * 3}));
  }
}

}  // namespace

QPixmap WidthIcon() {
  QPixmap pixmap = Blank();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(kInk);
  Arrow(p, {1.5, 8}, {14.5, 8});
  return pixmap;
}

QPixmap HeightIcon() {
  QPixmap pixmap = Blank();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(kInk);
  Arrow(p, {8, 1.5}, {8, 14.5});
  return pixmap;
}

QPixmap VelocityIcon() {
  QPixmap pixmap = Blank();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 1.2));
  // The middle line runs on to x = 9, where the arrowhead's base begins; the outer two stop at 6.
  for (double y : {4.0, 8.0, 12.0}) p.drawLine(QPointF(1, y), QPointF(y == 8 ? 9 : 6, y));
  p.setBrush(kInk);
  p.drawPolygon(QPolygonF({QPointF(15, 8), QPointF(9, 3.5), QPointF(9, 12.5)}));
  return pixmap;
}

QPixmap WiderIcon() {
  QPixmap pixmap = Blank();
  QPainter p(&pixmap);
  p.setPen(kInk);
  p.setBrush(QColor(200, 220, 255));
  // The one-pixel outline adds a pixel to each dimension, so this covers columns 1 to 15 and still
  // fits the 16-pixel canvas.
  p.drawRect(1, 5, 14, 5);
  return pixmap;
}

QPixmap TallerIcon() {
  QPixmap pixmap = Blank();
  QPainter p(&pixmap);
  p.setPen(kInk);
  p.setBrush(QColor(200, 220, 255));
  p.drawRect(5, 1, 5, 14);
  return pixmap;
}

QPixmap RoundIcon() {
  QPixmap pixmap = Blank();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 1.1));
  p.setBrush(QColor(200, 220, 255));
  p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  return pixmap;
}

QPixmap WindowIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(30, 60, 120), 2));
  p.setBrush(QColor(160, 200, 255));
  p.drawRect(3, 9, 26, 14);
  p.setPen(QPen(QColor(0, 160, 0), 2));
  p.drawLine(7, 16, 25, 16);
  p.drawLine(20, 12, 25, 16);
  p.drawLine(20, 20, 25, 16);
  return pixmap;
}

QImage ScaleImage() {
  QImage image(9, 81, QImage::Format_RGB32);
  // The bands from the middle outwards: the deepest green, then six lighter ones, then white.
  const int greens[] = {31, 103, 156, 197, 223, 240, 250};
  for (int row = 0; row < 81; ++row) {
    int band = 7;  // white
    if (row >= 34 && row <= 50) {
      band = 0;
    } else {
      // Distance counts from the nearest row outside the middle band, so rows 33 and 51 both give
      // 0. Each lighter band is four rows deep: row 30 gives 3 and band 1, row 29 gives 4 and band
      // 2.
      const int distance = row < 34 ? 33 - row : row - 51;
      band = 1 + distance / 4;
      // The table ends at band 6, and row 0 would otherwise reach band 9 and index past it. The
      // cap makes rows 0 to 9 and 75 to 80 white.
      if (band > 6) band = 7;
    }
    const QColor colour =
        band == 7 ? QColor(255, 255, 255) : QColor(greens[band], 255, greens[band]);
    for (int col = 0; col < 9; ++col) image.setPixelColor(col, row, colour);
  }
  return image;
}

}  // namespace ventaro::lite
