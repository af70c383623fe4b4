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
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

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
  // A mouse button went down on the picture, at this point in pixels.
  void pressed(QPointF pixel, Qt::MouseButton button);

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
  // Whole pixels [left, right) x [top, bottom), clipped to the image, written straight into
  // its scanlines: what QPainter::fillRect does with an opaque colour, without its overhead.
  void FillPixels(int left, int top, int right, int bottom, QRgb rgb);
  // A wide solid line drawn straight into the scanlines, pixel for pixel as the painter's
  // stroke; false, drawing nothing, when it is one to leave to the painter.
  bool FillLine(QPointF a, QPointF b, QRgb rgb);
  // Row y of the image's pixels. The image is detached from any copy handed out once, on the
  // first row asked for after the painting was last ended, not on every call.
  QRgb* Row(int y) {
    if (!bits_) {
      bits_ = image_.bits();
      stride_ = image_.bytesPerLine();
    }
    return reinterpret_cast<QRgb*>(bits_ + y * stride_);
  }
  // Draws text of the current font through the glyph cache; false when the text needs the
  // shaper (a character outside plain ASCII, or a pair of characters that kern).
  bool PrintCached(const std::string& text, platform::Colour colour);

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

  // One character's coverage (0-255) as drawText renders it at one fraction of a pixel.
  struct Glyph {
    int left = 0, top = 0;  // offset of the coverage box from the pen's whole pixel
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;
    std::vector<std::pair<int, int>> rows;  // each row's columns [first, end) not 0
  };
  // A label is a handful of characters out of a dozen, drawn tens of thousands of times: the
  // shaper and the painter's text path cost far more than blending the coverage ourselves.
  struct GlyphCache {
    std::array<int, 128> advance64{};    // in 64ths of a pixel; 0 when not yet measured
    std::vector<std::int8_t> pairKerns;  // 128 x 128: -1 unknown, 0 no, 1 yes
    // Printable characters only, at 64 fractions across and 2 down: the glyph's place in
    // glyphs, or -1 when not yet rendered.
    std::vector<std::int32_t> places;
    std::vector<Glyph> glyphs;
  };
  const Glyph& CachedGlyph(GlyphCache& cache, char c, int fx, int fy);

  const platform::Screen& screen_;
  QImage image_;
  mutable std::unique_ptr<QPainter> painter_;
  mutable uchar* bits_ = nullptr;  // the image's pixels, while no copy of it can share them
  qsizetype stride_ = 0;
  std::optional<PenKey> painterPen_;    // the open painter's pen
  std::optional<FontKey> painterFont_;  // the open painter's font
  std::optional<FontKey> fontKey_;      // the font and metrics last asked for
  QFont font_;
  std::optional<QFontMetricsF> metrics_;
  std::vector<std::pair<FontKey, std::unique_ptr<GlyphCache>>> glyphCaches_;
  GlyphCache* glyphCache_ = nullptr;  // the current font's
  // The colour last printed in, at each coverage, ready to blend.
  std::optional<std::uint32_t> blendFor_;
  std::array<std::uint32_t, 256> blendSource_{};
  bool updatePending_ = false;
  QColor background_ = Qt::white;
  int penWidth_ = 1;
  platform::LineStyle style_ = platform::LineStyle::Solid;
  double textX_ = 0, textY_ = 0;
};

}  // namespace qtshell
