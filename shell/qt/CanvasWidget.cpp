#include "shell/qt/CanvasWidget.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace qtshell {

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

double CanvasWidget::WidthTwips() const {
  return width() * screen_.TwipsPerPixelX();
}
double CanvasWidget::HeightTwips() const {
  return height() * screen_.TwipsPerPixelY();
}

QPointF CanvasWidget::ToPixels(double x, double y) const {
  return {x / screen_.TwipsPerPixelX(), y / screen_.TwipsPerPixelY()};
}

QPen CanvasWidget::Pen(platform::Colour colour) const {
  QPen pen(ToQColor(colour));
  pen.setWidth(penWidth_);
  pen.setStyle(style_ == platform::LineStyle::Dashed ? Qt::DashLine : Qt::SolidLine);
  return pen;
}

void CanvasWidget::Clear(platform::Colour background) {
  background_ = ToQColor(background);
  image_.fill(background_);
  textX_ = textY_ = 0;
  update();
}

void CanvasWidget::Line(double x1, double y1, double x2, double y2, platform::Colour colour) {
  QPainter painter(&image_);
  painter.setPen(Pen(colour));
  painter.drawLine(ToPixels(x1, y1), ToPixels(x2, y2));
  update();
}

void CanvasWidget::Rectangle(double x1, double y1, double x2, double y2, platform::Colour colour) {
  QPainter painter(&image_);
  painter.setPen(Pen(colour));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(ToPixels(x1, y1), ToPixels(x2, y2)).normalized());
  update();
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
  QFont qfont(QString::fromStdString(font.name));
  qfont.setPointSizeF(font.points);
  qfont.setBold(font.bold);
  QPainter painter(&image_);
  painter.setFont(qfont);
  painter.setPen(ToQColor(colour));
  const QFontMetricsF metrics(qfont);
  const QPointF at = ToPixels(textX_, textY_);
  painter.drawText(QPointF(at.x(), at.y() + metrics.ascent()), QString::fromStdString(text));
  textY_ += metrics.height() * screen_.TwipsPerPixelY();
  update();
}

void CanvasWidget::Refresh() {
  repaint();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), image_, event->rect());
}

void CanvasWidget::resizeEvent(QResizeEvent*) {
  if (image_.size() == size()) return;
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
