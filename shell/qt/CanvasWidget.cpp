#include "shell/qt/CanvasWidget.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace qtshell {

namespace {

// The first pixel whose centre lies past a. Qt's aliased stroke covers the pixels whose centres
// lie inside the shape, a centre on its far edge included and one on its near edge not.
int FirstPixel(double a) {
  return static_cast<int>(std::floor(a + 0.5));
}

template <typename Fill>
void FillBand(Fill& fill, double x1, double y1, double x2, double y2) {
  const int left = FirstPixel(x1), right = FirstPixel(x2);
  const int top = FirstPixel(y1), bottom = FirstPixel(y2);
  if (right > left && bottom > top) fill(left, top, right, bottom);
}

// The outline of r as Qt's stroker draws it with a solid pen of an even width: bands along the
// four sides and bevelled outer corners, in a fraction of the time the stroker takes (a full
// redraw draws two end squares a duct). Compared with QPainter::drawRect on thousands of
// squares at whole twips, at 12 and 15 twips a pixel, not one pixel differs. A pixel whose
// centre lies exactly on a bevel belongs to the right-hand corners, as the stroker has it.
template <typename Fill>
void FillOutline(Fill& fill, const QRectF& r, int width) {
  const double h = width / 2.0;
  const double left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
  FillBand(fill, left, top - h, right, top + h);
  FillBand(fill, left, bottom - h, right, bottom + h);
  FillBand(fill, left - h, top, left + h, bottom);
  FillBand(fill, right - h, top, right + h, bottom);
  constexpr double tie = 1e-6;
  const auto corner = [&](double x1, double y1, double x2, double y2, auto inside) {
    for (int i = FirstPixel(x1); i < FirstPixel(x2); ++i)
      for (int j = FirstPixel(y1); j < FirstPixel(y2); ++j)
        if (inside(i + 0.5, j + 0.5)) fill(i, j, i + 1, j + 1);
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

// The pixels of a wide solid line from a to b (in pixels, the ends apart) as Qt's aliased
// stroke draws it, for a line whose stroke lies wholly inside a width x height image; false,
// drawing nothing, for any other. Measured against QPainter on many thousand random lines:
//  - the pen's rectangle, carried half the width past either end by the square caps, has its
//    corners cut down to 64ths of a pixel;
//  - an edge crosses the rows whose centres lie below its top end, down to and including its
//    bottom end; on its first row the crossing is exact, rounded down to a 65536th of a pixel,
//    and from there it moves by the slope cut towards zero, so it drifts a little short;
//  - a row covers the pixels whose centres lie past its left crossing, up to and including its
//    right one, as FirstPixel has it.
// A stroke that reaches out of the image is clipped by the painter in a way that rounds
// differently, so those are left to it; fill(row, left, right) takes pixels [left, right).
template <typename Fill>
bool FillStroke(Fill& fill, QPointF a, QPointF b, int width, int imageWidth, int imageHeight) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double length = std::hypot(dx, dy);
  const double h = width / 2.0;
  const QPointF along(dx / length * h, dy / length * h), across(-along.y(), along.x());
  const QPointF corners[4] = {a - along + across, b + along + across, b + along - across,
                              a - along - across};
  // One pixel in from the image's sides, which no stroke the painter clips comes within.
  for (const QPointF& c : corners)
    if (!(c.x() >= 1 && c.x() <= imageWidth - 1 && c.y() >= 1 && c.y() <= imageHeight - 1))
      return false;
  // The first row whose centre lies below y, in 64ths of a pixel.
  const auto rowBelow = [](std::int64_t y) { return static_cast<int>(((y - 32) >> 6) + 1); };
  struct Edge {
    int first, end;         // rows [first, end)
    std::int64_t x, slope;  // the crossing on the first row, and its step, in 65536ths
  };
  Edge edges[4];
  int count = 0, top = INT_MAX, bottom = INT_MIN;
  for (int k = 0; k < 4; ++k) {
    const QPointF& p = corners[k];
    const QPointF& q = corners[(k + 1) % 4];
    auto x1 = static_cast<std::int64_t>(std::floor(p.x() * 64));
    auto y1 = static_cast<std::int64_t>(std::floor(p.y() * 64));
    auto x2 = static_cast<std::int64_t>(std::floor(q.x() * 64));
    auto y2 = static_cast<std::int64_t>(std::floor(q.y() * 64));
    if (y1 == y2) continue;
    if (y1 > y2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    Edge& e = edges[count++];
    // The stepping starts on the row whose centre is at or below the top end, though a
    // centre on the top end itself is not crossed.
    const int start = rowBelow(y1 - 1);
    const std::int64_t rise = y2 - y1, run = x2 - x1;
    const std::int64_t offset = start * std::int64_t{64} + 32 - y1;
    // Rounded down, not towards zero, however the edge leans.
    const std::int64_t scaled = run * offset * 1024;
    std::int64_t shift = scaled / rise;
    if (scaled % rise != 0 && scaled < 0) --shift;
    e.slope = run * 65536 / rise;
    e.first = rowBelow(y1);
    e.end = rowBelow(y2);
    e.x = x1 * 1024 + shift + (e.first - start) * e.slope;
    top = std::min(top, e.first);
    bottom = std::max(bottom, e.end);
  }
  for (int row = top; row < bottom; ++row) {
    std::int64_t left = INT64_MAX, right = INT64_MIN;
    for (int k = 0; k < count; ++k) {
      const Edge& e = edges[k];
      if (row < e.first || row >= e.end) continue;
      const std::int64_t x = e.x + (row - e.first) * e.slope;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    // The first pixel whose centre lies past x, in 65536ths of a pixel.
    const auto pixelPast = [](std::int64_t x) { return static_cast<int>(((x - 32768) >> 16) + 1); };
    if (right > left) {
      const int first = pixelPast(left), end = pixelPast(right);
      if (end > first) fill(row, first, end);
    }
  }
  return true;
}

// A position in 64ths of a pixel, cut towards zero as the text engine converts positions:
// rounding instead puts some glyphs a 64th off and picks another subpixel rendering.
int Fixed64(double v) {
  return static_cast<int>(v * 64);
}

// Qt's blend of an opaque colour at a coverage into an opaque pixel, to the last bit.
inline std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a) {
  std::uint32_t t = (x & 0xff00ff) * a;
  t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
  t &= 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a;
  x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
  x &= 0xff00ff00;
  return x | t;
}

// An opaque colour already weighed by its coverage (ByteMul of it), drawn over a pixel.
inline std::uint32_t Blend(std::uint32_t source, std::uint32_t d) {
  return source + ByteMul(d, 255 - (source >> 24));
}

// Where a glyph of a printable character at 64ths fx and fy of a pixel has its cache place.
std::size_t GlyphPlace(char c, int fx, int fy) {
  return (static_cast<std::size_t>(static_cast<unsigned char>(c) - 0x20) * 64 +
          static_cast<std::size_t>(fx)) *
             2 +
         static_cast<std::size_t>(fy >> 5);
}
constexpr std::size_t kGlyphPlaces = 95 * 64 * 2;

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
  bits_ = nullptr;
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

void CanvasWidget::FillPixels(int left, int top, int right, int bottom, QRgb rgb) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, image_.width());
  bottom = std::min(bottom, image_.height());
  if (left >= right) return;
  for (int y = top; y < bottom; ++y) std::fill(Row(y) + left, Row(y) + right, rgb);
}

void CanvasWidget::Line(double x1, double y1, double x2, double y2, platform::Colour colour) {
  FitImage();
  const QPointF a = ToPixels(x1, y1), b = ToPixels(x2, y2);
  const bool across = a.y() == b.y() && a.x() != b.x(), down = a.x() == b.x() && a.y() != b.y();
  // A line shorter than a pixel has its caps placed a hair off by the painter, which shows
  // where they fall on a pixel's centre (at 120 DPI some do), so those are left to it.
  const bool wideSolid = style_ == platform::LineStyle::Solid && penWidth_ >= 2 &&
                         penWidth_ % 2 == 0 && std::hypot(b.x() - a.x(), b.y() - a.y()) >= 1;
  if (wideSolid && (across || down)) {
    // A wide solid line along an axis is, with the pen's square caps, a rectangle half the
    // width past its ends and to either side: filled, it is the stroker's pixels at a sliver
    // of the cost, and a full redraw draws thousands of them.
    const double h = penWidth_ / 2.0;
    const QRectF r = QRectF(a, b).normalized().adjusted(-h, -h, h, h);
    const QRgb rgb = ToQColor(colour).rgb();
    auto fill = [&](int l, int t, int rr, int bb) { FillPixels(l, t, rr, bb, rgb); };
    FillBand(fill, r.left(), r.top(), r.right(), r.bottom());
  } else if (!wideSolid || !FillLine(a, b, ToQColor(colour).rgb())) {
    PainterWithPen(colour, penWidth_, style_).drawLine(a, b);
  }
  Touched();
}

void CanvasWidget::Rectangle(double x1, double y1, double x2, double y2, platform::Colour colour) {
  FitImage();
  const QRectF r = QRectF(ToPixels(x1, y1), ToPixels(x2, y2)).normalized();
  if (style_ == platform::LineStyle::Solid && penWidth_ >= 2 && penWidth_ % 2 == 0) {
    const QRgb rgb = ToQColor(colour).rgb();
    auto fill = [&](int l, int t, int rr, int bb) { FillPixels(l, t, rr, bb, rgb); };
    FillOutline(fill, r, penWidth_);
  } else {
    PainterWithPen(colour, penWidth_, style_).drawRect(r);
  }
  Touched();
}

bool CanvasWidget::FillLine(QPointF a, QPointF b, QRgb rgb) {
  auto fill = [&](int row, int left, int right) {
    std::fill(Row(row) + left, Row(row) + right, rgb);
  };
  return FillStroke(fill, a, b, penWidth_, image_.width(), image_.height());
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
    glyphCache_ = nullptr;
    for (auto& [cacheKey, cache] : glyphCaches_)
      if (cacheKey == key) glyphCache_ = cache.get();
    if (!glyphCache_) {
      glyphCaches_.emplace_back(key, std::make_unique<GlyphCache>());
      glyphCache_ = glyphCaches_.back().second.get();
      glyphCache_->pairKerns.assign(128 * 128, -1);
      glyphCache_->places.assign(kGlyphPlaces, -1);
    }
  }
  if (PrintCached(text, colour)) {
    textY_ += metrics_->height() * screen_.TwipsPerPixelY();
    Touched();
    return;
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

const CanvasWidget::Glyph& CanvasWidget::CachedGlyph(GlyphCache& cache, char c, int fx, int fy) {
  std::int32_t& place = cache.places[GlyphPlace(c, fx, fy)];
  if (place >= 0) return cache.glyphs[static_cast<std::size_t>(place)];
  // Rendered by the painter itself, white on black at the same fractions of a pixel, so the
  // coverage is the one drawText blends with; a margin of a line height holds any overhang.
  const int margin = static_cast<int>(std::ceil(metrics_->height())) + 2;
  const int advance = static_cast<int>(std::ceil(cache.advance64[static_cast<unsigned>(c)] / 64.0));
  QImage scratch(advance + 2 * margin, 2 * margin + 1, QImage::Format_RGB32);
  scratch.fill(Qt::black);
  {
    QPainter painter(&scratch);
    painter.setPen(QColor(Qt::white));
    painter.setFont(font_);
    painter.drawText(QPointF(margin + fx / 64.0, margin + fy / 64.0), QString(QChar(c)));
  }
  int left = scratch.width(), top = scratch.height(), right = 0, bottom = 0;
  const auto coverage = [&scratch](int x, int y) {
    const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    return static_cast<std::uint8_t>(qBlue(row[x]));
  };
  for (int y = 0; y < scratch.height(); ++y)
    for (int x = 0; x < scratch.width(); ++x)
      if (coverage(x, y) != 0) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
  Glyph glyph;
  if (right > left) {
    glyph.left = left - margin;
    glyph.top = top - margin;
    glyph.width = right - left;
    glyph.height = bottom - top;
    glyph.coverage.reserve(static_cast<std::size_t>(glyph.width * glyph.height));
    for (int y = top; y < bottom; ++y) {
      int first = right, end = left;
      for (int x = left; x < right; ++x) {
        glyph.coverage.push_back(coverage(x, y));
        if (coverage(x, y) != 0) {
          first = std::min(first, x);
          end = x + 1;
        }
      }
      glyph.rows.push_back({first - left, std::max(first, end) - left});
    }
  }
  place = static_cast<std::int32_t>(cache.glyphs.size());
  cache.glyphs.push_back(std::move(glyph));
  return cache.glyphs.back();
}

bool CanvasWidget::PrintCached(const std::string& text, platform::Colour colour) {
  GlyphCache& cache = *glyphCache_;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c >= 0x7f) return false;
    if (cache.advance64[c] == 0) {
      cache.advance64[c] = Fixed64(metrics_->horizontalAdvance(QChar(c)));
      if (cache.advance64[c] <= 0) return false;
    }
    if (i == 0) continue;
    const auto p = static_cast<unsigned char>(text[i - 1]);
    std::int8_t& kerns = cache.pairKerns[p * 128 + c];
    if (kerns < 0) {
      QString pair;
      pair.append(QChar(p)).append(QChar(c));
      kerns = Fixed64(metrics_->horizontalAdvance(pair)) != cache.advance64[p] + cache.advance64[c];
    }
    if (kerns) return false;
  }
  FitImage();
  const QPointF at = ToPixels(textX_, textY_);
  int x64 = Fixed64(at.x());
  const int y64 = Fixed64(at.y() + metrics_->ascent());
  const std::uint32_t rgb = ToQColor(colour).rgb();
  if (!blendFor_ || *blendFor_ != rgb) {
    blendFor_ = rgb;
    for (std::uint32_t a = 0; a < 256; ++a) blendSource_[a] = ByteMul(rgb, a);
  }
  const int width = image_.width(), height = image_.height();
  for (const char ch : text) {
    // The text engine places glyphs at fractions of a pixel across but rounds the baseline
    // to a whole row: a half is all that tells two baselines' renderings apart.
    const Glyph& g = CachedGlyph(cache, ch, x64 & 63, y64 & 32);
    const int ox = (x64 >> 6) + g.left, oy = (y64 >> 6) + g.top;
    const int firstColumn = std::max(0, -ox), endColumn = std::min(g.width, width - ox);
    for (int j = std::max(0, -oy); j < g.height && oy + j < height; ++j) {
      std::uint32_t* row = Row(oy + j) + ox;
      const std::uint8_t* cov = g.coverage.data() + j * g.width;
      const int first = std::max(firstColumn, g.rows[j].first);
      const int end = std::min(endColumn, g.rows[j].second);
      // No branches: blending at no coverage keeps the pixel and at full coverage gives the
      // colour, to the bit, and a guess at which a pixel has costs more than the blend.
      for (int i = first; i < end; ++i) row[i] = Blend(blendSource_[cov[i]], row[i]);
    }
    x64 += cache.advance64[static_cast<unsigned char>(ch)];
  }
  return true;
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
  emit pressed(event->position(), event->button());
}

}  // namespace qtshell
