// A picture that draws in twips into a retained image: a repaint shows the image and never
// runs program logic again. The calls are listed as they come and drawn by the raster engine
// when something looks at the image (a repaint, Image, Refresh, Keep), or soon after, once the
// event loop runs; only the pixels the drawings reached are repainted. Refresh() draws and
// repaints at once, so that drawing shows step by step.
#pragma once

#include <QPointF>
#include <QRect>
#include <QWidget>

#include "platform/Canvas.h"
#include "platform/DrawList.h"
#include "platform/Screen.h"
#include "qt/QtColour.h"
#include "qt/RasterEngine.h"

namespace ventaro::qt {

class CanvasWidget : public QWidget, public platform::Canvas {
  Q_OBJECT

 public:
  explicit CanvasWidget(const platform::Screen& screen, QWidget* parent = nullptr,
                        RasterEngine::Options options = {});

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
  void Keep() override;
  bool RestoreKept() override;

  // The image with everything drawn so far.
  const QImage& Image();

 signals:
  // A mouse button went down on the picture, at this point in pixels.
  void pressed(QPointF pixel, Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // The image sized as the widget, with what was listed before drawn first.
  void FitImage();
  // Before a call is listed: the image follows the widget's size, and the list is drawn soon.
  void Listing();
  // Draws what is listed.
  void Draw();
  // Has the pixels repainted; a repaint is asked for only when the part waiting for it grows.
  void Dirty(const QRect& pixels);

  const platform::Screen& screen_;
  RasterEngine engine_;
  platform::DrawList list_;
  bool drawQueued_ = false;
  QRect dirty_;  // what waits for a repaint, in pixels
};

}  // namespace ventaro::qt
