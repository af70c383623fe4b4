// The printer port on QPrinter, printing test pages to PDF files that poppler reads back: the
// pages' orientations, where text and lines land in twips from the printable area's corner,
// the tab stops, the colours and widths of lines, copies to one file and outputs that cannot
// be written.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "qt/QtPrinter.h"
#include "report_ui/PdfPages.h"

using namespace ventaro;

namespace {

using platform::Orientation;
constexpr platform::Colour kBlack = 0, kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;
const platform::Font kArial9{"Arial", 9, false};

// A4 with margins unlike each other, so an origin taken from the wrong edge shows.
void SetUp(QPrinter& printer, const QString& file) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(20, 10, 15, 12), QPageLayout::Millimeter);
}

// The printable area's corner on the page, in points, for the orientation.
QPointF Corner(const QPrinter& printer, QPageLayout::Orientation orientation) {
  QPageLayout layout = printer.pageLayout();
  layout.setOrientation(orientation);
  return layout.paintRect(QPageLayout::Point).topLeft();
}

bool IsColour(QRgb pixel, platform::Colour colour) {
  const auto near = [](int a, int b) { return std::abs(a - b) < 90; };
  return near(qRed(pixel), static_cast<int>(colour & 0xFF)) &&
         near(qGreen(pixel), static_cast<int>((colour >> 8) & 0xFF)) &&
         near(qBlue(pixel), static_cast<int>((colour >> 16) & 0xFF));
}

// How many pixels of the colour a horizontal line leaves in column x, around row y.
int Thickness(const QImage& image, int x, int y, platform::Colour colour) {
  int thick = 0;
  for (int row = y - 15; row <= y + 15; ++row)
    if (row >= 0 && row < image.height() && IsColour(image.pixel(x, row), colour)) ++thick;
  return thick;
}

}  // namespace

class QtPrinterTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir temp;
  QString Pdf(const char* name) const { return temp.filePath(name); }

 private slots:
  void initTestCase() { QVERIFY(temp.isValid()); }

  void eachPageTakesTheOrientationSetWhileItIsDrawn() {
    QPrinter printer(QPrinter::HighResolution);
    SetUp(printer, Pdf("orientation.pdf"));
    qt::QtPrinter port(printer);
    // The size of the page turned either way, asked without turning it.
    const auto upright = port.SizeTurned(Orientation::Portrait);
    const auto wide = port.SizeTurned(Orientation::Landscape);
    QCOMPARE(upright.width, port.WidthTwips());
    QCOMPARE(upright.height, port.HeightTwips());
    port.SetOrientation(Orientation::Landscape);
    QVERIFY(port.WidthTwips() > port.HeightTwips());
    QCOMPARE(wide.width, port.WidthTwips());
    QCOMPARE(wide.height, port.HeightTwips());
    QCOMPARE(port.SizeTurned(Orientation::Portrait).height, upright.height);
    QCOMPARE(port.WidthTwips(), wide.width);
    port.SetTextPosition(0, 0);
    port.PrintText("wide", kArial9, kBlack);
    port.NewPage();
    port.SetOrientation(Orientation::Portrait);  // the page has begun: it still turns
    QVERIFY(port.WidthTwips() < port.HeightTwips());
    port.SetTextPosition(0, 0);
    port.PrintText("tall", kArial9, kBlack);
    port.NewPage();  // keeps the orientation
    port.SetTextPosition(0, 0);
    port.PrintText("taller", kArial9, kBlack);
    QVERIFY(port.EndDoc().ok());

    const auto pages = ReadPdf(Pdf("orientation.pdf"));
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages[0].size.width() > pages[0].size.height());
    QVERIFY(pages[1].size.width() < pages[1].size.height());
    QVERIFY(pages[2].size.width() < pages[2].size.height());
    QCOMPARE(Words(pages[0]), QStringList{"wide"});
    QCOMPARE(Words(pages[2]), QStringList{"taller"});
  }

  // Twips from the printable area's corner, the top of the text at the text position.
  void textLandsAtItsPositionInTwips() {
    QPrinter printer(QPrinter::HighResolution);
    SetUp(printer, Pdf("position.pdf"));
    qt::QtPrinter port(printer);
    port.SetOrientation(Orientation::Landscape);
    const double w = port.WidthTwips(), h = port.HeightTwips();
    port.SetTextPosition(0, 0);
    port.PrintText("Corner", kArial9, kBlack);
    port.SetTextPosition(1440, 2880);
    port.PrintText("Inch", kArial9, kBlack);
    port.SetTextPosition(w / 2, h - 400);
    port.PrintText("Bottom", kArial9, kBlack);
    QVERIFY(port.EndDoc().ok());

    const auto pages = ReadPdf(Pdf("position.pdf"));
    QCOMPARE(pages.size(), 1);
    const QPointF corner = Corner(printer, QPageLayout::Landscape);
    const struct {
      const char* word;
      double x, y;  // [twips]
    } expected[] = {{"Corner", 0, 0}, {"Inch", 1440, 2880}, {"Bottom", w / 2, h - 400}};
    for (const auto& e : expected) {
      const PdfWord* word = FindWord(pages[0], e.word);
      QVERIFY2(word, e.word);
      QVERIFY2(std::abs(word->xMin - (corner.x() + e.x / 20)) < 1.5, e.word);
      // poppler's box starts at the font's ascent, the line's top
      QVERIFY2(std::abs(word->yMin - (corner.y() + e.y / 20)) < 1.5, e.word);
    }
  }

  void linesFollowDownAndTabsMoveToTheNextStop() {
    QPrinter printer(QPrinter::HighResolution);
    SetUp(printer, Pdf("tabs.pdf"));
    qt::QtPrinter port(printer);
    port.SetOrientation(Orientation::Portrait);
    port.SetTabStops({2880, 5760});
    port.SetTextPosition(720, 720);
    port.PrintText("Flow:\tone", kArial9, kBlack);
    port.PrintText("A label that runs past the first stop:\ttwo", kArial9, kBlack);
    port.PrintText("x\t\t\tthree", kArial9, kBlack);  // the third tab is past the last stop
    port.PrintText("Pressure Loss (Pa/m): four", kArial9, kBlack);
    port.PrintText("", kArial9, kBlack);
    port.PrintText("Heading\tfive", {"Arial", 12, true}, kBlack);
    port.NewPage();  // the stops hold for the whole document
    port.SetTextPosition(720, 720);
    port.PrintText("Next:\tsix", kArial9, kBlack);
    QVERIFY(port.EndDoc().ok());

    const auto pages = ReadPdf(Pdf("tabs.pdf"));
    QCOMPARE(pages.size(), 2);
    const PdfWord* six = FindWord(pages[1], "six");
    QVERIFY(six);
    QVERIFY(std::abs(six->xMin - (Corner(printer, QPageLayout::Portrait).x() + 2880 / 20)) < 1);
    const QPointF corner = Corner(printer, QPageLayout::Portrait);
    const struct {
      const char* word;
      double x;  // [twips]
    } columns[] = {{"Flow:", 720},  {"one", 2880},     {"A", 720},    {"two", 5760},
                   {"three", 5760}, {"Pressure", 720}, {"five", 2880}};
    for (const auto& c : columns) {
      const PdfWord* word = FindWord(pages[0], c.word);
      QVERIFY2(word, c.word);
      QVERIFY2(std::abs(word->xMin - (corner.x() + c.x / 20)) < 1, c.word);
    }
    // One 9 pt line below the other; the empty line takes its place too.
    const double one = FindWord(pages[0], "one")->yMin, two = FindWord(pages[0], "two")->yMin;
    const double four = FindWord(pages[0], "four")->yMin, five = FindWord(pages[0], "five")->yMin;
    QVERIFY(two - one > 9 && two - one < 12);
    QVERIFY(five - four > 2 * (two - one) - 1);
    QCOMPARE(Words(pages[0]).join(' '),
             "Flow: one A label that runs past the first stop: two x three Pressure Loss "
             "(Pa/m): four Heading five");
  }

  void linesComeOutInTheirColoursWidthsAndStyles_data() {
    QTest::addColumn<bool>("colour");
    QTest::newRow("colour") << true;
    QTest::newRow("grey scale") << false;
  }
  void linesComeOutInTheirColoursWidthsAndStyles() {
    QFETCH(bool, colour);
    QPrinter printer(QPrinter::HighResolution);
    SetUp(printer, Pdf("lines.pdf"));
    qt::QtPrinter port(printer);
    port.SetColourMode(colour);
    port.SetOrientation(Orientation::Landscape);
    const struct {
      platform::Colour colour;
      int width;
      double y;  // [twips]
    } lines[] = {{kRed, 1, 1440}, {kBlue, 3, 2880}, {kGreen, 5, 4320}};
    for (const auto& line : lines) {
      port.SetPenWidth(line.width);
      port.Line(1440, line.y, 8640, line.y, line.colour);
    }
    port.SetPenWidth(1);
    port.SetLineStyle(platform::LineStyle::Dashed);
    port.Line(1440, 5760, 8640, 5760, kBlack);
    QVERIFY(port.EndDoc().ok());

    // At 300 dpi one printer pixel is one pixel of the picture.
    const QImage page = RenderPage(Pdf("lines.pdf"), 1, 300);
    QVERIFY(!page.isNull());
    QVERIFY(page.width() > page.height());
    const QPointF corner = Corner(printer, QPageLayout::Landscape) * (300.0 / 72);
    const auto column = static_cast<int>(corner.x() + 5040 / 1440.0 * 300);
    const auto row = [&](double y) { return static_cast<int>(corner.y() + y / 1440 * 300); };
    for (const auto& line : lines) {
      const QString name = QString::number(line.width);
      if (colour) {
        const int thick = Thickness(page, column, row(line.y), line.colour);
        QVERIFY2(std::abs(thick - line.width) <= 1,
                 qPrintable(name + ": " + QString::number(thick)));
      } else {
        // Grey: no colour of its own, darker than the paper.
        const QRgb pixel = page.pixel(column, row(line.y));
        QVERIFY2(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel), qPrintable(name));
        QVERIFY2(qGray(pixel) < 230, qPrintable(name));
      }
    }
    // The dashed line: ink and paper alternate along it.
    bool ink = false, paper = false;
    for (int x = column - 100; x < column + 100; ++x) {
      const QRgb pixel = page.pixel(x, row(5760));
      (qGray(pixel) < 128 ? ink : paper) = true;
    }
    QVERIFY(ink && paper);
  }

  void copiesToAFileFollowOneAnotherInIt() {
    QPrinter printer(QPrinter::HighResolution);
    SetUp(printer, Pdf("copies/two.pdf"));
    QVERIFY(QDir(temp.path()).mkpath("copies"));
    qt::QtPrinter port(printer);
    for (const char* copy : {"First", "Second"}) {
      port.SetOrientation(Orientation::Landscape);
      port.SetTextPosition(0, 0);
      port.PrintText(copy, kArial9, kBlack);
      port.NewPage();
      port.SetOrientation(Orientation::Portrait);
      port.SetTextPosition(0, 0);
      port.PrintText(std::string(copy) + "Data", kArial9, kBlack);
      QVERIFY(port.EndDoc().ok());
    }
    const auto pages = ReadPdf(Pdf("copies/two.pdf"));
    QCOMPARE(pages.size(), 4);
    const QStringList words[] = {{"First"}, {"FirstData"}, {"Second"}, {"SecondData"}};
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(Words(pages[i]), words[i]);
      QCOMPARE(pages[i].size.width() > pages[i].size.height(), i % 2 == 0);
    }
    // Nothing but the document is left in its folder.
    QCOMPARE(QDir(temp.filePath("copies"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"two.pdf"});
  }

  // The pages are told as they are sent; a stop after the second sends nothing more, and a
  // file is then not written at all, so one that was there stays as it was.
  void eachPageSentIsToldAndAStopSendsNoMore_data() {
    QTest::addColumn<int>("stopAfter");  // 0: never
    QTest::newRow("all sent") << 0;
    QTest::newRow("stopped") << 2;
  }
  void eachPageSentIsToldAndAStopSendsNoMore() {
    QFETCH(int, stopAfter);
    QPrinter printer(QPrinter::HighResolution);
    const QString file = Pdf(stopAfter ? "stopped.pdf" : "sent.pdf");
    SetUp(printer, file);
    if (stopAfter) {
      QFile old(file);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    qt::QtPrinter port(printer);
    struct Told final : platform::PrintMonitor {
      int stopAfter = 0;
      std::vector<std::pair<int, int>> told;
      void Report(int done, int total) override { told.emplace_back(done, total); }
      bool StopRequested() override { return !told.empty() && told.back().first == stopAfter; }
    } monitor;
    monitor.stopAfter = stopAfter;
    port.MonitorSending(&monitor);
    const auto& told = monitor.told;
    for (const char* page : {"One", "Two", "Three"}) {
      port.SetTextPosition(0, 0);
      port.PrintText(page, kArial9, kBlack);
      if (page[0] != 'T' || page[1] != 'h') port.NewPage();
    }
    const auto ended = port.EndDoc();
    if (stopAfter) {
      QVERIFY(!ended.ok());
      QCOMPARE(told, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}}));
      QFile old(file);
      QVERIFY(old.open(QIODevice::ReadOnly));
      QCOMPARE(old.readAll(), QByteArray("old"));
    } else {
      QVERIFY(ended.ok());
      QCOMPARE(told, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
      QCOMPARE(ReadPdf(file).size(), 3);
    }
  }

  void anOutputThatCannotBeWrittenFailsNamingIt_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("folder");  // must be left as it was
    QTest::newRow("missing folder") << "missing/out.pdf"
                                    << "";
    QTest::newRow("a folder by that name") << "taken/out.pdf"
                                           << "taken";
  }
  void anOutputThatCannotBeWrittenFailsNamingIt() {
    QFETCH(QString, target);
    QFETCH(QString, folder);
    if (!folder.isEmpty()) QVERIFY(QDir(temp.path()).mkpath(target));
    const QString file = temp.filePath(target);
    QPrinter printer(QPrinter::HighResolution);
    SetUp(printer, file);
    qt::QtPrinter port(printer);
    port.SetTextPosition(0, 0);
    port.PrintText("lost", kArial9, kBlack);
    const auto ended = port.EndDoc();
    QVERIFY(!ended.ok());
    QVERIFY2(QString::fromStdString(ended.error().reason).contains(file),
             ended.error().reason.c_str());
    QCOMPARE(QString::fromStdString(ended.error().file), file);
    if (folder.isEmpty()) {
      QVERIFY(!QFileInfo::exists(file));
    } else {
      QVERIFY(QFileInfo(file).isDir());
      QCOMPARE(QDir(temp.filePath(folder))
                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
               QStringList{"out.pdf"});
    }
  }
};

QTEST_MAIN(QtPrinterTest)
#include "QtPrinterTest.moc"
