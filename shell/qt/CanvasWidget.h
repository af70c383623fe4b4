// A picture that draws in twips into a retained image: a repaint shows the image and never
// runs program logic again. Refresh() repaints at once, so that drawing shows step by step.
// A full redraw of a large project makes some hundred thousand calls, so one painter stays
// open on the image between them, with its pen and font set only when they change; it is
// ended before the image is shown, resized, filled or handed out.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QWidget>
#include <memory>
#include <optional>

#include "shell/platform/Canvas.h"
#include "shell/platform/Screen.h"

namespace qtshell {

QColor ToQColor(platform::Colour colour);

class CanvasWidget : public QWidget, public platform::Canvas {
  Q_OBJECT

 public:
  CanvasWidget(const platform::Screen& screen, QWidget* parent = nullptr);
  ~CanvasWidget() override;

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

  const QImage& Image() const;

 signals:
  void clicked(QPoint pixel);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPointF ToPixels(double x, double y) const;
  // The painter open on the image, with the pen for colour at the given width and style.
  QPainter& PainterWithPen(platform::Colour colour, int width, platform::LineStyle style);
  void EndPainting() const;
  void FitImage();
  // Asks for one repaint however many calls draw before it comes.
  void Touched();

  struct PenKey {
    platform::Colour colour;
    int width;
    platform::LineStyle style;
    bool operator==(const PenKey&) const = default;
  };
  struct FontKey {
    std::string name;
    double points;
    bool bold;
    bool operator==(const FontKey&) const = default;
  };

  const platform::Screen& screen_;
  QImage image_;
  mutable std::unique_ptr<QPainter> painter_;
  std::optional<PenKey> painterPen_;    // the open painter's pen
  std::optional<FontKey> painterFont_;  // the open painter's font
  std::optional<FontKey> fontKey_;      // the font and metrics last asked for
  QFont font_;
  std::optional<QFontMetricsF> metrics_;
  bool updatePending_ = false;
  QColor background_ = Qt::white;
  int penWidth_ = 1;
  platform::LineStyle style_ = platform::LineStyle::Solid;
  double textX_ = 0, textY_ = 0;
};

}  // namespace qtshell
