#include "qt/CanvasWidget.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstddef>

namespace ventaro::qt {

namespace {

// The calls are handed to the engine in lots of this many, which it turns into pixels at once
// and draws later: a short list stays in the processor's cache, where a full redraw's hundred
// thousand calls listed whole would not.
constexpr std::size_t kLot = 4096;

}  // namespace

CanvasWidget::CanvasWidget(const platform::Screen& screen, QWidget* parent,
                           RasterEngine::Options options)
    : QWidget(parent), screen_(screen), engine_(screen, options) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  engine_.Resize(size());
}

// A hidden widget hears of its new size only once it is shown, yet it may be drawn on before
// that: the image follows the widget's size whenever it is drawn on or looked at, keeping what
// it held. What is listed is drawn at the size it was listed for.
void CanvasWidget::FitImage() {
  const QSize pixels = size().expandedTo(QSize(1, 1));
  if (engine_.Size() == pixels) return;
  Draw();
  engine_.Resize(pixels);
}

void CanvasWidget::Listing() {
  FitImage();
  if (list_.Size() >= kLot) {
    engine_.List(list_);
    list_.Forget();
  }
  if (!drawQueued_) {
    drawQueued_ = true;
    QMetaObject::invokeMethod(this, &CanvasWidget::Draw, Qt::QueuedConnection);
  }
}

void CanvasWidget::Draw() {
  drawQueued_ = false;
  // Even with the list empty: lots handed over before may wait in the engine.
  const QRect reached = engine_.Draw(list_);
  list_.Forget();
  Dirty(reached);
}

void CanvasWidget::Dirty(const QRect& pixels) {
  if (pixels.isEmpty() || dirty_.contains(pixels)) return;
  dirty_ |= pixels;
  update(dirty_);
}

const QImage& CanvasWidget::Image() {
  FitImage();
  Draw();
  return engine_.Image();
}

double CanvasWidget::WidthTwips() const {
  return width() * screen_.TwipsPerPixelX();
}
double CanvasWidget::HeightTwips() const {
  return height() * screen_.TwipsPerPixelY();
}

void CanvasWidget::Clear(platform::Colour background) {
  Listing();
  // All of the image is filled over, so what is listed before need not be drawn.
  list_.Forget();
  list_.Clear(background);
}

void CanvasWidget::Line(double x1, double y1, double x2, double y2, platform::Colour colour) {
  Listing();
  list_.Line(x1, y1, x2, y2, colour);
}

void CanvasWidget::Rectangle(double x1, double y1, double x2, double y2, platform::Colour colour) {
  Listing();
  list_.Rectangle(x1, y1, x2, y2, colour);
}

void CanvasWidget::SetPenWidth(int pixels) {
  Listing();
  list_.SetPenWidth(pixels);
}

void CanvasWidget::SetLineStyle(platform::LineStyle style) {
  Listing();
  list_.SetLineStyle(style);
}

void CanvasWidget::SetTextPosition(double x, double y) {
  Listing();
  list_.SetTextPosition(x, y);
}

void CanvasWidget::PrintText(const std::string& text, const platform::Font& font,
                             platform::Colour colour) {
  Listing();
  list_.PrintText(text, font, colour);
}

void CanvasWidget::Refresh() {
  Image();
  if (!dirty_.isEmpty()) repaint(dirty_);
}

void CanvasWidget::Keep() {
  Image();
  engine_.Keep();
}

bool CanvasWidget::RestoreKept() {
  Image();
  const std::optional<QRect> restored = engine_.RestoreKept();
  if (!restored) return false;
  Dirty(*restored);
  return true;
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  Draw();
  dirty_ = QRect();
  QPainter painter(this);
  painter.drawImage(event->rect(), engine_.Image(), event->rect());
}

void CanvasWidget::resizeEvent(QResizeEvent*) {
  FitImage();
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  emit pressed(event->position(), event->button());
}

}  // namespace ventaro::qt
