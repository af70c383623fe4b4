#include "qt/RasterEngine.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <variant>

#include "qt/QtColour.h"

namespace ventaro::qt {

namespace {

// The first pixel whose centre lies past a. Qt's aliased stroke covers the pixels whose centres
// lie inside the shape, a centre on its far edge included and one on its near edge not.
int FirstPixel(double a) {
  return static_cast<int>(std::floor(a + 0.5));
}

// Whether a shape's edge at a lies on a pixel's centre, or within a hair of one, where the
// painter's rounding rather than the edge decides whether the pixel is inside.
bool OnPixelCentre(double a) {
  return std::abs(a - std::floor(a) - 0.5) < 1e-6;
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
constexpr std::int32_t kUnknownKern = INT32_MIN;

// Bands are no lower than this, so that a band's rows outweigh its pass over the list.
constexpr int kLeastBandRows = 8;
// A list this long is drawn at once, whether or not anything looks at the image yet, so that
// it never holds more than some megabytes.
constexpr std::size_t kMostPending = std::size_t{1} << 20;
// Painted commands are traced by the workers in lots of this many.
constexpr int kTracedTogether = 16;

}  // namespace

// The edges of a wide solid line from a to b (in pixels, the ends apart) as Qt's aliased stroke
// steps them, for a line whose stroke lies wholly inside a width x height image; false for any
// other. The figures are worked as the painter works them, in the same floating-point steps, so
// that a crossing on a pixel's centre rounds the same way:
//  - the square caps carry the ends half the width along the line, and the pen's rectangle
//    about the carried ends has its corners cut down to 64ths of a pixel;
//  - an edge crosses the rows whose centres lie below its top end, down to and including its
//    bottom end; on its first row the crossing is worked in doubles from the corner above it,
//    half a pixel to the outside, and cut to a 65536th, and from there it moves by the slope
//    cut towards zero;
//  - a row covers the pixels whose centres lie past its left crossing, up to and including its
//    right one, as FirstPixel has it (see DrawBand).
// A stroke that reaches out of the image is clipped by the painter in a way that rounds
// differently, and a line within a 64th of a pixel of either axis is drawn by it as one along
// the axis, so those are left to it.
bool RasterEngine::StrokeEdges(QPointF a, QPointF b, int width, int imageWidth, int imageHeight,
                               StrokeCommand& stroke) {
  // The pen's width is given to the stroke as a share of the line's length.
  double share = width / std::hypot(b.x() - a.x(), b.y() - a.y());
  QPointF pa = a - (0.5 * share) * (b - a), pb = b + (0.5 * share) * (b - a);
  const QPointF apart = a - b, carried = pa - pb;
  share *= std::sqrt((apart.x() * apart.x() + apart.y() * apart.y()) /
                     (carried.x() * carried.x() + carried.y() * carried.y()));
  const auto within64th = [](double p, double q) { return static_cast<int>((q - p) * 64.) == 0; };
  if (within64th(pa.y(), pb.y()) || within64th(pa.x(), pb.x())) return false;
  if (pa.y() > pb.y()) std::swap(pa, pb);
  const QPointF half = (pb - pa) * (0.5 * share);
  const QPointF perp(half.y(), -half.x());
  const bool rightwards = pa.x() < pb.x();
  const auto snap = [](QPointF p) {
    return QPointF(std::floor(p.x() * 64) / 64, std::floor(p.y() * 64) / 64);
  };
  const QPointF top = snap(rightwards ? pa + perp : pa - perp);
  const QPointF left = snap(rightwards ? pa - perp : pb - perp);
  const QPointF right = snap(rightwards ? pb + perp : pa + perp);
  const QPointF bottom = snap(rightwards ? pb - perp : pb + perp);
  // One pixel in from the image's sides, which no stroke the painter clips comes within.
  for (const QPointF& c : {top, left, right, bottom})
    if (!(c.x() >= 1 && c.x() <= imageWidth - 1 && c.y() >= 1 && c.y() <= imageHeight - 1))
      return false;
  // The first row whose centre lies below y.
  const auto rowBelow = [](double y) { return static_cast<int>(std::floor(y - 0.5)) + 1; };
  stroke.count = 0;
  // Each side of the rectangle from its upper corner p to its lower corner q; the left ones
  // cross half a pixel to the right of the edge, the right ones half a pixel to the left.
  const auto edge = [&](QPointF p, QPointF q, bool onLeft) {
    if (p.y() == q.y()) return;
    StrokeEdge& e = stroke.edges[static_cast<std::size_t>(stroke.count++)];
    const double slope = (q.x() - p.x()) / (q.y() - p.y());
    e.first = rowBelow(p.y());
    e.end = rowBelow(q.y());
    const double outside = onLeft ? 0.5 : -0.5;
    const double crossing = p.x() + outside + (e.first + 0.5 - p.y()) * slope;
    e.x = static_cast<std::int64_t>(crossing * 65536.) - (onLeft ? 32768 : -32768);
    e.slope = static_cast<std::int64_t>(slope * 65536.);
  };
  edge(top, left, true);
  edge(left, bottom, true);
  edge(top, right, false);
  edge(right, bottom, false);
  return true;
}

void RasterEngine::Pending::Drop() {
  commands.clear();
  fills.clear();
  outlines.clear();
  strokes.clear();
  texts.clear();
  placed.clear();
  painted.clear();
  blends.clear();
  blendColour.reset();
}

RasterEngine::RasterEngine(const platform::Screen& screen, Options options)
    : screen_(screen), options_(options) {
  image_ = QImage(1, 1, QImage::Format_RGB32);
  image_.fill(background_);
}

// Nothing can look at the image any more, so what is still listed is dropped undrawn.
RasterEngine::~RasterEngine() {
  EndPainting();
}

void RasterEngine::List(const platform::DrawList& list) {
  for (const platform::DrawCommand& command : list.Commands()) {
    std::visit(
        [this](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, platform::DrawLine>) {
            Line(c.x1, c.y1, c.x2, c.y2, c.colour);
          } else if constexpr (std::is_same_v<T, platform::DrawRectangle>) {
            Rectangle(c.x1, c.y1, c.x2, c.y2, c.colour);
          } else if constexpr (std::is_same_v<T, platform::DrawText>) {
            PrintText(c.text, c.font, c.colour);
          } else if constexpr (std::is_same_v<T, platform::DrawPenWidth>) {
            penWidth_ = std::max(1, c.pixels);
          } else if constexpr (std::is_same_v<T, platform::DrawLineStyle>) {
            style_ = c.style;
          } else if constexpr (std::is_same_v<T, platform::DrawTextPosition>) {
            textX_ = c.x;
            textY_ = c.y;
          } else if constexpr (std::is_same_v<T, platform::DrawClear>) {
            Clear(c.background);
          }
        },
        command);
  }
}

QRect RasterEngine::Draw(const platform::DrawList& list) {
  List(list);
  Flush();
  return std::exchange(reached_, QRect());
}

const QImage& RasterEngine::Image() const {
  // Drawing what is listed changes nothing a caller can tell apart, but the pixels.
  const_cast<RasterEngine*>(this)->Flush();
  EndPainting();
  return image_;
}

QPainter& RasterEngine::TextPainter(platform::Colour colour) {
  // The painter draws at once, so whatever was listed before must be in the image first.
  Flush();
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painterColour_.reset();
    painterFont_.reset();
  }
  // A text pen is the plain pen of its colour, as QPainter::setPen(QColor) makes it.
  if (painterColour_ != colour) {
    painter_->setPen(ToQColor(colour));
    painterColour_ = colour;
  }
  return *painter_;
}

void RasterEngine::EndPainting() const {
  if (painter_) painter_.reset();
  bits_ = nullptr;
}

void RasterEngine::Touched(const QRect& pixels) {
  const QRect area = pixels & image_.rect();
  if (area.isEmpty()) return;
  damage_ |= area;
  reached_ |= area;
}

// A shallow copy: the image parts from it when next drawn on, as bits_ is taken afresh.
void RasterEngine::Keep() {
  Flush();
  EndPainting();
  kept_ = image_;
  damage_ = QRect();
}

std::optional<QRect> RasterEngine::RestoreKept() {
  if (kept_.isNull() || kept_.size() != image_.size()) return std::nullopt;
  // Whatever is still listed came after Keep, within the damage, so it need not be drawn.
  pending_.Drop();
  EndPainting();
  const QRect area = std::exchange(damage_, QRect());
  if (area.isEmpty()) return area;
  const qsizetype bytes = static_cast<qsizetype>(area.width()) * 4;
  for (int y = area.top(); y <= area.bottom(); ++y)
    std::memcpy(image_.scanLine(y) + area.left() * 4, kept_.constScanLine(y) + area.left() * 4,
                static_cast<std::size_t>(bytes));
  return area;
}

QPointF RasterEngine::ToPixels(double x, double y) const {
  return {x / screen_.TwipsPerPixelX(), y / screen_.TwipsPerPixelY()};
}

void RasterEngine::Clear(platform::Colour background) {
  // All of the image is filled over, so what is listed need not be drawn first.
  pending_.Drop();
  EndPainting();
  background_ = ToQColor(background);
  image_.fill(background_);
  textX_ = textY_ = 0;
  kept_ = QImage();
  Touched(image_.rect());
}

void RasterEngine::AddCommand(Kind kind, int top, int bottom, std::size_t index) {
  pending_.commands.push_back({kind, top, bottom, static_cast<std::uint32_t>(index)});
  if (pending_.commands.size() >= kMostPending) Flush();
}

void RasterEngine::AddFill(int left, int top, int right, int bottom, QRgb rgb) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, image_.width());
  bottom = std::min(bottom, image_.height());
  if (left >= right || top >= bottom) return;
  pending_.fills.push_back({left, right, rgb});
  AddCommand(Kind::Fill, top, bottom, pending_.fills.size() - 1);
  Touched(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

bool RasterEngine::AddStroke(QPointF a, QPointF b, QRgb rgb) {
  StrokeCommand stroke;
  if (!StrokeEdges(a, b, penWidth_, image_.width(), image_.height(), stroke)) return false;
  stroke.rgb = rgb;
  int top = INT_MAX, bottom = INT_MIN;
  for (int k = 0; k < stroke.count; ++k) {
    top = std::min(top, stroke.edges[static_cast<std::size_t>(k)].first);
    bottom = std::max(bottom, stroke.edges[static_cast<std::size_t>(k)].end);
  }
  if (top >= bottom) return true;
  pending_.strokes.push_back(stroke);
  AddCommand(Kind::Stroke, top, bottom, pending_.strokes.size() - 1);
  // The caps and the rounding reach no further than the pen's width and a pixel past the ends.
  const int reach = penWidth_ + 1;
  Touched(QRectF(a, b).normalized().toAlignedRect().adjusted(-reach, -reach, reach, reach));
  return true;
}

// A line or outline of an opaque pen is drawn aliased: each pixel the painter covers takes the
// pen's colour and the others keep theirs, whatever colour either is. Drawn white on a clear
// image of the same size, so that the painter clips it just as on the canvas, the covered
// pixels are the ones not clear, and listed as runs in the pen's colour they are the painter's
// drawing to the pixel, kept in order with the rest of the list. The painter is slow, so the
// tracing is left to the workers too; only text the painter shapes, which blends, still has
// it draw on the image itself.
void RasterEngine::AddPainted(QPointF a, QPointF b, bool outline, platform::Colour colour) {
  // Past the pen's half width, the square caps and the bevelled corners reach no further
  // than the pen's whole width, and a pixel more for the rounding.
  const int reach = penWidth_ + 2;
  const QRectF bounds = outline ? QRectF(a.x(), a.y(), b.x(), b.y()) : QRectF(a, b).normalized();
  const QRect box = bounds.toAlignedRect().adjusted(-reach, -reach, reach, reach) & image_.rect();
  if (box.isEmpty()) return;
  pending_.painted.push_back({a, b, outline, penWidth_, style_, ToQColor(colour).rgb(), box});
  AddCommand(Kind::Runs, box.top(), box.bottom() + 1, pending_.painted.size() - 1);
  Touched(box);
}

void RasterEngine::Trace(PaintedCommand& command, Tracer& tracer, std::uint32_t tracerIndex,
                         QSize size) {
  if (tracer.scratch.size() != size) {
    tracer.painter.reset();
    // One byte a pixel: the painter's pixels depend on the shape and the clip, not the format.
    tracer.scratch = QImage(size, QImage::Format_Alpha8);
    tracer.scratch.fill(0);
  }
  // Without the memory for the tracing image the line is left out: a picture short of a line
  // while memory is short, rather than no program.
  if (tracer.scratch.isNull()) {
    command.tracer = tracerIndex;
    command.first = static_cast<std::uint32_t>(tracer.runs.size());
    command.count = 0;
    return;
  }
  if (!tracer.painter) {
    tracer.painter = std::make_unique<QPainter>(&tracer.scratch);
    tracer.painter->setBrush(Qt::NoBrush);
    tracer.pen.reset();
  }
  const PenKey key{0xFFFFFF, command.width, command.style};
  if (tracer.pen != key) {
    QPen pen(Qt::white);
    pen.setWidth(command.width);
    pen.setStyle(command.style == platform::LineStyle::Dashed ? Qt::DashLine : Qt::SolidLine);
    tracer.painter->setPen(pen);
    tracer.pen = key;
  }
  if (command.outline)
    tracer.painter->drawRect(QRectF(command.a.x(), command.a.y(), command.b.x(), command.b.y()));
  else
    tracer.painter->drawLine(command.a, command.b);
  command.tracer = tracerIndex;
  command.first = static_cast<std::uint32_t>(tracer.runs.size());
  uchar* bits = tracer.scratch.bits();
  const qsizetype stride = tracer.scratch.bytesPerLine();
  const QRect& box = command.box;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    uchar* row = bits + y * stride;
    const int end = box.right() + 1;
    int x = box.left();
    while (x < end) {
      // Mostly clear: eight pixels at a time.
      std::uint64_t eight = 0;
      if (x + 8 <= end && (std::memcpy(&eight, row + x, 8), eight == 0)) {
        x += 8;
        continue;
      }
      if (row[x] == 0) {
        ++x;
        continue;
      }
      const int left = x;
      while (x < end && row[x] != 0) row[x++] = 0;
      tracer.runs.push_back({y, left, x});
    }
  }
  command.count = static_cast<std::uint32_t>(tracer.runs.size()) - command.first;
}

void RasterEngine::Line(double x1, double y1, double x2, double y2, platform::Colour colour) {
  const QPointF a = ToPixels(x1, y1), b = ToPixels(x2, y2);
  const bool across = a.y() == b.y() && a.x() != b.x(), down = a.x() == b.x() && a.y() != b.y();
  // A line shorter than a pixel has its caps placed a hair off by the painter, which shows
  // where they fall on a pixel's centre (at 120 DPI some do), so those are left to it.
  const bool wideSolid = style_ == platform::LineStyle::Solid && penWidth_ >= 2 &&
                         penWidth_ % 2 == 0 && std::hypot(b.x() - a.x(), b.y() - a.y()) >= 1;
  // A wide solid line along an axis is, with the pen's square caps, a rectangle half the width
  // past its ends and to either side: filled, it is the stroker's pixels at a sliver of the
  // cost, and a full redraw draws thousands of them. An edge on a pixel's centre is the
  // exception: the painter reaches it through its own rounding of the caps, which puts the
  // centre inside or outside by the line's direction (at 120 DPI whole twips fall there), so
  // such a line is left to the painter.
  const double h = penWidth_ / 2.0;
  const QRectF r = QRectF(a, b).normalized().adjusted(-h, -h, h, h);
  if (wideSolid && (across || down) &&
      !(OnPixelCentre(r.left()) || OnPixelCentre(r.right()) || OnPixelCentre(r.top()) ||
        OnPixelCentre(r.bottom()))) {
    const QRgb rgb = ToQColor(colour).rgb();
    auto fill = [&](int l, int t, int rr, int bb) { AddFill(l, t, rr, bb, rgb); };
    FillBand(fill, r.left(), r.top(), r.right(), r.bottom());
  } else if (!wideSolid || across || down || !AddStroke(a, b, ToQColor(colour).rgb())) {
    AddPainted(a, b, false, colour);
  }
}

void RasterEngine::Rectangle(double x1, double y1, double x2, double y2, platform::Colour colour) {
  const QRectF exact = QRectF(ToPixels(x1, y1), ToPixels(x2, y2)).normalized();
  // The painter's stroker hands the outline to the rasteriser at the nearest 64th of a pixel.
  const auto snap = [](double v) { return std::round(v * 64) / 64; };
  const QRectF r(QPointF(snap(exact.left()), snap(exact.top())),
                 QPointF(snap(exact.right()), snap(exact.bottom())));
  if (style_ == platform::LineStyle::Solid && penWidth_ >= 2 && penWidth_ % 2 == 0) {
    const double h = penWidth_ / 2.0;
    const int top = std::max(FirstPixel(r.top() - h), 0);
    const int bottom = std::min(FirstPixel(r.bottom() + h), image_.height());
    if (top < bottom) {
      pending_.outlines.push_back({r, penWidth_, ToQColor(colour).rgb()});
      AddCommand(Kind::Outline, top, bottom, pending_.outlines.size() - 1);
      const int reach = penWidth_ / 2 + 1;
      Touched(r.toAlignedRect().adjusted(-reach, -reach, reach, reach));
    }
  } else {
    AddPainted(exact.topLeft(), QPointF(exact.width(), exact.height()), true, colour);
  }
}

void RasterEngine::PrintText(const std::string& text, const platform::Font& font,
                             platform::Colour colour) {
  // Compared in place: a label a duct, and copying the font's name for each costs.
  if (fontKey_ != font) {
    font_ = QFont(QString::fromStdString(font.name));
    font_.setPointSizeF(font.points);
    font_.setBold(font.bold);
    metrics_.emplace(font_);
    fontKey_ = font;
    glyphCache_ = nullptr;
    for (auto& [cacheKey, cache] : glyphCaches_)
      if (cacheKey == font) glyphCache_ = cache.get();
    if (!glyphCache_) {
      glyphCaches_.emplace_back(font, std::make_unique<GlyphCache>());
      glyphCache_ = glyphCaches_.back().second.get();
      glyphCache_->pairKerns.assign(128 * 128, kUnknownKern);
      glyphCache_->places.assign(kGlyphPlaces, -1);
    }
  }
  if (PrintCached(text, colour)) {
    textY_ += metrics_->height() * screen_.TwipsPerPixelY();
    return;
  }
  QPainter& painter = TextPainter(colour);
  if (painterFont_ != font) {
    painter.setFont(font_);
    painterFont_ = font;
  }
  const QPointF at = ToPixels(textX_, textY_);
  painter.drawText(QPointF(at.x(), at.y() + metrics_->ascent()), QString::fromStdString(text));
  textY_ += metrics_->height() * screen_.TwipsPerPixelY();
  // Shaped text may reach anywhere its glyphs and their overhangs take it.
  Touched(image_.rect());
}

const RasterEngine::Glyph& RasterEngine::CachedGlyph(GlyphCache& cache, char c, int fx, int fy) {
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

bool RasterEngine::PrintCached(const std::string& text, platform::Colour colour) {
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
    std::int32_t& kern = cache.pairKerns[p * 128 + c];
    // The shaper moves the second of a pair that kerns by a whole number of 64ths, however
    // the pair stands in the text, so the pair's width tells how far.
    if (kern == kUnknownKern) {
      QString pair;
      pair.append(QChar(p)).append(QChar(c));
      kern = Fixed64(metrics_->horizontalAdvance(pair)) - cache.advance64[p] - cache.advance64[c];
    }
  }
  const QPointF at = ToPixels(textX_, textY_);
  int x64 = Fixed64(at.x());
  const int y64 = Fixed64(at.y() + metrics_->ascent());
  // The glyphs are rendered here, on the thread that owns the fonts, and only their places
  // are listed.
  const std::size_t first = pending_.placed.size();
  int top = INT_MAX, bottom = INT_MIN, left = INT_MAX, right = INT_MIN;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    // The text engine places glyphs at fractions of a pixel across but rounds the baseline
    // to a whole row: a half is all that tells two baselines' renderings apart.
    const Glyph& g = CachedGlyph(cache, ch, x64 & 63, y64 & 32);
    if (g.width > 0) {
      const int ox = (x64 >> 6) + g.left, oy = (y64 >> 6) + g.top;
      pending_.placed.push_back({&g, ox, oy});
      top = std::min(top, oy);
      bottom = std::max(bottom, oy + g.height);
      left = std::min(left, ox);
      right = std::max(right, ox + g.width);
    }
    x64 += cache.advance64[static_cast<unsigned char>(ch)];
    if (i + 1 < text.size())
      x64 += cache.pairKerns[static_cast<unsigned char>(ch) * 128 +
                             static_cast<unsigned char>(text[i + 1])];
  }
  top = std::max(top, 0);
  bottom = std::min(bottom, image_.height());
  if (top >= bottom) {
    pending_.placed.resize(first);
    return true;
  }
  const std::uint32_t rgb = ToQColor(colour).rgb();
  if (pending_.blendColour != rgb) {
    pending_.blendColour = rgb;
    std::array<std::uint32_t, 256>& source = pending_.blends.emplace_back();
    for (std::uint32_t a = 0; a < 256; ++a) source[a] = ByteMul(rgb, a);
  }
  pending_.texts.push_back({static_cast<std::uint32_t>(first),
                            static_cast<std::uint32_t>(pending_.placed.size() - first),
                            static_cast<std::uint32_t>(pending_.blends.size() - 1)});
  AddCommand(Kind::Text, top, bottom, pending_.texts.size() - 1);
  Touched(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
  return true;
}

// Every listed drawing is drawn by each band it reaches, clipped to the band's rows, and each
// band draws the list from first to last. A pixel lies in one band only, so it is written by
// one thread, in the order the calls came: the image is the one drawing the calls one after
// another would give, to the bit, however the bands are shared among the threads.
void RasterEngine::Flush() {
  if (pending_.commands.empty()) return;
  if (!bits_) {
    bits_ = image_.bits();
    stride_ = image_.bytesPerLine();
  }
  const Band whole{bits_, stride_, image_.width(), 0, image_.height()};
  const unsigned threads = platform::CpuCount();
  std::vector<PaintedCommand>& painted = pending_.painted;
  for (Tracer& tracer : tracers_) tracer.runs.clear();
  // A few calls, as when the user draws a duct, are drawn here: waking workers costs more.
  if (pending_.commands.size() < options_.parallelThreshold || threads == 1) {
    if (tracers_.empty()) tracers_.resize(1);
    for (PaintedCommand& command : painted) Trace(command, tracers_[0], 0, image_.size());
    DrawBand(whole);
  } else {
    if (!workers_) workers_ = std::make_unique<platform::WorkerPool>(threads - 1);
    tracers_.resize(workers_->Workers() + 1);
    // The painted commands first, each traced by whichever thread takes it, as each is drawn
    // only on pixels of its own; then the bands.
    const int lots = static_cast<int>((painted.size() + kTracedTogether - 1) / kTracedTogether);
    if (lots > 0) {
      const platform::WorkerPool::Job trace = [&](std::size_t lot, unsigned thread) {
        const std::size_t first = lot * kTracedTogether;
        const std::size_t end = std::min(painted.size(), first + kTracedTogether);
        for (std::size_t i = first; i < end; ++i)
          Trace(painted[i], tracers_[thread], thread, image_.size());
      };
      workers_->Run(static_cast<std::size_t>(lots), trace);
    }
    // Twice as many bands as threads, so that a thread the machine is slow to run holds up
    // less of the image.
    const int bands =
        std::clamp(whole.bottom / kLeastBandRows, 1, 2 * static_cast<int>(workers_->Workers() + 1));
    const platform::WorkerPool::Job draw = [&](std::size_t item, unsigned) {
      const int i = static_cast<int>(item);
      Band band = whole;
      band.top = whole.bottom * i / bands;
      band.bottom = whole.bottom * (i + 1) / bands;
      DrawBand(band);
    };
    workers_->Run(static_cast<std::size_t>(bands), draw);
  }
  pending_.Drop();
}

void RasterEngine::DrawBand(const Band& band) const {
  for (const Command& command : pending_.commands) {
    if (command.bottom <= band.top || command.top >= band.bottom) continue;
    const int top = std::max(command.top, band.top);
    const int bottom = std::min(command.bottom, band.bottom);
    switch (command.kind) {
      case Kind::Fill: {
        const FillCommand& f = pending_.fills[command.index];
        for (int y = top; y < bottom; ++y)
          std::fill(band.Row(y) + f.left, band.Row(y) + f.right, f.rgb);
        break;
      }
      case Kind::Outline: {
        const OutlineCommand& o = pending_.outlines[command.index];
        auto fill = [&](int l, int t, int r, int b) {
          l = std::max(l, 0);
          r = std::min(r, band.width);
          for (int y = std::max(t, top); y < std::min(b, bottom); ++y)
            if (l < r) std::fill(band.Row(y) + l, band.Row(y) + r, o.rgb);
        };
        FillOutline(fill, o.rect, o.width);
        break;
      }
      case Kind::Stroke: {
        const StrokeCommand& s = pending_.strokes[command.index];
        // The first pixel whose centre lies past x, in 65536ths of a pixel.
        const auto pixelPast = [](std::int64_t x) {
          return static_cast<int>(((x - 32768) >> 16) + 1);
        };
        for (int row = top; row < bottom; ++row) {
          std::int64_t left = INT64_MAX, right = INT64_MIN;
          for (int k = 0; k < s.count; ++k) {
            const StrokeEdge& e = s.edges[static_cast<std::size_t>(k)];
            if (row < e.first || row >= e.end) continue;
            const std::int64_t x = e.x + (row - e.first) * e.slope;
            left = std::min(left, x);
            right = std::max(right, x);
          }
          if (right > left) {
            const int first = pixelPast(left), end = pixelPast(right);
            if (end > first) std::fill(band.Row(row) + first, band.Row(row) + end, s.rgb);
          }
        }
        break;
      }
      case Kind::Runs: {
        const PaintedCommand& r = pending_.painted[command.index];
        const std::vector<Run>& runs = tracers_[r.tracer].runs;
        for (std::uint32_t n = r.first; n < r.first + r.count; ++n) {
          const Run& run = runs[n];
          if (run.row >= bottom) break;
          if (run.row >= top)
            std::fill(band.Row(run.row) + run.left, band.Row(run.row) + run.right, r.rgb);
        }
        break;
      }
      case Kind::Text: {
        const TextCommand& t = pending_.texts[command.index];
        const std::uint32_t* source = pending_.blends[t.blend].data();
        for (std::uint32_t n = t.first; n < t.first + t.count; ++n) {
          const PlacedGlyph& p = pending_.placed[n];
          const Glyph& g = *p.glyph;
          const int firstColumn = std::max(0, -p.x),
                    endColumn = std::min(g.width, band.width - p.x);
          for (int j = std::max(0, top - p.y); j < g.height && p.y + j < bottom; ++j) {
            std::uint32_t* row = band.Row(p.y + j) + p.x;
            const std::uint8_t* cov = g.coverage.data() + j * g.width;
            const int first = std::max(firstColumn, g.rows[static_cast<std::size_t>(j)].first);
            const int end = std::min(endColumn, g.rows[static_cast<std::size_t>(j)].second);
            // No branches: blending at no coverage keeps the pixel and at full coverage gives
            // the colour, to the bit, and a guess at which a pixel has costs more than the
            // blend.
            for (int i = first; i < end; ++i) row[i] = Blend(source[cov[i]], row[i]);
          }
        }
        break;
      }
    }
  }
}

// What is listed was clipped to the old size, and is drawn before the image changes.
void RasterEngine::Resize(QSize pixels) {
  pixels = pixels.expandedTo(QSize(1, 1));
  if (image_.size() == pixels) return;
  Flush();
  EndPainting();
  QImage grown(pixels, QImage::Format_RGB32);
  grown.fill(background_);
  QPainter painter(&grown);
  painter.drawImage(0, 0, image_);
  image_ = grown;
  kept_ = QImage();
}

}  // namespace ventaro::qt
