// The results grid, the ratio markers, the sound and the screen on Qt, offscreen. The sound
// tests hold with a sound device and without one.
#include <QApplication>
#include <QCursor>
#include <QDataStream>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/qt/CanvasWidget.h"
#include "shell/qt/ProgressBox.h"
#include "shell/qt/QtResultsGrid.h"
#include "shell/qt/QtScreen.h"
#include "shell/qt/QtSound.h"
#include "shell/qt/QtViewer.h"
#include "shell/qt/TypedCharacter.h"

namespace {

// What the table shows in a cell: empty outside the grid, or once the table has gone.
std::string Shown(const qtshell::QtResultsGrid& grid, int row, int col) {
  const QTableWidget* table = grid.Widget();
  const QTableWidgetItem* item = table ? table->item(row, col) : nullptr;
  return item ? item->text().toStdString() : std::string();
}

// A short 16-bit mono PCM wave, under whatever name the caller gives it.
void WriteWave(const QString& path) {
  const quint16 channels = 1, bits = 16;
  const quint32 rate = 22050, samples = rate / 5;
  const quint32 dataBytes = samples * channels * bits / 8;
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QDataStream out(&file);
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("RIFF", 4);
  out << quint32(36 + dataBytes);
  out.writeRawData("WAVEfmt ", 8);
  out << quint32(16) << quint16(1) << channels << rate << quint32(rate * channels * bits / 8)
      << quint16(channels * bits / 8) << bits;
  out.writeRawData("data", 4);
  out << dataBytes;
  for (quint32 i = 0; i < samples; ++i) out << qint16((i % 50) < 25 ? 6000 : -6000);
}

QColor PixelAt(QWidget& window, QWidget* child) {
  return window.grab().toImage().pixelColor(child->geometry().center());
}

// A screen at whatever twips a pixel the test asks for.
class ScaledScreen final : public platform::Screen {
 public:
  explicit ScaledScreen(double twipsPerPixel) : twips_(twipsPerPixel) {}
  double WidthTwips() const override { return 800 * twips_; }
  double HeightTwips() const override { return 800 * twips_; }
  double TwipsPerPixelX() const override { return twips_; }
  double TwipsPerPixelY() const override { return twips_; }
  void SetBusyPointer(bool) override {}

 private:
  double twips_;
};

// Gathers the regions a widget is asked to paint.
class PaintRegions : public QObject {
 public:
  PaintRegions(QWidget* widget, QRegion& painted) : painted_(painted) {
    widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ += static_cast<QPaintEvent*>(event)->region();
    return QObject::eventFilter(watched, event);
  }

 private:
  QRegion& painted_;
};

int DifferingPixels(const QImage& a, const QImage& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
  return differing;
}

}  // namespace

class QtAdaptersTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir temp;
  int beeps = 0;

  QString File(const char* name) const { return temp.filePath(name); }

 private slots:
  // The viewer is started with the path as its one argument; one that then gives up (the
  // desktop has no viewer for the file) is reported, by path, once it has exited.
  void viewerReportsAViewerThatGivesUp() {
    std::vector<std::string> failed;
    qtshell::QtViewer gives_up([&](const std::string& path) { failed.push_back(path); }, "false");
    QVERIFY(gives_up.OpenInViewer("/some where/manual.html"));
    QTRY_COMPARE(failed, (std::vector<std::string>{"/some where/manual.html"}));

    qtshell::QtViewer missing({}, "/nonexistent/viewer");
    QVERIFY(!missing.OpenInViewer("/some where/manual.html"));
  }

  void initTestCase() { QVERIFY(temp.isValid()); }
  void init() { beeps = 0; }

  // After Stop the box is gone while the work winds down: a second click meant for the box
  // (Stop pressed twice) must not reach the window, whose data the work still reads.
  void aStoppedWorkKeepsInputFromTheWindowsUntilItEnds() {
    QWidget window;
    auto* button = new QPushButton("Draw", &window);
    window.show();
    int clicks = 0;
    connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    qtshell::ProgressBox progress(
        &window,
        {"frmWork", "Work", "Working...", "prgWork", "%v of %m", "cmdStopWork", "&Stop", "Stop"},
        std::chrono::milliseconds(0));
    progress.Report(1, 10);
    auto* box = window.findChild<QProgressDialog*>("frmWork");
    QVERIFY(box && box->isVisible());
    QTest::mouseClick(box->findChild<QPushButton*>("cmdStopWork"), Qt::LeftButton);
    QVERIFY(progress.StopAsked());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 0);
    progress.Report(0, 0);  // the work has ended
    QVERIFY(!progress.Running());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
  }

  void gridIsAReadOnlyTableOfCentredText() {
    QWidget window;
    qtshell::QtResultsGrid grid(5, 4, &window);
    QTableWidget* table = grid.Widget();
    QCOMPARE(table->parentWidget(), &window);
    table->setGeometry(0, 0, 240, 90);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(Shown(grid, 2, 3), std::string());  // never written
    grid.SetCellText(2, 3, "4.74");
    QCOMPARE(Shown(grid, 2, 3), std::string("4.74"));
    QCOMPARE(table->item(2, 3)->textAlignment(), int(Qt::AlignCenter));

    // Neither a double click nor typing opens an editor on a cell.
    table->setFocus();
    grid.SetCurrentCell(2, 3);
    const QPoint cell = table->visualRect(table->model()->index(2, 3)).center();
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell);
    QTest::keyClicks(table, "9");
    QTest::keyClick(table, Qt::Key_F2);
    QVERIFY(table->findChild<QLineEdit*>() == nullptr);
    QCOMPARE(Shown(grid, 2, 3), std::string("4.74"));

    QVERIFY(!table->horizontalHeader()->isVisible());
    QVERIFY(!table->verticalHeader()->isVisible());
    QVERIFY(!table->horizontalScrollBar()->isVisible());
    QVERIFY(!table->verticalScrollBar()->isVisible());
    QCOMPARE(table->font().pointSizeF(), 8.25);
  }

  // The one translation both the calculator's and the Duct Parameters boxes take their keys
  // through: Backspace types, Tab and Delete do not, whatever text the keyboard sends.
  void keysTypeTheCharactersTheBoxesTake_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("typed");  // -1: no character
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << QString("\b") << 8;
    QTest::newRow("Backspace without text") << int(Qt::Key_Backspace) << QString() << 8;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << QString("\t") << -1;
    QTest::newRow("Backtab") << int(Qt::Key_Backtab) << QString() << -1;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << QString(QChar(127)) << -1;
    QTest::newRow("Delete without text") << int(Qt::Key_Delete) << QString() << -1;
    QTest::newRow("Return") << int(Qt::Key_Return) << QString("\r") << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << QString("\r") << 13;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << QString(QChar(27)) << 27;
    QTest::newRow("Escape without text") << int(Qt::Key_Escape) << QString() << 27;
    QTest::newRow("a digit") << int(Qt::Key_5) << QString("5") << int('5');
    QTest::newRow("a decimal comma") << int(Qt::Key_Comma) << QString(",") << int(',');
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << QString() << -1;
    QTest::newRow("an arrow") << int(Qt::Key_Up) << QString() << -1;
  }
  void keysTypeTheCharactersTheBoxesTake() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, typed);
    const QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    const auto character = qtshell::TypedCharacter(press);
    QCOMPARE(character.value_or(-1), typed);
  }

  void cellsOutsideTheGridAreEmptyAndIgnoreWrites_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::newRow("row past the end") << 5 << 0;
    QTest::newRow("column past the end") << 0 << 4;
    QTest::newRow("negative row") << -1 << 0;
    QTest::newRow("negative column") << 0 << -1;
  }
  void cellsOutsideTheGridAreEmptyAndIgnoreWrites() {
    QFETCH(int, row);
    QFETCH(int, col);
    qtshell::QtResultsGrid grid(5, 4, nullptr);
    grid.SetCellText(row, col, "x");
    QCOMPARE(Shown(grid, row, col), std::string());
    grid.SetCurrentCell(1, 1);
    grid.SetCurrentCell(row, col);
    QCOMPARE(grid.CurrentRow(), 1);
    QCOMPARE(grid.CurrentCol(), 1);
    QCOMPARE(grid.Widget()->rowCount(), 5);
    QCOMPARE(grid.Widget()->columnCount(), 4);
  }

  void clearingEmptiesTheCellsAndKeepsTheLayout() {
    QWidget window;
    qtshell::QtResultsGrid grid(5, 4, &window);
    QTableWidget* table = grid.Widget();
    QCOMPARE(grid.CurrentRow(), 0);  // a grid always has a current cell
    QCOMPARE(grid.CurrentCol(), 0);
    // Rows of 16 pixels are lower than Qt's own minimum for this font; they must stay 16.
    for (int row = 0; row < 5; ++row) grid.SetRowHeight(row, 16);
    for (int col = 0; col < 4; ++col) grid.SetColumnWidth(col, 48 + col);
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 4; ++col) grid.SetCellText(row, col, "450");
    grid.SetCurrentCell(3, 2);

    grid.ClearCells();

    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 4; ++col) QCOMPARE(Shown(grid, row, col), std::string());
    QCOMPARE(grid.CurrentRow(), 3);
    QCOMPARE(grid.CurrentCol(), 2);
    QCOMPARE(table->rowCount(), 5);
    QCOMPARE(table->columnCount(), 4);
    for (int row = 0; row < 5; ++row) QCOMPARE(table->rowHeight(row), 16);
    for (int col = 0; col < 4; ++col) QCOMPARE(table->columnWidth(col), 48 + col);
    grid.SetCellText(1, 1, "375");
    QCOMPARE(table->item(1, 1)->textAlignment(), int(Qt::AlignCenter));
  }

  void gridOutlivedByItsTableIsHarmless() {
    auto window = std::make_unique<QWidget>();
    qtshell::QtResultsGrid grid(1, 4, window.get());
    grid.SetCellText(0, 0, "375");
    window.reset();  // the window takes the table with it
    QVERIFY(grid.Widget() == nullptr);
    QCOMPARE(Shown(grid, 0, 0), std::string());
    grid.SetCellText(0, 0, "400");
    grid.ClearCells();
  }

  void markersShowTheirColourOrTheWindowBehind() {
    QWidget window;
    window.resize(60, 40);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    window.setAutoFillBackground(true);
    auto* first = new QLabel(&window);
    first->setGeometry(0, 0, 20, 16);
    auto* second = new QLabel(&window);
    second->setGeometry(0, 20, 20, 16);
    qtshell::QtRatioMarkers markers({first, second});
    const platform::Colour green = platform::Rgb(0, 255, 0);
    const platform::Colour orange = platform::Rgb(255, 128, 0);

    QCOMPARE(markers.Colour(0), std::nullopt);
    QCOMPARE(PixelAt(window, first), QColor(Qt::white));

    markers.SetMarker(0, green);
    markers.SetMarker(1, orange);
    QCOMPARE(markers.Colour(0), std::optional<platform::Colour>(green));
    QCOMPARE(PixelAt(window, first), QColor(0, 255, 0));
    QCOMPARE(PixelAt(window, second), QColor(255, 128, 0));

    markers.SetMarker(0, std::nullopt);
    QCOMPARE(markers.Colour(0), std::nullopt);
    QCOMPARE(PixelAt(window, first), QColor(Qt::white));
    QCOMPARE(PixelAt(window, second), QColor(255, 128, 0));

    markers.SetMarker(2, green);  // no such marker
    QCOMPARE(markers.Colour(2), std::nullopt);
  }

  void soundThatCannotBeFoundBeepsAtOnce_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("unreadable file") << "unreadable";
  }
  void soundThatCannotBeFoundBeepsAtOnce() {
    QFETCH(QString, what);
    QString path = File("missing.jpv");
    if (what == "folder") {
      path = temp.path();
    } else if (what == "unreadable") {
      path = File("locked.jpv");
      WriteWave(path);
      QFile::setPermissions(path, {});
      if (QFileInfo(path).isReadable()) QSKIP("this user reads every file");
    }
    qtshell::QtSound sound([this] { ++beeps; });
    sound.PlayFileAsync(path.toStdString());
    QCOMPARE(beeps, 1);
    QCOMPARE(sound.Playing(), std::string());
  }

  void soundThatIsNoWaveBeepsOnceRead() {
    QFile junk(File("junk.jpv"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a wave file, whatever its name says");
    junk.close();
    qtshell::QtSound sound([this] { ++beeps; });
    sound.PlayFileAsync(junk.fileName().toStdString());
    QCOMPARE(sound.Playing(), junk.fileName().toStdString());  // returned before reading it
    QTRY_COMPARE(beeps, 1);
    QCOMPARE(sound.Playing(), std::string());
  }

  void soundPlaysInTheBackgroundAndABusyDeviceStaysSilent() {
    const QString pip = File("Pip.jpv"), other = File("Other.wav");
    WriteWave(pip);
    WriteWave(other);
    qtshell::QtSound sound([this] { ++beeps; });

    sound.PlayFileAsync(pip.toStdString());
    // Back already, with the sound still to load and play.
    QCOMPARE(sound.Playing(), pip.toStdString());
    sound.PlayFileAsync(other.toStdString());
    QCOMPARE(sound.Playing(), pip.toStdString());
    QCOMPARE(beeps, 0);
    sound.PlayFileAsync(File("missing.jpv").toStdString());
    QCOMPARE(beeps, 1);  // a missing file beeps even while busy

    // With a device it plays out; without one it loads and frees the device at once.
    QTRY_COMPARE(sound.Playing(), std::string());
    QCOMPARE(beeps, 1);  // the unusual extension is no reason to complain
    sound.PlayFileAsync(other.toStdString());
    QCOMPARE(sound.Playing(), other.toStdString());
  }

  // The canvas fills wide solid lines along an axis and blends labels from cached glyphs; the
  // pixels must be the ones QPainter draws itself.
  void canvasDrawsWideAxisLinesAndLabelsAsThePainterDoes() {
    qtshell::QtScreen screen;
    qtshell::CanvasWidget canvas(screen);
    canvas.resize(400, 300);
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
      QPen pen(qtshell::ToQColor(colour));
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
      painter.setPen(qtshell::ToQColor(colour));
      painter.drawText(QPointF(x / t, y / t + metrics.ascent()), QString::fromStdString(text));
      canvas.SetTextPosition(x, y);
      canvas.PrintText(text, font, colour);
    }
    painter.end();
    QCOMPARE(DifferingPixels(canvas.Image(), expected), 0);
  }

  // Wide solid lines in any direction are filled by the canvas itself: every pixel must be
  // the one QPainter's stroke draws, short and long lines, steep and shallow, partly outside.
  void canvasDrawsWideSlantedLinesAsThePainterDoes_data() {
    QTest::addColumn<double>("twipsPerPixel");
    QTest::addColumn<int>("width");
    QTest::newRow("96 DPI, 2 pixels") << 15.0 << 2;
    QTest::newRow("120 DPI, 2 pixels") << 12.0 << 2;
    QTest::newRow("96 DPI, 4 pixels") << 15.0 << 4;
    QTest::newRow("120 DPI, 4 pixels") << 12.0 << 4;
  }
  void canvasDrawsWideSlantedLinesAsThePainterDoes() {
    QFETCH(double, twipsPerPixel);
    QFETCH(int, width);
    const double t = twipsPerPixel;
    ScaledScreen screen(t);
    qtshell::CanvasWidget canvas(screen);
    canvas.resize(300, 200);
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
        QPen pen(qtshell::ToQColor(colour));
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

  // The canvas lists what it draws and draws the list in bands, one thread a band: a large
  // mix of everything it draws, overlapping, drawn so, must come out as drawn in one go.
  void canvasDrawsInBandsAsInOneGo() {
    qtshell::QtScreen screen;
    const double t = screen.TwipsPerPixelX();
    qtshell::CanvasWidget banded(screen), inOneGo(screen);
    inOneGo.SetParallelThresholdForTests(SIZE_MAX);
    const platform::Font font{"Arial", 8.25, false};
    for (qtshell::CanvasWidget* canvas : {&banded, &inOneGo}) {
      canvas->resize(500, 400);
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
  void canvasTracesOnAsItsThreadsJoinIn() {
    QTest::failOnWarning(QRegularExpression("paint device"));
    qtshell::QtScreen screen;
    qtshell::CanvasWidget joined(screen), alone(screen);
    alone.SetParallelThresholdForTests(SIZE_MAX);
    for (qtshell::CanvasWidget* canvas : {&joined, &alone}) {
      canvas->resize(300, 200);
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
  void canvasKeepsTheOrderOfItsDrawings_data() {
    QTest::addColumn<bool>("inBands");
    QTest::newRow("in bands") << true;
    QTest::newRow("in one go") << false;
  }
  void canvasKeepsTheOrderOfItsDrawings() {
    QFETCH(bool, inBands);
    qtshell::QtScreen screen;
    const double t = screen.TwipsPerPixelX();
    qtshell::CanvasWidget canvas(screen);
    canvas.SetParallelThresholdForTests(inBands ? 0 : SIZE_MAX);
    canvas.resize(200, 100);
    QImage expected(200, 100, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    const auto line = [&](double x1, double x2, int width, platform::LineStyle style,
                          platform::Colour colour) {
      QPen pen(qtshell::ToQColor(colour));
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

  // Whatever is drawn after Keep, listed, traced by the painter or shaped, RestoreKept takes
  // back to the pixel, and only there; a clear or a resize leaves nothing to put back.
  void canvasPutsBackWhatItKeptWhereverDrawnSince() {
    qtshell::QtScreen screen;
    qtshell::CanvasWidget canvas(screen);
    canvas.resize(300, 200);
    QVERIFY(!canvas.RestoreKept());
    canvas.Clear(0xFFFFFF);
    canvas.SetPenWidth(2);
    for (int i = 0; i < 40; ++i) canvas.Line(i * 100, 0, 4000 - i * 90, 2900, 0x0000FF);
    canvas.SetTextPosition(300, 300);
    canvas.PrintText("R12", {"Arial", 8.25, false}, 0x000000);
    canvas.Keep();
    const QImage kept = canvas.Image().copy();
    canvas.SetPenWidth(4);
    canvas.Line(150, 150, 3000, 2500, 0x00FF00);  // listed
    canvas.SetLineStyle(platform::LineStyle::Dashed);
    canvas.Line(0, 1500, 4400, 1500, 0xFF0000);  // traced
    canvas.SetLineStyle(platform::LineStyle::Solid);
    canvas.SetTextPosition(1500, 600);
    canvas.PrintText("\u00b0C", {"Arial", 14, false}, 0x000000);  // shaped
    QVERIFY(DifferingPixels(canvas.Image(), kept) > 0);
    QVERIFY(canvas.RestoreKept());
    QCOMPARE(DifferingPixels(canvas.Image(), kept), 0);
    // Listed and never drawn: put back all the same.
    canvas.Line(150, 150, 3000, 2500, 0x00FF00);
    QVERIFY(canvas.RestoreKept());
    QCOMPARE(DifferingPixels(canvas.Image(), kept), 0);

    canvas.Clear(0xFFFFFF);
    QVERIFY(!canvas.RestoreKept());
    canvas.Keep();
    canvas.resize(320, 200);
    QVERIFY(!canvas.RestoreKept());
  }

  // On screen only the pixels a drawing reaches are painted again, not the whole picture.
  void canvasRepaintsOnlyWhatItsDrawingsReach() {
    qtshell::QtScreen screen;
    const double t = screen.TwipsPerPixelX();
    qtshell::CanvasWidget canvas(screen);
    canvas.resize(400, 300);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    canvas.Clear(0xFFFFFF);
    QRegion painted;
    PaintRegions spy(&canvas, painted);
    QTRY_VERIFY(!painted.isEmpty());
    QCOMPARE(painted.boundingRect(), canvas.rect());

    painted = QRegion();
    canvas.SetPenWidth(4);
    canvas.Line(100 * t, 100 * t, 140 * t, 120 * t, 0x00FF00);
    canvas.SetTextPosition(100 * t, 130 * t);
    canvas.PrintText("R1", {"Arial", 8.25, false}, 0x000000);
    QTRY_VERIFY(!painted.isEmpty());
    QVERIFY2(QRect(90, 90, 70, 70).contains(painted.boundingRect()),
             qPrintable(QString("painted %1,%2 %3x%4")
                            .arg(painted.boundingRect().x())
                            .arg(painted.boundingRect().y())
                            .arg(painted.boundingRect().width())
                            .arg(painted.boundingRect().height())));
  }

  void screenMeasuresTheOffscreenScreenInTwips() {
    // The offscreen platform's screen: 800 x 800 pixels at 96 DPI.
    qtshell::QtScreen screen;
    QCOMPARE(screen.TwipsPerPixelX(), 15.0);
    QCOMPARE(screen.TwipsPerPixelY(), 15.0);
    QCOMPARE(screen.WidthTwips(), 800 * 15.0);
    QCOMPARE(screen.HeightTwips(), 800 * 15.0);
  }

  void busyPointerLeavesOtherCursorsAlone() {
    QApplication::setOverrideCursor(Qt::IBeamCursor);  // another window's
    {
      qtshell::QtScreen screen;
      screen.SetBusyPointer(true);
      screen.SetBusyPointer(true);
      QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
      screen.SetBusyPointer(false);
      QCOMPARE(QApplication::overrideCursor()->shape(), Qt::IBeamCursor);
      screen.SetBusyPointer(false);
      QCOMPARE(QApplication::overrideCursor()->shape(), Qt::IBeamCursor);
      screen.SetBusyPointer(true);
    }  // gone while busy: its cursor goes with it
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    QApplication::restoreOverrideCursor();
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }
};

QTEST_MAIN(QtAdaptersTest)
#include "QtAdaptersTest.moc"
