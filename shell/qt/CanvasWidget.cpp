#include "shell/qt/CanvasWidget.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace qtshell {

namespace {

// The first pixel whose centre lies past a. Qt's aliased stroke covers the pixels whose centres
// lie inside the shape, a centre on its far edge included and one on its near edge not.
int FirstPixel(double a) {
  return static_cast<int>(std::floor(a + 0.5));
}

void FillBand(QPainter& painter, double x1, double y1, double x2, double y2, const QColor& c) {
  const int left = FirstPixel(x1), right = FirstPixel(x2);
  const int top = FirstPixel(y1), bottom = FirstPixel(y2);
  if (right > left && bottom > top)
    painter.fillRect(QRect(left, top, right - left, bottom - top), c);
}

// The outline of r as Qt's stroker draws it with a solid pen of an even width: bands along the
// four sides and bevelled outer corners, in a fraction of the time the stroker takes (a full
// redraw draws two end squares a duct). Compared with QPainter::drawRect on thousands of
// squares at whole twips, at 12 and 15 twips a pixel, not one pixel differs. A pixel whose
// centre lies exactly on a bevel belongs to the right-hand corners, as the stroker has it.
void FillOutline(QPainter& painter, const QRectF& r, int width, const QColor& c) {
  const double h = width / 2.0;
  const double left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
  FillBand(painter, left, top - h, right, top + h, c);
  FillBand(painter, left, bottom - h, right, bottom + h, c);
  FillBand(painter, left - h, top, left + h, bottom, c);
  FillBand(painter, right - h, top, right + h, bottom, c);
  constexpr double tie = 1e-6;
  const auto corner = [&](double x1, double y1, double x2, double y2, auto inside) {
    for (int i = FirstPixel(x1); i < FirstPixel(x2); ++i)
      for (int j = FirstPixel(y1); j < FirstPixel(y2); ++j)
        if (inside(i + 0.5, j + 0.5)) painter.fillRect(QRect(i, j, 1, 1), c);
  };
  corner(left - h, top - h, left, top,
         [&](double x, double y) { return x + y > left + top - h + tie; });
  corner(right, top - h, right + h, top,
         [&](double x, double y) { return x - y < right - top + h + tie; });
  corner(left - h, bottom, left, bottom + h,
         [&](double x, double y) { return y - x < bottom - left + h - tie; });
  corner(right, bottom, right + h, bottom + h,
         [&](double x, double y) { return x + y < right + bottom + h + tie; });
}

}  // namespace

QColor ToQColor(platform::Colour colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

CanvasWidget::CanvasWidget(const platform::Screen& screen, QWidget* parent)
    : QWidget(parent), screen_(screen) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  image_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
  image_.fill(background_);
}

CanvasWidget::~CanvasWidget() {
  EndPainting();
}

const QImage& CanvasWidget::Image() const {
  EndPainting();
  return image_;
}

QPainter& CanvasWidget::PainterWithPen(platform::Colour colour, int width,
                                       platform::LineStyle style) {
  FitImage();
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setBrush(Qt::NoBrush);
    painterPen_.reset();
    painterFont_.reset();
  }
  const PenKey key{colour, width, style};
  if (painterPen_ != key) {
    QPen pen(ToQColor(colour));
    pen.setWidth(width);
    pen.setStyle(style == platform::LineStyle::Dashed ? Qt::DashLine : Qt::SolidLine);
    painter_->setPen(pen);
    painterPen_ = key;
  }
  return *painter_;
}

void CanvasWidget::EndPainting() const {
  if (painter_) painter_.reset();
}

void CanvasWidget::Touched() {
  if (updatePending_) return;
  updatePending_ = true;
  update();
}

double CanvasWidget::WidthTwips() const {
  return width() * screen_.TwipsPerPixelX();
}
double CanvasWidget::HeightTwips() const {
  return height() * screen_.TwipsPerPixelY();
}

QPointF CanvasWidget::ToPixels(double x, double y) const {
  return {x / screen_.TwipsPerPixelX(), y / screen_.TwipsPerPixelY()};
}

void CanvasWidget::Clear(platform::Colour background) {
  EndPainting();
  FitImage();
  background_ = ToQColor(background);
  image_.fill(background_);
  textX_ = textY_ = 0;
  Touched();
}

void CanvasWidget::Line(double x1, double y1, double x2, double y2, platform::Colour colour) {
  PainterWithPen(colour, penWidth_, style_).drawLine(ToPixels(x1, y1), ToPixels(x2, y2));
  Touched();
}

void CanvasWidget::Rectangle(double x1, double y1, double x2, double y2, platform::Colour colour) {
  QPainter& painter = PainterWithPen(colour, penWidth_, style_);
  const QRectF r = QRectF(ToPixels(x1, y1), ToPixels(x2, y2)).normalized();
  if (style_ == platform::LineStyle::Solid && penWidth_ >= 2 && penWidth_ % 2 == 0)
    FillOutline(painter, r, penWidth_, ToQColor(colour));
  else
    painter.drawRect(r);
  Touched();
}

void CanvasWidget::SetPenWidth(int pixels) {
  penWidth_ = std::max(1, pixels);
}
void CanvasWidget::SetLineStyle(platform::LineStyle style) {
  style_ = style;
}

void CanvasWidget::SetTextPosition(double x, double y) {
  textX_ = x;
  textY_ = y;
}

void CanvasWidget::PrintText(const std::string& text, const platform::Font& font,
                             platform::Colour colour) {
  const FontKey key{font.name, font.points, font.bold};
  if (fontKey_ != key) {
    font_ = QFont(QString::fromStdString(font.name));
    font_.setPointSizeF(font.points);
    font_.setBold(font.bold);
    metrics_.emplace(font_);
    fontKey_ = key;
  }
  // A text pen is the plain pen of its colour, as QPainter::setPen(QColor) makes it.
  QPainter& painter = PainterWithPen(colour, 1, platform::LineStyle::Solid);
  if (painterFont_ != key) {
    painter.setFont(font_);
    painterFont_ = key;
  }
  const QPointF at = ToPixels(textX_, textY_);
  painter.drawText(QPointF(at.x(), at.y() + metrics_->ascent()), QString::fromStdString(text));
  textY_ += metrics_->height() * screen_.TwipsPerPixelY();
  Touched();
}

void CanvasWidget::Refresh() {
  repaint();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  EndPainting();
  updatePending_ = false;
  QPainter painter(this);
  painter.drawImage(event->rect(), image_, event->rect());
}

void CanvasWidget::resizeEvent(QResizeEvent*) {
  FitImage();
}

// A hidden widget hears of its new size only once it is shown, yet it may be drawn on before
// that: the image follows the widget's size whenever it is drawn on, keeping what it held.
void CanvasWidget::FitImage() {
  if (image_.size() == QSize(std::max(1, width()), std::max(1, height()))) return;
  EndPainting();
  QImage grown(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
  grown.fill(background_);
  QPainter painter(&grown);
  painter.drawImage(0, 0, image_);
  image_ = grown;
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  emit clicked(event->pos());
}

}  // namespace qtshell
