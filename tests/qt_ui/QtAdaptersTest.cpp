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

#include "platform/DrawList.h"
#include "qt/CanvasWidget.h"
#include "qt/ProgressBox.h"
#include "qt/QtResultsGrid.h"
#include "qt/QtScreen.h"
#include "qt/QtSound.h"
#include "qt/QtViewer.h"
#include "qt/RasterEngine.h"
#include "qt/TypedCharacter.h"
#include "support/DifferingPixels.h"
#include "support/ScaledScreen.h"

using namespace ventaro;

namespace {

// What the table shows in a cell: empty outside the grid, or once the table has gone.
std::string Shown(const qt::QtResultsGrid& grid, int row, int col) {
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

// Counts the desktop beeps the sound asks for.
class BeepCounter final : public qt::Beeper {
 public:
  int beeps = 0;
  void Beep() override { ++beeps; }
};

// Keeps the files the viewer reported it could not show.
class FailedViews final : public qt::ViewerFailures {
 public:
  std::vector<std::string> failed;
  void ViewerFailed(const std::string& path) override { failed.push_back(path); }
};

}  // namespace

class QtAdaptersTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir temp;
  BeepCounter beeper;

  QString File(const char* name) const { return temp.filePath(name); }

 private slots:
  // The viewer is started with the path as its one argument; one that then gives up (the
  // desktop has no viewer for the file) is reported, by path, once it has exited.
  void viewerReportsAViewerThatGivesUp() {
    FailedViews views;
    qt::QtViewer gives_up(&views, "false");
    QVERIFY(gives_up.OpenInViewer("/some where/manual.html"));
    QTRY_COMPARE(views.failed, (std::vector<std::string>{"/some where/manual.html"}));

    qt::QtViewer missing(nullptr, "/nonexistent/viewer");
    QVERIFY(!missing.OpenInViewer("/some where/manual.html"));
  }

  void initTestCase() { QVERIFY(temp.isValid()); }
  void init() { beeper.beeps = 0; }

  // After Stop the box is gone while the work winds down: a second click meant for the box
  // (Stop pressed twice) must not reach the window, whose data the work still reads.
  void aStoppedWorkKeepsInputFromTheWindowsUntilItEnds() {
    QWidget window;
    auto* button = new QPushButton("Draw", &window);
    window.show();
    int clicks = 0;
    connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    qt::ProgressBox progress(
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
    qt::QtResultsGrid grid(5, 4, &window);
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
    const auto character = qt::TypedCharacter(press);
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
    qt::QtResultsGrid grid(5, 4, nullptr);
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
    qt::QtResultsGrid grid(5, 4, &window);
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
    qt::QtResultsGrid grid(1, 4, window.get());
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
    qt::QtRatioMarkers markers({first, second});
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
    qt::QtSound sound(&beeper);
    sound.PlayFileAsync(path.toStdString());
    QCOMPARE(beeper.beeps, 1);
    QCOMPARE(sound.Playing(), std::string());
  }

  void soundThatIsNoWaveBeepsOnceRead() {
    QFile junk(File("junk.jpv"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a wave file, whatever its name says");
    junk.close();
    qt::QtSound sound(&beeper);
    sound.PlayFileAsync(junk.fileName().toStdString());
    QCOMPARE(sound.Playing(), junk.fileName().toStdString());  // returned before reading it
    QTRY_COMPARE(beeper.beeps, 1);
    QCOMPARE(sound.Playing(), std::string());
  }

  void soundPlaysInTheBackgroundAndABusyDeviceStaysSilent() {
    const QString pip = File("Pip.jpv"), other = File("Other.wav");
    WriteWave(pip);
    WriteWave(other);
    qt::QtSound sound(&beeper);

    sound.PlayFileAsync(pip.toStdString());
    // Back already, with the sound still to load and play.
    QCOMPARE(sound.Playing(), pip.toStdString());
    sound.PlayFileAsync(other.toStdString());
    QCOMPARE(sound.Playing(), pip.toStdString());
    QCOMPARE(beeper.beeps, 0);
    sound.PlayFileAsync(File("missing.jpv").toStdString());
    QCOMPARE(beeper.beeps, 1);  // a missing file beeps even while busy

    // With a device it plays out; without one it loads and frees the device at once.
    QTRY_COMPARE(sound.Playing(), std::string());
    QCOMPARE(beeper.beeps, 1);  // the unusual extension is no reason to complain
    sound.PlayFileAsync(other.toStdString());
    QCOMPARE(sound.Playing(), other.toStdString());
  }

  // The widget lists its calls and hands them to the engine in lots: a long run of them, with
  // a clear among them, comes out as the engine drawing the same calls in one list.
  void canvasDrawsALongRunOfCallsAsTheEngineDoesInOneList() {
    qt::QtScreen screen;
    qt::CanvasWidget canvas(screen);
    canvas.resize(300, 200);
    qt::RasterEngine engine(screen, {});
    engine.Resize({300, 200});
    platform::DrawList list;
    QRandomGenerator random(3);
    for (int i = 0; i < 12000; ++i) {
      const double x = random.bounded(6000), y = random.bounded(4000);
      const double dx = random.bounded(-900, 900), dy = random.bounded(-900, 900);
      const platform::Colour colour = random.generate() & 0xFFFFFF;
      const int kind = random.bounded(50);
      for (platform::Canvas* c :
           {static_cast<platform::Canvas*>(&canvas), static_cast<platform::Canvas*>(&list)}) {
        if (i == 0 || i == 5000) {
          c->Clear(colour);
        } else if (kind < 10) {
          c->SetPenWidth(1 + kind % 4);
        } else if (kind < 20) {
          c->SetTextPosition(x, y);
          c->PrintText("R" + std::to_string(i), {"Arial", 8.25, false}, colour);
        } else if (kind < 25) {
          c->Rectangle(x, y, x + dx, y + dy, colour);
        } else {
          c->Line(x, y, x + dx, y + dy, colour);
        }
      }
    }
    engine.Draw(list);
    QCOMPARE(DifferingPixels(canvas.Image(), engine.Image()), 0);
  }

  // Whatever is drawn after Keep, listed, traced by the painter or shaped, RestoreKept takes
  // back to the pixel, and only there; a clear or a resize leaves nothing to put back.
  void canvasPutsBackWhatItKeptWhereverDrawnSince() {
    qt::QtScreen screen;
    qt::CanvasWidget canvas(screen);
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
    qt::QtScreen screen;
    const double t = screen.TwipsPerPixelX();
    qt::CanvasWidget canvas(screen);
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
    qt::QtScreen screen;
    QCOMPARE(screen.TwipsPerPixelX(), 15.0);
    QCOMPARE(screen.TwipsPerPixelY(), 15.0);
    QCOMPARE(screen.WidthTwips(), 800 * 15.0);
    QCOMPARE(screen.HeightTwips(), 800 * 15.0);
  }

  void busyPointerLeavesOtherCursorsAlone() {
    QApplication::setOverrideCursor(Qt::IBeamCursor);  // another window's
    {
      qt::QtScreen screen;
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
