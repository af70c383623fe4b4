#include "qt/QtPrinter.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <list>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>

#include "platform/SafeFile.h"
#include "qt/QtColour.h"

namespace ventaro::qt {

namespace {

constexpr double kTwipsPerInch = 1440;

QPageLayout::Orientation ToQt(platform::Orientation orientation) {
  return orientation == platform::Orientation::Landscape ? QPageLayout::Landscape
                                                         : QPageLayout::Portrait;
}

QFont ToQFont(const platform::Font& font) {
  // Arial comes out as Liberation Sans, its metric twin, through fontconfig's substitution.
  QFont qfont(QString::fromStdString(font.name));
  qfont.setPointSizeF(font.points);
  qfont.setBold(font.bold);
  return qfont;
}

// Device pixels and twips at the printer's resolution, the origin at the paint rect's corner.
struct Scale {
  double dpi;
  double ToDevice(double twips) const { return twips * dpi / kTwipsPerInch; }
  double ToTwips(double device) const { return device * kTwipsPerInch / dpi; }
};

}  // namespace

// Each piece of text shaped once a document: a data printout draws the same few captions and
// values on thousands of pages, and shaping them is most of its cost. A piece keeps its glyphs
// placed from its baseline's start and its advance, as the font's metrics give them, so that
// drawing the glyphs puts them exactly where drawing the text would.
class QtPrinter::ShapedTexts {
 public:
  explicit ShapedTexts(QPaintDevice& device) : device_(device) {}

  struct Shaped {
    QList<QGlyphRun> runs;
    double advance;  // [device pixels]
  };

  // The current font for the pieces that follow.
  void SetFont(const platform::Font& font) {
    auto found = std::find_if(fonts_.begin(), fonts_.end(),
                              [&](const FontTexts& each) { return each.font == font; });
    if (found == fonts_.end()) {
      fonts_.push_back({font, ToQFont(font), std::nullopt, {}});
      found = std::prev(fonts_.end());
      found->metrics.emplace(found->qfont, &device_);
    }
    current_ = &*found;
  }
  const QFont& Font() const { return current_->qfont; }
  const QFontMetricsF& Metrics() const { return *current_->metrics; }

  const Shaped& Shape(const QString& piece) {
    auto& texts = current_->texts;
    if (const auto found = texts.find(piece); found != texts.end()) return found->second;
    // Values differ from duct to duct; past this many pieces a font starts afresh, which
    // bounds the memory a printout of any size takes.
    if (texts.size() >= kMostPieces) texts.clear();
    QTextLayout layout(piece, current_->qfont, &device_);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    Shaped shaped{layout.glyphRuns(), current_->metrics->horizontalAdvance(piece)};
    // The layout places its glyphs below the line's top; the baseline is at its ascent, a
    // whole number of the font's fixed-point units, so moving them up by it is exact.
    const double ascent = line.ascent();
    for (QGlyphRun& run : shaped.runs) {
      QList<QPointF> positions = run.positions();
      for (QPointF& position : positions) position.ry() -= ascent;
      run.setPositions(positions);
    }
    return texts.emplace(piece, std::move(shaped)).first->second;
  }

 private:
  static constexpr std::size_t kMostPieces = 16384;
  struct FontTexts {
    platform::Font font;
    QFont qfont;
    std::optional<QFontMetricsF> metrics;
    std::unordered_map<QString, Shaped> texts;
  };
  QPaintDevice& device_;
  std::list<FontTexts> fonts_;  // a list: current_ stays where it is as fonts are added
  FontTexts* current_ = nullptr;
};

QtPrinter::QtPrinter(QPrinter& printer) : printer_(printer) {
  StartDocument(printer_.pageLayout().orientation());
}

// Each document is played from the start of its own list, so it begins with the pen the
// drawing had, whatever became of the documents before it.
void QtPrinter::StartDocument(QPageLayout::Orientation orientation) {
  document_.pages.push_back({orientation, {}});
  platform::DrawList& list = document_.pages.back().list;
  list.SetPenWidth(penWidth_);
  list.SetLineStyle(style_);
}

QtPrinter::~QtPrinter() = default;

QRectF QtPrinter::PaintRectTwips(QPageLayout::Orientation orientation) const {
  QPageLayout layout = printer_.pageLayout();
  layout.setOrientation(orientation);
  const QRectF inches = layout.paintRect(QPageLayout::Inch);
  return {0, 0, inches.width() * kTwipsPerInch, inches.height() * kTwipsPerInch};
}

double QtPrinter::WidthTwips() const {
  return PaintRectTwips(document_.pages.back().orientation).width();
}

double QtPrinter::HeightTwips() const {
  return PaintRectTwips(document_.pages.back().orientation).height();
}

platform::PageSize QtPrinter::SizeTurned(platform::Orientation orientation) const {
  const QRectF area = PaintRectTwips(ToQt(orientation));
  return {area.width(), area.height()};
}

void QtPrinter::Clear(platform::Colour background) {
  document_.pages.back().list.Clear(background);
}

void QtPrinter::Line(double x1, double y1, double x2, double y2, platform::Colour colour) {
  document_.pages.back().list.Line(x1, y1, x2, y2, colour);
}

void QtPrinter::Rectangle(double x1, double y1, double x2, double y2, platform::Colour colour) {
  document_.pages.back().list.Rectangle(x1, y1, x2, y2, colour);
}

void QtPrinter::SetPenWidth(int pixels) {
  penWidth_ = std::max(1, pixels);
  document_.pages.back().list.SetPenWidth(penWidth_);
}

void QtPrinter::SetLineStyle(platform::LineStyle style) {
  style_ = style;
  document_.pages.back().list.SetLineStyle(style);
}

void QtPrinter::SetTextPosition(double x, double y) {
  document_.pages.back().list.SetTextPosition(x, y);
}

void QtPrinter::PrintText(const std::string& text, const platform::Font& font,
                          platform::Colour colour) {
  document_.pages.back().list.PrintText(text, font, colour);
}

void QtPrinter::SetOrientation(platform::Orientation orientation) {
  document_.pages.back().orientation = ToQt(orientation);
}

void QtPrinter::SetColourMode(bool colour) {
  document_.colour = colour;
}

void QtPrinter::SetTabStops(std::vector<double> stops) {
  document_.pages.back().list.SetTabStops(std::move(stops));
}

void QtPrinter::NewPage() {
  document_.pages.push_back({document_.pages.back().orientation, {}});
}

// What a document's playing carries from command to command and from page to page.
struct QtPrinter::PlayState {
  int penWidth = 1;
  platform::LineStyle style = platform::LineStyle::Solid;
  std::vector<double> stops;
};

void QtPrinter::PlayPage(QPainter& painter, const Page& page, PlayState& state,
                         ShapedTexts& shaped) {
  const Scale scale{static_cast<double>(printer_.resolution())};
  const double penScale = kPrinterPixelInches * scale.dpi;
  // Where the text goes: the column SetTextPosition gave, and the top of the next line. A new
  // page starts at its corner, as a printer's does; the tab stops hold for the document.
  double left = 0, top = 0;
  std::optional<platform::Font> textFont;
  bool textPen = false;  // the pen is the last text's, of textColour
  platform::Colour textColour = 0;
  const auto stroke = [&](double x1, double y1, double x2, double y2, platform::Colour colour,
                          bool rectangle) {
    textPen = false;
    QPen pen(ToQColor(colour));
    pen.setWidthF(state.penWidth * penScale);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (state.style == platform::LineStyle::Dashed) {
      // About a millimetre of dash and half of gap for a thin pen, as the screen shows them.
      pen.setDashPattern({12, 6});
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF a(scale.ToDevice(x1), scale.ToDevice(y1));
    const QPointF b(scale.ToDevice(x2), scale.ToDevice(y2));
    if (rectangle)
      painter.drawRect(QRectF(a, b).normalized());
    else
      painter.drawLine(a, b);
  };
  const auto print = [&](const platform::DrawText& text) {
    // A data page has dozens of lines in two fonts: a font and its metrics on the printer are
    // made once a font, not once a line.
    if (textFont != text.font) {
      shaped.SetFont(text.font);
      painter.setFont(shaped.Font());
      textFont = text.font;
    }
    const QFontMetricsF& metrics = shaped.Metrics();
    if (!textPen || textColour != text.colour) {
      painter.setPen(ToQColor(text.colour));
      textPen = true;
      textColour = text.colour;
    }
    const double baseline = scale.ToDevice(top) + metrics.ascent();
    double x = left;
    const QString line = QString::fromStdString(text.text);
    qsizetype from = 0;
    while (true) {
      const qsizetype tab = line.indexOf(u'\t', from);
      const QString piece = line.mid(from, tab < 0 ? -1 : tab - from);
      if (!piece.isEmpty()) {
        const ShapedTexts::Shaped& glyphs = shaped.Shape(piece);
        const QPointF start(scale.ToDevice(x), baseline);
        for (const QGlyphRun& run : glyphs.runs) painter.drawGlyphRun(start, run);
        x += scale.ToTwips(glyphs.advance);
      }
      if (tab < 0) break;
      const auto stop = std::upper_bound(state.stops.begin(), state.stops.end(), x);
      if (stop != state.stops.end()) x = *stop;
      from = tab + 1;
    }
    top += scale.ToTwips(metrics.height());
  };
  for (const platform::DrawCommand& command : page.list.Commands()) {
    std::visit(
        [&](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, platform::DrawLine>) {
            stroke(c.x1, c.y1, c.x2, c.y2, c.colour, false);
          } else if constexpr (std::is_same_v<T, platform::DrawRectangle>) {
            stroke(c.x1, c.y1, c.x2, c.y2, c.colour, true);
          } else if constexpr (std::is_same_v<T, platform::DrawPenWidth>) {
            state.penWidth = c.pixels;
          } else if constexpr (std::is_same_v<T, platform::DrawLineStyle>) {
            state.style = c.style;
          } else if constexpr (std::is_same_v<T, platform::DrawClear>) {
            painter.fillRect(QRectF(QPointF(0, 0), printer_.pageRect(QPrinter::DevicePixel).size()),
                             ToQColor(c.background));
            left = top = 0;
          } else if constexpr (std::is_same_v<T, platform::DrawTextPosition>) {
            left = c.x;
            top = c.y;
          } else if constexpr (std::is_same_v<T, platform::DrawTabStops>) {
            state.stops = c.stops;
          } else if constexpr (std::is_same_v<T, platform::DrawText>) {
            print(c);
          }
          // The page set-up and the page ends are the printer's own, not listed on a page.
        },
        command);
  }
}

bool QtPrinter::Play(const std::vector<Document>& documents) {
  // The printouts print their copies themselves; the printer's own count would multiply them.
  printer_.setCopyCount(1);
  printer_.setFullPage(false);
  if (!name_.empty()) printer_.setDocName(QString::fromStdString(name_));
  printer_.setCreator(QStringLiteral("Ventaro " VENTARO_VERSION));
  printer_.setColorMode(documents.back().colour ? QPrinter::Color : QPrinter::GrayScale);
  printer_.setPageOrientation(documents.front().pages.front().orientation);
  // Ending the painter writes the document out, which takes memory as well. A painter's
  // destructor ends it too, and a shortage there would end the program: so an exception while
  // painting ends the painter here, where a second one can still be caught, and a painter that
  // could not be ended is let go rather than destroyed.
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(&printer_)) return false;
  const auto end = [&painter] {
    try {
      return painter->end();
    } catch (...) {
      (void)painter.release();
      throw;
    }
  };
  try {
    int pages = 0, sent = 0;
    for (const Document& document : documents) pages += static_cast<int>(document.pages.size());
    bool first = true;
    ShapedTexts shaped(printer_);
    for (const Document& document : documents) {
      PlayState state;
      for (const Page& page : document.pages) {
        if (!first) {
          // The next page takes the layout in force when it starts.
          printer_.setPageOrientation(page.orientation);
          if (!printer_.newPage()) {
            end();
            return false;
          }
        }
        first = false;
        PlayPage(*painter, page, state, shaped);
        ++sent;
        if (monitor_) monitor_->Report(sent, pages);
        if (monitor_ && monitor_->StopRequested()) {
          // Stopped: whatever has not reached the printer is dropped, a file is not written.
          printer_.abort();
          end();
          return false;
        }
      }
    }
  } catch (...) {
    if (painter) end();
    throw;
  }
  return end();
}

platform::Result<void> QtPrinter::EndDoc() {
  const QString target = printer_.outputFileName();
  const std::string name =
      target.isEmpty() ? printer_.printerName().toStdString() : target.toStdString();
  try {
    // The drawn document moves into the list (a data printout of many ducts holds a lot);
    // only its colour and last orientation carry over to the next.
    const bool colour = document_.colour;
    const auto orientation = document_.pages.back().orientation;
    Document done = std::exchange(document_, {});
    document_.colour = colour;
    StartDocument(orientation);

    if (target.isEmpty()) {
      std::vector<Document> job;
      job.push_back(std::move(done));
      if (Play(job)) return {};
      return platform::FailNaming("cannot print on " + name, name);
    }

    written_.push_back(std::move(done));
    bool shortOfMemory = false;
    platform::Result<void> written = platform::Failure{};
    try {
      written = platform::WriteFileSafelyThrough(name, [&](const std::filesystem::path& temp) {
        printer_.setOutputFileName(QString::fromStdString(temp.string()));
        bool played = false;
        try {
          played = Play(written_);
        } catch (const std::bad_alloc&) {
          shortOfMemory = true;
        }
        printer_.setOutputFileName(target);
        return played;
      });
    } catch (const std::bad_alloc&) {
      shortOfMemory = true;
    }
    if (written) return written;
    // The file keeps the documents it had; the next EndDoc writes only those again.
    written_.pop_back();
    if (shortOfMemory)
      return platform::FailNaming("cannot write " + name + ": not enough memory", name);
    return written;
  } catch (const std::bad_alloc&) {
    return platform::FailNaming("cannot print on " + name + ": not enough memory", name);
  }
}

}  // namespace ventaro::qt
