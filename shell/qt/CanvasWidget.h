// A picture that draws in twips into a retained image: a repaint shows the image and never
// runs program logic again. Refresh() repaints at once, so that drawing shows step by step.
#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

#include "shell/platform/Canvas.h"
#include "shell/platform/Screen.h"

namespace qtshell {

QColor ToQColor(platform::Colour colour);

class CanvasWidget : public QWidget, public platform::Canvas {
  Q_OBJECT

 public:
  CanvasWidget(const platform::Screen& screen, QWidget* parent = nullptr);

  double WidthTwips() const override;
  double HeightTwips() const override;
  void Clear(platform::Colour background) override;
  void Line(double x1, double y1, double x2, double y2, platform::Colour colour) override;
  void Rectangle(double x1, double y1, double x2, double y2, platform::Colour colour) override;
  void SetPenWidth(int pixels) override;
  void SetLineStyle(platform::LineStyle style) override;
  void SetTextPosition(double x, double y) override;
  void PrintText(const std::string& text, const platform::Font& font,
                 platform::Colour colour) override;
  void Refresh() override;

  const QImage& Image() const { return image_; }

 signals:
  void clicked(QPoint pixel);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPointF ToPixels(double x, double y) const;
  QPen Pen(platform::Colour colour) const;

  const platform::Screen& screen_;
  QImage image_;
  QColor background_ = Qt::white;
  int penWidth_ = 1;
  platform::LineStyle style_ = platform::LineStyle::Solid;
  double textX_ = 0, textY_ = 0;
};

}  // namespace qtshell
