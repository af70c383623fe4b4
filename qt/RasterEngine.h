// Draws draw lists into an image, in pixels, in a fraction of QPainter's time, and to the
// pixels QPainter draws for the same calls on an image of the same size (aliased): the tests
// compare every pixel of random lines and labels, and of the grid editor's pictures (lines, end
// marks, labels, highlights) of random networks from one duct to the largest project, with
// labels and without, at 72, 96, 110, 120 and 144 DPI, and find none apart. A full redraw of a
// large project makes some hundred thousand calls; drawn one by one through the painter they
// take several times as long (measured in bench/), so the engine turns them into its own list
// first: wide solid lines along an axis are filled, other wide solid lines and even outlines
// are filled between their edges as the painter's rasteriser steps them, plain ASCII labels
// are blended from cached glyphs, and the lines and outlines it cannot fill itself (among them
// the lines along an axis with an edge on a pixel's centre, which the painter's own rounding
// decides) are traced by the painter on each thread's own scratch image. The image is then
// split into horizontal bands and each band's thread draws the whole list in order within its
// own rows. A short list is drawn on the calling thread alone. Text that needs the shaper is
// drawn by one painter that stays open on the image between lists, with its pen and font set
// only when they change.
//
// The engine keeps the pen, the line style and the text position from one list to the next:
// a list continues the one before. It notes what its drawings reach, so that a window repaints
// only those pixels, and can put back a kept image where it has drawn since.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Screen.h"
#include "platform/Workers.h"

namespace ventaro::qt {

class RasterEngine {
 public:
  struct Options {
    // How many drawings it takes for a list to be drawn in bands by the workers rather than
    // by the calling thread alone, where waking them costs more than they save.
    std::size_t parallelThreshold = 256;
  };

  // Twips become pixels at the screen's resolution. The image starts white, 1 x 1.
  explicit RasterEngine(const platform::Screen& screen, Options options);
  RasterEngine(const RasterEngine&) = delete;
  RasterEngine& operator=(const RasterEngine&) = delete;
  ~RasterEngine();

  // Takes in list's drawing commands, in order after those taken before (the printer's page
  // set-up, Refresh, Keep and RestoreKept are not drawing and pass by), to be drawn with them.
  void List(const platform::DrawList& list);
  // Draws list after everything listed so far, and answers the pixels all of it reached.
  QRect Draw(const platform::DrawList& list);

  // The image with everything drawn so far.
  const QImage& Image() const;
  QSize Size() const { return image_.size(); }
  // Sizes the image, keeping what it held and filling the rest with the background.
  void Resize(QSize pixels);

  // Keeps the image as it is now; RestoreKept puts it back wherever something has been drawn
  // since, answering those pixels, or nothing when there is none to put back: nothing was
  // kept, or the image has been cleared or resized since.
  void Keep();
  std::optional<QRect> RestoreKept();

 private:
  struct PenKey {
    platform::Colour colour;
    int width;
    platform::LineStyle style;
    bool operator==(const PenKey&) const = default;
  };
  // One character's coverage (0-255) as drawText renders it at one fraction of a pixel.
  struct Glyph {
    int left = 0, top = 0;  // offset of the coverage box from the pen's whole pixel
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;
    std::vector<std::pair<int, int>> rows;  // each row's columns [first, end) not 0
  };
  // One edge of a wide line's outline, in the fixed point the painter's rasteriser uses.
  struct StrokeEdge {
    int first, end;         // rows [first, end)
    std::int64_t x, slope;  // the crossing on the first row, and its step, in 65536ths
  };

  // Drawings listed and not yet drawn, in pixels, each with the rows [top, bottom) it may
  // touch so that a band passes over the others at a glance. The kinds keep their details in
  // lists of their own, so that the list every band reads is short.
  enum class Kind : std::uint8_t { Fill, Outline, Stroke, Text, Runs };
  struct Command {
    Kind kind;
    int top, bottom;
    std::uint32_t index;  // into the kind's list
  };
  struct FillCommand {
    int left, right;  // columns [left, right), clipped to the image; rows are the command's
    QRgb rgb;
  };
  struct OutlineCommand {
    QRectF rect;
    int width;
    QRgb rgb;
  };
  struct StrokeCommand {
    std::array<StrokeEdge, 4> edges;
    int count;
    QRgb rgb;
  };
  // The pixels the painter covers on some rows, [left, right) on row.
  struct Run {
    int row, left, right;
  };
  // A line or outline the painter draws, traced when the list is drawn.
  struct PaintedCommand {
    QPointF a, b;  // a line's ends, or an outline's top left corner and its size
    bool outline;
    int width;
    platform::LineStyle style;
    QRgb rgb;
    QRect box;  // the pixels it can reach, inside the image
    // Where the tracing left its pixels: in which tracer's runs, row by row.
    std::uint32_t tracer = 0, first = 0, count = 0;
  };
  struct PlacedGlyph {
    const Glyph* glyph;  // in a glyph cache, which never moves or drops a glyph
    int x, y;            // the coverage box's top left pixel
  };
  struct TextCommand {
    std::uint32_t first, count;  // in placed
    std::uint32_t blend;         // in blends
  };
  struct Pending {
    std::vector<Command> commands;
    std::vector<FillCommand> fills;
    std::vector<OutlineCommand> outlines;
    std::vector<StrokeCommand> strokes;
    std::vector<TextCommand> texts;
    std::vector<PaintedCommand> painted;
    std::vector<PlacedGlyph> placed;
    // A text colour at each coverage, ready to blend: one table each time the colour changes.
    std::vector<std::array<std::uint32_t, 256>> blends;
    std::optional<QRgb> blendColour;  // the last table's
    void Drop();
  };
  // Where a band draws: the image's pixels and the rows that are the band's.
  struct Band {
    uchar* bits;
    qsizetype stride;
    int width;
    int top, bottom;
    QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(bits + y * stride); }
  };
  QPointF ToPixels(double x, double y) const;
  // The painter open on the image for text the glyph cache cannot draw, with the text pen of
  // colour, and everything listed drawn before it.
  QPainter& TextPainter(platform::Colour colour);
  void EndPainting() const;
  // Notes pixels a drawing reaches (within the image): they are damaged since the last Keep,
  // and answered by Draw.
  void Touched(const QRect& pixels);
  // The drawing commands, in twips, as the list gives them.
  void Clear(platform::Colour background);
  void Line(double x1, double y1, double x2, double y2, platform::Colour colour);
  void Rectangle(double x1, double y1, double x2, double y2, platform::Colour colour);
  void PrintText(const std::string& text, const platform::Font& font, platform::Colour colour);
  // Lists whole pixels [left, right) x [top, bottom), clipped to the image: what
  // QPainter::fillRect does with an opaque colour, without its overhead.
  void AddFill(int left, int top, int right, int bottom, QRgb rgb);
  // Lists a wide solid line, pixel for pixel as the painter's stroke; false, listing nothing,
  // when it is one to leave to the painter.
  bool AddStroke(QPointF a, QPointF b, QRgb rgb);
  // The edges of a wide solid line from a to b, in pixels and the ends apart, as the painter's
  // rasteriser steps them; false for a stroke that reaches within a pixel of the image's sides.
  static bool StrokeEdges(QPointF a, QPointF b, int width, int imageWidth, int imageHeight,
                          StrokeCommand& stroke);
  // Lists a line from a to b, or an outline with its top left corner at a and b its width
  // and height, as the painter draws it with the current pen in colour.
  void AddPainted(QPointF a, QPointF b, bool outline, platform::Colour colour);
  // A thread's own image and painter to trace painted commands on.
  struct Tracer {
    QImage scratch;  // clear but while a command is traced on it
    std::unique_ptr<QPainter> painter;
    std::optional<PenKey> pen;
    std::vector<Run> runs;
  };
  // Draws command on tracer's image of the given size, white on clear, and reads back as runs
  // the pixels the painter covered, leaving the image clear again. tracerIndex is tracer's.
  static void Trace(PaintedCommand& command, Tracer& tracer, std::uint32_t tracerIndex, QSize size);
  void AddCommand(Kind kind, int top, int bottom, std::size_t index);
  // Draws everything listed, in the order listed, and empties the list.
  void Flush();
  void DrawBand(const Band& band) const;
  // Lists text of the current font through the glyph cache; false when the text needs the
  // shaper (a character outside plain ASCII).
  bool PrintCached(const std::string& text, platform::Colour colour);

  // A label is a handful of characters out of a dozen, drawn tens of thousands of times: the
  // shaper and the painter's text path cost far more than blending the coverage ourselves.
  struct GlyphCache {
    std::array<int, 128> advance64{};  // in 64ths of a pixel; 0 when not yet measured
    // 128 x 128: how far a pair of characters moves the second one, in 64ths of a pixel;
    // kUnknownKern when not yet measured.
    std::vector<std::int32_t> pairKerns;
    // Printable characters only, at 64 fractions across and 2 down: the glyph's place in
    // glyphs, or -1 when not yet rendered.
    std::vector<std::int32_t> places;
    std::deque<Glyph> glyphs;  // a deque, so that listed text may point into it
  };
  const Glyph& CachedGlyph(GlyphCache& cache, char c, int fx, int fy);

  const platform::Screen& screen_;
  QImage image_;
  mutable std::unique_ptr<QPainter> painter_;
  mutable uchar* bits_ = nullptr;  // the image's pixels, while no copy of it can share them
  qsizetype stride_ = 0;
  std::optional<platform::Colour> painterColour_;  // the open painter's text colour
  std::optional<platform::Font> painterFont_;      // the open painter's font
  std::optional<platform::Font> fontKey_;          // the font and metrics last asked for
  QFont font_;
  std::optional<QFontMetricsF> metrics_;
  std::vector<std::pair<platform::Font, std::unique_ptr<GlyphCache>>> glyphCaches_;
  GlyphCache* glyphCache_ = nullptr;  // the current font's
  Pending pending_;
  // One a thread, tracer 0 the calling thread's. A deque, because a tracer's painter holds the
  // address of its image: growing the list must never move a tracer.
  std::deque<Tracer> tracers_;
  // Workers that stay for the canvas's life, asleep between lists; started by the first list
  // long enough for them.
  std::unique_ptr<platform::WorkerPool> workers_;
  Options options_;
  QRect reached_;  // what the list being drawn has reached
  QImage kept_;    // the image as Keep found it; null when there is none to put back
  QRect damage_;   // the pixels drawn on since Keep
  QColor background_ = Qt::white;
  int penWidth_ = 1;
  platform::LineStyle style_ = platform::LineStyle::Solid;
  double textX_ = 0, textY_ = 0;
};

}  // namespace ventaro::qt
