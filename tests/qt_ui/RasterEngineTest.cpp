// The raster engine draws a draw list as QPainter draws the same calls: every pixel is
// compared with the painter's own, in bands and in one go.
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>
#include <cstdint>
#include <string>

#include "platform/DrawList.h"
#include "qt/QtColour.h"
#include "qt/QtScreen.h"
#include "qt/RasterEngine.h"
#include "support/DifferingPixels.h"
#include "support/ScaledScreen.h"

using namespace ventaro;

namespace {

// A draw list and the engine that draws it, of the given size: the calls are listed, and the
// image is the engine's once it has drawn what was listed since it last looked.
class Picture : public platform::DrawList {
 public:
  Picture(const platform::Screen& screen, QSize pixels, qt::RasterEngine::Options options = {})
      : engine_(screen, options) {
    engine_.Resize(pixels);
  }
  const QImage& Image() {
    engine_.Draw(*this);
    Forget();
    return engine_.Image();
  }

 private:
  qt::RasterEngine engine_;
};

}  // namespace

class RasterEngineTest : public QObject {
  Q_OBJECT

 private slots:
  // The engine fills wide solid lines along an axis and blends labels from cached glyphs; the
  // pixels must be the ones QPainter draws itself.
  void drawsWideAxisLinesAndLabelsAsThePainterDoes() {
    qt::QtScreen screen;
    Picture canvas(screen, {400, 300});
    QImage expected(400, 300, QImage::Format_RGB32);
    expected.fill(Qt::white);
    canvas.Clear(0xFFFFFF);
    QPainter painter(&expected);
    QRandomGenerator random(7);
    const double t = screen.TwipsPerPixelX();
    const auto twips = [&](int most) { return static_cast<double>(random.bounded(-200, most)); };
    for (int i = 0; i < 3000; ++i) {
      const double x1 = twips(6200), y1 = twips(4700);
      const bool across = random.bounded(2) == 0;
      const double x2 = across ? twips(6200) : x1, y2 = across ? y1 : twips(4700);
      const int width = random.bounded(2) == 0 ? 2 : 4;
      const platform::Colour colour = random.generate() & 0xFFFFFF;
      QPen pen(qt::ToQColor(colour));
      pen.setWidth(width);
      painter.setPen(pen);
      painter.drawLine(QPointF(x1 / t, y1 / t), QPointF(x2 / t, y2 / t));
      canvas.SetPenWidth(width);
      canvas.Line(x1, y1, x2, y2, colour);
    }
    const platform::Font font{"Arial", 8.25, false};
    QFont qfont(QString::fromStdString(font.name));
    qfont.setPointSizeF(font.points);
    painter.setFont(qfont);
    const QFontMetricsF metrics(qfont);
    const char* letters = "RFC0123456789 .-AVTWaxy";
    for (int i = 0; i < 2000; ++i) {
      std::string text;
      for (int n = random.bounded(1, 7); n > 0; --n) text += letters[random.bounded(23)];
      const double x = twips(6200), y = twips(4700);
      const platform::Colour colour = i % 3 == 0 ? 0x000000 : random.generate() & 0xFFFFFF;
      painter.setPen(qt::ToQColor(colour));
      painter.drawText(QPointF(x / t, y / t + metrics.ascent()), QString::fromStdString(text));
      canvas.SetTextPosition(x, y);
      canvas.PrintText(text, font, colour);
    }
    painter.end();
    QCOMPARE(DifferingPixels(canvas.Image(), expected), 0);
  }

  // Wide solid lines in any direction are filled by the canvas itself: every pixel must be
  // the one QPainter's stroke draws, short and long lines, steep and shallow, partly outside.
  void drawsWideSlantedLinesAsThePainterDoes_data() {
    QTest::addColumn<double>("twipsPerPixel");
    QTest::addColumn<int>("width");
    QTest::newRow("96 DPI, 2 pixels") << 15.0 << 2;
    QTest::newRow("120 DPI, 2 pixels") << 12.0 << 2;
    QTest::newRow("96 DPI, 4 pixels") << 15.0 << 4;
    QTest::newRow("120 DPI, 4 pixels") << 12.0 << 4;
  }
  void drawsWideSlantedLinesAsThePainterDoes() {
    QFETCH(double, twipsPerPixel);
    QFETCH(int, width);
    const double t = twipsPerPixel;
    ScaledScreen screen(t);
    Picture canvas(screen, {300, 200});
    canvas.SetPenWidth(width);
    QImage expected(300, 200, QImage::Format_RGB32);
    QRandomGenerator random(11 + width);
    const int reaches[] = {2, 40, 400, 4000};  // in twips
    int differing = 0;
    // In batches, so that later lines seldom hide a wrong pixel of an earlier one.
    for (int batch = 0; batch < 150; ++batch) {
      canvas.Clear(0xFFFFFF);
      expected.fill(Qt::white);
      QPainter painter(&expected);
      for (int i = 0; i < 20; ++i) {
        const auto at = [&](int most) { return static_cast<double>(random.bounded(-300, most)); };
        const int reach = reaches[random.bounded(4)];
        const double x1 = at(static_cast<int>(300 * t) + 300),
                     y1 = at(static_cast<int>(200 * t) + 300);
        const double x2 = x1 + random.bounded(-reach, reach + 1);
        const double y2 = y1 + random.bounded(-reach, reach + 1);
        const platform::Colour colour = random.generate() & 0xFFFFFF;
        QPen pen(qt::ToQColor(colour));
        pen.setWidth(width);
        painter.setPen(pen);
        painter.drawLine(QPointF(x1 / t, y1 / t), QPointF(x2 / t, y2 / t));
        canvas.Line(x1, y1, x2, y2, colour);
      }
      painter.end();
      differing += DifferingPixels(canvas.Image(), expected);
    }
    QCOMPARE(differing, 0);
  }

  // The engine lists what it draws and draws the list in bands, one thread a band: a large
  // mix of everything it draws, overlapping, drawn so, must come out as drawn in one go.
  void drawsInBandsAsInOneGo() {
    qt::QtScreen screen;
    const double t = screen.TwipsPerPixelX();
    Picture banded(screen, {500, 400}), inOneGo(screen, {500, 400}, {SIZE_MAX});
    const platform::Font font{"Arial", 8.25, false};
    for (Picture* canvas : {&banded, &inOneGo}) {
      canvas->Clear(0xFFFFFF);
      QRandomGenerator random(23);  // the same calls on both
      const auto at = [&](int most) { return static_cast<double>(random.bounded(-300, most)); };
      const char* letters = "RFC0123456789 .-AVTWaxy";
      // Some thousands of calls, far more than are ever drawn without the bands.
      for (int i = 0; i < 4000; ++i) {
        const platform::Colour colour = random.generate() & 0xFFFFFF;
        const double x1 = at(static_cast<int>(500 * t) + 300);
        const double y1 = at(static_cast<int>(400 * t) + 300);
        const int reach = random.bounded(2) == 0 ? 400 : 3000;
        const double x2 = x1 + random.bounded(-reach, reach + 1);
        const double y2 = y1 + random.bounded(-reach, reach + 1);
        canvas->SetPenWidth(random.bounded(1, 5));
        canvas->SetLineStyle(random.bounded(8) == 0 ? platform::LineStyle::Dashed
                                                    : platform::LineStyle::Solid);
        switch (random.bounded(4)) {
          case 0:
            canvas->Line(x1, y1, x2, y2, colour);
            break;
          case 1:
            canvas->Line(x1, y1, random.bounded(2) == 0 ? x1 : x2, random.bounded(2) == 0 ? y1 : y2,
                         colour);
            break;
          case 2:
            canvas->Rectangle(x1, y1, x1 + random.bounded(30, 600), y1 + random.bounded(30, 600),
                              colour);
            break;
          default: {
            std::string text;
            for (int n = random.bounded(1, 7); n > 0; --n) text += letters[random.bounded(23)];
            if (random.bounded(10) == 0) text += "\u00b0";  // one the shaper draws
            canvas->SetTextPosition(x1, y1);
            canvas->PrintText(text, font, colour);
          }
        }
      }
    }
    QCOMPARE(DifferingPixels(banded.Image(), inOneGo.Image()), 0);
  }

  // The lines the painter traces are traced on the calling thread while the list is short
  // and on every thread once it is long: the calling thread's tracer must survive the others
  // joining it, open painter and all, and trace on as before.
  void tracesOnAsItsThreadsJoinIn() {
    QTest::failOnWarning(QRegularExpression("paint device"));
    qt::QtScreen screen;
    Picture joined(screen, {300, 200}), alone(screen, {300, 200}, {SIZE_MAX});
    for (Picture* canvas : {&joined, &alone}) {
      canvas->Clear(0xFFFFFF);
      canvas->SetPenWidth(1);
      canvas->SetLineStyle(platform::LineStyle::Dashed);
      canvas->Line(100, 100, 3000, 2000, 0x0000FF);
      canvas->Image();  // a short list, traced on the calling thread
      QRandomGenerator random(5);
      for (int i = 0; i < 3000; ++i) {
        const double x = random.bounded(4000), y = random.bounded(2800);
        canvas->Line(x, y, x + random.bounded(-900, 900), y + random.bounded(-900, 900),
                     random.generate() & 0xFFFFFF);
      }
    }
    QCOMPARE(DifferingPixels(joined.Image(), alone.Image()), 0);
  }

  // What the painter draws itself comes between the listed drawings, not before or after
  // them, whether the list is drawn in bands or in one go; what Clear fills over is never
  // drawn.
  void keepsTheOrderOfItsDrawings_data() {
    QTest::addColumn<bool>("inBands");
    QTest::newRow("in bands") << true;
    QTest::newRow("in one go") << false;
  }
  void keepsTheOrderOfItsDrawings() {
    QFETCH(bool, inBands);
    qt::QtScreen screen;
    const double t = screen.TwipsPerPixelX();
    Picture canvas(screen, {200, 100}, {inBands ? 0 : SIZE_MAX});
    QImage expected(200, 100, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    const auto line = [&](double x1, double x2, int width, platform::LineStyle style,
                          platform::Colour colour) {
      QPen pen(qt::ToQColor(colour));
      pen.setWidth(width);
      pen.setStyle(style == platform::LineStyle::Dashed ? Qt::DashLine : Qt::SolidLine);
      painter.setPen(pen);
      painter.drawLine(QPointF(x1 / t, 750 / t), QPointF(x2 / t, 750 / t));
      canvas.SetPenWidth(width);
      canvas.SetLineStyle(style);
      canvas.Line(x1, 750, x2, 750, colour);
    };
    canvas.SetPenWidth(4);
    canvas.Line(0, 750, 3000, 750, 0x000000);
    canvas.Clear(0xFFFFFF);
    line(300, 2700, 4, platform::LineStyle::Solid, 0x0000FF);
    line(150, 2850, 4, platform::LineStyle::Dashed, 0xFF0000);  // the painter's
    line(900, 1800, 2, platform::LineStyle::Solid, 0x00FF00);
    const platform::Font font{"Arial", 14, false};
    QFont qfont(QString::fromStdString(font.name));
    qfont.setPointSizeF(font.points);
    painter.setFont(qfont);
    painter.setPen(QColor(Qt::black));
    const std::string text = "\u00b0C \u00b0C";  // the shaper's
    painter.drawText(QPointF(600 / t, 600 / t + QFontMetricsF(qfont).ascent()),
                     QString::fromStdString(text));
    canvas.SetTextPosition(600, 600);
    canvas.PrintText(text, font, 0x000000);
    line(1200, 2400, 2, platform::LineStyle::Solid, 0xFF00FF);
    line(1500, 2100, 1, platform::LineStyle::Solid, 0x00FFFF);  // the painter's
    painter.end();
    QCOMPARE(DifferingPixels(canvas.Image(), expected), 0);
  }
};

QTEST_MAIN(RasterEngineTest)
#include "RasterEngineTest.moc"
