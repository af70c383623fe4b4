// The printouts on paper, end to end: printed through the Qt printer into PDF files by the
// print functions, by the command-line tool's print command and by the Project Solver's print
// button, and read back with poppler.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <sstream>

#include "app/Program.h"
#include "app/Reminder.h"
#include "cli/Cli.h"
#include "cli/PdfPrint.h"
#include "lite/CalculatorWindow.h"
#include "platform/UserStore.h"
#include "pressure/PressurePlot.h"
#include "project/NetworkDrawing.h"
#include "project/ProjectFile.h"
#include "qt/ProgressBox.h"
#include "qt/QtPrinter.h"
#include "report/PageFooter.h"
#include "report/Printouts.h"
#include "report_ui/PdfPages.h"
#include "settings/Config.h"
#include "solver/ProjectSolverWindow.h"
#include "support/FakePlatform.h"
#include "support/FindControl.h"
#include "support/ScriptedDialogs.h"

using namespace ventaro;

namespace {

project::DuctRecord Duct(float colour, double x1, double y1, double x2, double y2, double flow,
                         double width, double height, double length, double velocity, double loss,
                         double diameter, float coefficient) {
  project::DuctRecord d;
  d.Colour = colour;
  d.StartX = x1, d.StartY = y1, d.EndX = x2, d.EndY = y2;
  d.Flow = flow, d.Width = width, d.Height = height, d.Length = length;
  d.Velocity = velocity, d.LossPerMetre = loss, d.EquivDiameter = diameter;
  d.Coefficient = coefficient;
  return d;
}

// A run R1, C2, R3 along the top and two flexible ducts F4, F5 down from its end.
project::Project FiveDucts() {
  using project::ConnectionColour, project::RigidColour;
  const float flexible = 16711680;
  std::vector<project::DuctRecord> ducts{
      {},
      Duct(RigidColour, 0.1, 0.2, 0.4, 0.2, 1200, 450, 400, 6000, 6.67, 0.95, 463, 0),
      Duct(ConnectionColour, 0.4, 0.2, 0.45, 0.2, 0, 0, 0, 300, 6, 0, 0, 0.35f),
      Duct(RigidColour, 0.45, 0.2, 0.8, 0.2, 800, 375, 350, 8000, 6.1, 1.05, 396, 0),
      Duct(flexible, 0.8, 0.2, 0.8, 0.6, 200, 250, 250, 2500, 4.07, 1.2, 250, 0),
      Duct(flexible, 0.8, 0.6, 0.5, 0.8, 150, 200, 200, 2000, 4.77, 1.8, 200, 0)};
  project::Project project;
  project.TakeRecords(std::move(ducts));
  return project;
}

// R1, C2 and R3 of FiveDucts as a path with its drops.
pressure::PathState ThreeElements() {
  pressure::PathState path;
  const struct {
    float colour;
    double length, drop;
  } elements[] = {{project::RigidColour, 6000, 5.7},
                  {project::ConnectionColour, 0, 7.5},
                  {project::RigidColour, 8000, 8.4}};
  for (const auto& e : elements) {
    pressure::PathElement element;
    element.Position = static_cast<std::int16_t>(path.PathElements.size());
    element.Duct = element.Position;
    element.Colour = e.colour;
    element.Length = e.length;
    element.PressureDrop = e.drop;
    path.PathElements.push_back(element);
  }
  return path;
}

bool Landscape(const PdfPage& page) {
  return page.size.width() > page.size.height();
}

QStringList Headings(const PdfPage& page) {
  QStringList headings;
  const QStringList words = Words(page);
  for (int i = 0; i + 2 < words.size(); ++i)
    if (words[i] == "Duct" && words[i + 1] == "Number") headings << words[i + 2];
  return headings;
}

// The words of each printed line, top to bottom.
QVector<QVector<PdfWord>> Lines(const PdfPage& page) {
  QVector<QVector<PdfWord>> lines;
  QVector<PdfWord> sorted = page.words;
  std::stable_sort(sorted.begin(), sorted.end(), [](const PdfWord& a, const PdfWord& b) {
    return std::lround(a.yMin * 10) != std::lround(b.yMin * 10) ? a.yMin < b.yMin : a.xMin < b.xMin;
  });
  for (const auto& w : sorted) {
    if (lines.isEmpty() || std::lround(lines.back().front().yMin * 10) != std::lround(w.yMin * 10))
      lines.push_back({});
    lines.back().push_back(w);
  }
  return lines;
}

// The colour of most pixels in a small square around p.
bool InkNear(const QImage& image, QPointF p, QRgb colour) {
  for (int dx = -3; dx <= 3; ++dx)
    for (int dy = -3; dy <= 3; ++dy) {
      const QRgb pixel = image.pixel(static_cast<int>(p.x()) + dx, static_cast<int>(p.y()) + dy);
      if (std::abs(qRed(pixel) - qRed(colour)) < 80 &&
          std::abs(qGreen(pixel) - qGreen(colour)) < 80 &&
          std::abs(qBlue(pixel) - qBlue(colour)) < 80)
        return true;
    }
  return false;
}

struct CliRun {
  int status;
  std::string err;
};

CliRun RunCli(QStringList args) {
  std::vector<std::string> texts{"ventaro-cli"};
  for (const auto& a : args) texts.push_back(a.toStdString());
  std::vector<const char*> argv;
  for (const auto& t : texts) argv.push_back(t.c_str());
  std::ostringstream out, err;
  // The tool's footers dated by a fixed clock.
  static const FixedClock clock = [] {
    FixedClock fixed;
    fixed.now = {2027, 1, 4, 8, 0, 0};
    return fixed;
  }();
  struct DatedPrinter final : cli::PdfPrinter {
    platform::Result<void> Print(const cli::PdfPrintout& printout) override {
      cli::PdfPrintout dated = printout;
      dated.clock = &clock;
      return cli::PrintPdf(dated);
    }
  } print;
  const int status = cli::Run(static_cast<int>(argv.size()), argv.data(), out, err, &print);
  return {status, err.str()};
}

// The last line of a page: its footer.
QStringList FooterLine(const PdfPage& page) {
  const auto lines = Lines(page);
  QStringList words;
  if (lines.isEmpty()) return words;
  for (const PdfWord& w : lines.back()) words << w.text;
  return words;
}

// Every page ends with the footer of its document, numbered within it: the name, the date and
// "Page n of m", below everything else on the page.
void CheckFooters(const QVector<PdfPage>& pages, int perDocument, const QString& name,
                  const QString& date) {
  QCOMPARE(pages.size() % perDocument, 0);
  for (int p = 0; p < pages.size(); ++p) {
    const int n = p % perDocument + 1;
    const QStringList expected =
        QStringList{name, date, "Page"} +
        QStringList{QString::number(n), "of", QString::number(perDocument)};
    QCOMPARE(FooterLine(pages[p]), expected);
    const auto lines = Lines(pages[p]);
    const double footerTop = lines.back().front().yMin;
    for (int l = 0; l + 1 < lines.size(); ++l)
      for (const PdfWord& w : lines[l])
        QVERIFY2(w.yMax < footerTop, qPrintable(w.text + " on page " + QString::number(p + 1)));
  }
}

// A field of pdfinfo's report: "Title:   Office.vpj — Ventaro".
QString InfoField(const QString& pdf, const QString& field) {
  const QString info = RunTool(PDFINFO, {pdf});
  const QRegularExpression line("^" + field + ":\\s+(.*)$", QRegularExpression::MultilineOption);
  return line.match(info).captured(1).trimmed();
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

// The program with its Project Solver open, printing through a Qt printer into a PDF file.
struct PrintingProgram {
  PrintingProgram(const std::filesystem::path& folder, const QString& pdf,
                  std::chrono::milliseconds progressAfter)
      : dir(folder), file(pdf) {
    std::filesystem::create_directories(dir);
    // Settings already in place: the start-up asks nothing.
    (void)settings::SaveSettings(settings::DefaultSettings(dir), dir);
    store = std::make_unique<platform::FileUserStore>(dir / "registry");
    clock.now = {2026, 12, 18, 9, 0, 0};
    (void)app::StampMonth(*store, clock);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    app::ProgramPorts ports{dir,    "Pip.jpv", &dialogs, &screen,   &sound, store.get(),
                            &clock, nullptr,   {},       &workArea, 0};
    dialogs.printers = [this] { return std::make_unique<qt::QtPrinter>(printer); };
    ports.printProgressAfter = progressAfter;
    program = std::make_unique<app::Program>(std::move(ports));
    program->Start();
    program->Calculator()->findChild<QAction*>("mnuFileMajor")->trigger();
  }

  std::filesystem::path dir;
  QString file;
  std::unique_ptr<platform::FileUserStore> store;
  FixedClock clock;
  ScriptedDialogs dialogs;
  FakeScreen screen;
  FakeScreen workArea{1280, 800};
  FakeSound sound;
  QPrinter printer{QPrinter::HighResolution};
  std::unique_ptr<app::Program> program;
};

class PrintoutsPdfTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir temp;
  QString Path(const QString& name) const { return temp.filePath(name); }
  QString ProjectFile() const { return Path("Five.vpj"); }

 private slots:
  void initTestCase() {
    QVERIFY(temp.isValid());
    QVERIFY(project::WriteProjectFile(FiveDucts(), ProjectFile().toStdString()).ok());
  }

  void fiveDuctsWithDataGiveTheDrawingAndTwoDataPages() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path("five.pdf"));
    qt::QtPrinter port(printer);
    QVERIFY(report::PrintProjectPages(FiveDucts(), port, true).ok());

    const auto pages = ReadPdf(Path("five.pdf"));
    QCOMPARE(pages.size(), 3);
    QVERIFY(Landscape(pages[0]));
    QVERIFY(!Landscape(pages[1]));
    QVERIFY(!Landscape(pages[2]));
    QStringList labels = Words(pages[0]);
    labels.sort();
    QCOMPARE(labels, (QStringList{"C2", "F4", "F5", "R1", "R3"}));
    QCOMPARE(Headings(pages[1]), (QStringList{"R1", "C2", "R3", "F4"}));
    QCOMPARE(Headings(pages[2]), QStringList{"F5"});
    QCOMPARE(Words(pages[1]).mid(0, 21).join(' '),
             "--- Duct Number R1 --- Duct Type: Rigid Flow Rate (L/s): 1200 Width (mm): 450 "
             "Height (mm): 400 Length (mm): 6000");
    QVERIFY(Words(pages[1]).join(' ').contains("Duct Number C2 --- Duct Type: Connection"));
  }

  // Every value of a tabbed line starts in one column, on each data page.
  void theDataValuesLineUp() {
    const auto pages = ReadPdf(Path("five.pdf"));
    QCOMPARE(pages.size(), 3);
    const QStringList tabbed{"Flow",     "Width",    "Height",     "Length",
                             "Velocity", "Pressure", "Equivalent", "Fitting"};
    std::optional<double> column;
    int values = 0;
    for (int p = 1; p < 3; ++p) {
      for (const auto& line : Lines(pages[p])) {
        const PdfWord& first = line.front();
        const PdfWord& last = line.back();
        if (tabbed.contains(first.text)) {
          if (!column) column = last.xMin;
          QVERIFY2(std::abs(last.xMin - *column) < 0.5,
                   qPrintable(first.text + " " + last.text + " " + QString::number(last.xMin) +
                              " " + QString::number(*column)));
          ++values;
        }
      }
    }
    QCOMPARE(values, 5 * 8);
  }

  void theDrawingShowsEachDuctInItsColour() {
    const QImage page = RenderPage(Path("five.pdf"), 1, 100);
    QVERIFY(!page.isNull());
    QPrinter printer(QPrinter::HighResolution);
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(QPageLayout::Landscape);
    // The content of the page: the printable area less the footer's band (twips to points).
    QRectF area = layout.paintRect(QPageLayout::Point);
    area.setHeight(area.height() - report::kFooterBand / 20);
    // A quarter of the way along a duct, clear of its label at the middle.
    const auto along = [&](double x1, double y1, double x2, double y2) {
      const QPointF at(area.left() + area.width() * (0.75 * x1 + 0.25 * x2),
                       area.top() + area.height() * (0.75 * y1 + 0.25 * y2));
      return at * (100.0 / 72);
    };
    QVERIFY(InkNear(page, along(0.1, 0.2, 0.4, 0.2), qRgb(255, 0, 0)));
    QVERIFY(InkNear(page, along(0.8, 0.2, 0.8, 0.6), qRgb(0, 0, 255)));
    QVERIFY(InkNear(page, along(0.8, 0.6, 0.5, 0.8), qRgb(0, 0, 255)));
    QVERIFY(!InkNear(page, along(0.1, 0.5, 0.4, 0.5), qRgb(255, 0, 0)));  // blank paper
  }

  void thePlotPageDrawsTheProfileInRed() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path("plot.pdf"));
    qt::QtPrinter port(printer);
    QVERIFY(report::PrintPlotPage(ThreeElements(), port).ok());

    const auto pages = ReadPdf(Path("plot.pdf"));
    QCOMPARE(pages.size(), 1);
    QVERIFY(Landscape(pages[0]));
    const QStringList words = Words(pages[0]);
    // The drops' title stands above the element labels.
    QCOMPARE(words.mid(0, 6), (QStringList{"Pressure", "drop", "(Pa)", "R1", "C2", "R3"}));
    QCOMPARE(words.mid(words.size() - 5), (QStringList{"Distance", "along", "the", "run", "(m)"}));
    for (const char* label : {"6", "13", "22", "6.0", "14.0"})
      QVERIFY2(words.contains(label), label);

    const QImage image = RenderPage(Path("plot.pdf"), 1, 100);
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(QPageLayout::Landscape);
    const QRectF area = layout.paintRect(QPageLayout::Point);
    // Half-way along R1: 3000 of 14000 mm across, 2.85 of 21.6 Pa down, inside the frame.
    const QPointF middle(area.left() + area.width() * (0.125 + 0.75 * 3000 / 14000),
                         area.top() + area.height() * (0.125 + 0.75 * 2.85 / 21.6));
    QVERIFY(InkNear(image, middle * (100.0 / 72), qRgb(255, 0, 0)));
  }

  // The room the plot gives a label holds the label as the screen and the printer draw it.
  void theLabelRoomHoldsTheTextOnScreenAndPaper() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path("room.pdf"));
    const double screenDpi = QApplication::primaryScreen()->logicalDotsPerInchX();
    struct Surface {
      const char* name;
      platform::Font font;
      const QPaintDevice* device;
      double dpi;
    } surfaces[] = {{"screen", project::kPictureFont, nullptr, screenDpi},
                    {"paper", {"Arial", 9, false}, &printer, double(printer.resolution())}};
    for (const Surface& surface : surfaces) {
      QFont font(QString::fromStdString(surface.font.name));
      font.setPointSizeF(surface.font.points);
      const QFontMetricsF metrics =
          surface.device ? QFontMetricsF(font, surface.device) : QFontMetricsF(font);
      const double twips = 1440 / surface.dpi;
      for (const char* text :
           {"0123456789", "1111", "R1", "C22", "F333", "12345.6", "49.0", "-1.8E+308", "3,5",
            "R32767C32766", "Pressure drop (Pa)", "Distance along the run (m)", "2027-01-04",
            "Page 12 of 12", "Office.vpj", "Untitled", "WAVY_mix@{~}"}) {
        const auto room = pressure::LabelExtent(text, surface.font);
        const double width = metrics.horizontalAdvance(QString::fromLatin1(text)) * twips;
        QVERIFY2(
            width <= room.width && width > room.width * 0.8,
            qPrintable(
                QString("%1 %2: %3 of %4").arg(surface.name, text).arg(width).arg(room.width)));
        QVERIFY2(metrics.height() * twips <= room.height, surface.name);
      }
    }
  }

  // A path whose grid lines crowd together, printed: no two labels on the page overlap, as
  // the PDF's own word boxes show.
  void thePlotLabelsKeepApartOnPaper() {
    pressure::PathState path;
    const auto add = [&path](float colour, double length, double drop) {
      pressure::PathElement element;
      element.Position = static_cast<std::int16_t>(path.PathElements.size());
      element.Colour = colour;
      element.Length = length;
      element.PressureDrop = drop;
      path.PathElements.push_back(element);
    };
    for (int i = 0; i < 40; ++i) {
      add(project::ConnectionColour, 0, 0.6);
      add(project::RigidColour, 120 + i % 3 * 40, 0.45);
    }
    add(project::RigidColour, 45000, 57.6);
    add(project::ConnectionColour, 0, 1.2);
    add(project::FlexibleColour, 4053, 1.6);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path("crowded.pdf"));
    qt::QtPrinter qtPort(printer);
    report::FooterPrinter port(qtPort, {"Crowded.vpj", nullptr});
    QVERIFY(report::PrintPlotPage(path, port).ok());
    const auto pages = ReadPdf(Path("crowded.pdf"));
    QCOMPARE(pages.size(), 1);
    const QVector<PdfWord>& words = pages[0].words;
    QVERIFY(words.size() > 20);
    for (int i = 0; i < words.size(); ++i)
      for (int j = i + 1; j < words.size(); ++j) {
        const PdfWord& a = words[i];
        const PdfWord& b = words[j];
        QVERIFY2(!(a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax),
                 qPrintable(a.text + " and " + b.text));
      }
    QStringList texts;
    for (const PdfWord& word : words) texts << word.text;
    for (const char* total : {"102", "55.4", "Pressure", "Distance", "Crowded.vpj"})
      QVERIFY2(texts.contains(total), total);
  }

  void theCliPrintCommand_data() {
    QTest::addColumn<QStringList>("args");  // after PROJECT; "OUT" is the PDF
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("pages");  // 0: no file
    QTest::addColumn<QString>("message");
    QTest::newRow("drawing") << QStringList{"--pdf", "OUT"} << 0 << 1 << "";
    // The drawing, the data pages and the System page of the network.
    QTest::newRow("with data") << QStringList{"--pdf", "OUT", "--data"} << 0 << 4 << "";
    QTest::newRow("plot") << QStringList{"--pdf", "OUT", "--plot", "1,2,3"} << 0 << 1 << "";
    QTest::newRow("plot of no duct")
        << QStringList{"--pdf", "OUT", "--plot", "0,0"} << 2 << 0
        << "ventaro-cli: Item 1 of the path, \"0\", names no duct: the ducts are numbered from "
           "1.\n";
    QTest::newRow("missing folder") << QStringList{"--pdf", "missing/OUT"} << 2 << 0
                                    << "ventaro-cli: cannot write OUT: No such file or directory\n";
    QTest::newRow("no pdf") << QStringList{"--data"} << 2 << 0 << "";
  }
  void theCliPrintCommand() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(int, pages);
    QFETCH(QString, message);
    QTemporaryDir folder;
    QString out;
    for (QString& a : args)
      if (a.endsWith("OUT")) a = out = folder.filePath(a.replace("OUT", "out.pdf"));
    const auto run = RunCli(QStringList{"print", ProjectFile()} + args);
    QCOMPARE(run.status, status);
    if (!message.isEmpty()) QCOMPARE(QString::fromStdString(run.err), message.replace("OUT", out));
    if (pages == 0) {
      QCOMPARE(Entries(folder.path()), QStringList{});
    } else {
      const auto read = ReadPdf(out);
      QCOMPARE(read.size(), pages);
      CheckFooters(read, pages, "Five.vpj", "2027-01-04");
      QCOMPARE(InfoField(out, "Title"), QString::fromUtf8("Five.vpj \u2014 Ventaro"));
      QCOMPARE(InfoField(out, "Creator"), QString("Ventaro " VENTARO_VERSION));
      QCOMPARE(Entries(folder.path()), QStringList{"out.pdf"});
    }
  }

  void theCliPrintsWithoutADisplay() {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    tool.setProcessEnvironment(env);
    tool.start(VENTARO_CLI, {"print", ProjectFile(), "--pdf", Path("tool.pdf"), "--data"});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);
    const auto printed = ReadPdf(Path("tool.pdf"));
    QCOMPARE(printed.size(), 4);
    QCOMPARE(Words(printed.back()).value(0), QString("System"));
    tool.start(VENTARO_CLI, {"print", Path("none.vpj"), "--pdf", Path("none.pdf")});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 2);
    QVERIFY(QString::fromUtf8(tool.readAllStandardError()).contains(Path("none.vpj")));
    QVERIFY(!QFile::exists(Path("none.pdf")));
  }

  // The Project Solver's print button, as the program wires it: the data question, the copies
  // chosen, and a failure in a message box.
  void thePrintButtonPrintsTheCopiesOrSaysWhyNot_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("pages");  // 0: the print fails
    QTest::newRow("two copies with data") << "button.pdf" << 6;
    QTest::newRow("unwritable") << "missing/button.pdf" << 0;
  }
  void thePrintButtonPrintsTheCopiesOrSaysWhyNot() {
    QFETCH(QString, target);
    QFETCH(int, pages);
    PrintingProgram running(temp.filePath("program").toStdString(), Path(target),
                            qt::ProgressBox::kShowAfter);
    QVERIFY(running.program->Solver());
    ScriptedDialogs& dialogs = running.dialogs;
    app::Program& program = *running.program;
    const QString& file = running.file;
    program.CurrentProject() = FiveDucts();
    program.CurrentProject().ProjectTitle = "Five.vpj";

    dialogs.shown.clear();
    dialogs.answers = {platform::Answer::Yes};
    dialogs.copies = {2};
    QTest::mouseClick(FindControl<QAbstractButton>(program.Solver(), "cmdPrintPip"),
                      Qt::LeftButton);
    // The window asks about the data before the printout starts.
    QCOMPARE(dialogs.shown.front().title, std::string("Print Project"));
    QCOMPARE(dialogs.shown.front().prompt,
             std::string("Do you wish to include duct data with the printout?"));
    QCOMPARE(dialogs.shown.front().buttons, platform::Buttons::YesNo);
    QCOMPARE(dialogs.shown.front().icon, platform::Icon::None);
    if (pages) {
      QCOMPARE(dialogs.shown.size(), std::size_t(1));
      const auto read = ReadPdf(file);
      QCOMPARE(read.size(), pages);
      QCOMPARE(Headings(read[4]), (QStringList{"R1", "C2", "R3", "F4"}));
      // Each copy's pages numbered of its own three, dated by the program's clock.
      CheckFooters(read, 3, "Five.vpj", "2026-12-18");
      QCOMPARE(InfoField(file, "Title"), QString::fromUtf8("Five.vpj \u2014 Ventaro"));
      QCOMPARE(InfoField(file, "Creator"), QString("Ventaro " VENTARO_VERSION));
    } else {
      QCOMPARE(dialogs.shown.size(), std::size_t(2));
      const ShownMessage& box = dialogs.shown.back();
      QCOMPARE(box.title, std::string("Print"));
      QCOMPARE(box.icon, platform::Icon::Critical);
      QVERIFY2(QString::fromStdString(box.prompt).contains(file), box.prompt.c_str());
      QVERIFY(!QFile::exists(file));
    }
  }

  // A long printout shows its progress with a Cancel button, as the solve does; Cancel ends it
  // with nothing sent and no message, and the pointer back to normal. The box is due at once
  // here, where it waits half a second for the user.
  void aLongPrintoutShowsItsProgressAndCancelSendsNothing_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("left to run") << false;
    QTest::newRow("cancelled") << true;
  }
  void aLongPrintoutShowsItsProgressAndCancelSendsNothing() {
    QFETCH(bool, cancel);
    PrintingProgram running(temp.filePath("progress").toStdString(),
                            Path(cancel ? "cancelled.pdf" : "long.pdf"),
                            std::chrono::milliseconds(0));
    QVERIFY(running.program->Solver());
    ScriptedDialogs& dialogs = running.dialogs;
    FakeScreen& screen = running.workArea;  // the Project Solver's screen
    app::Program& program = *running.program;
    const QString& file = running.file;
    project::Project project;
    for (int k = 0; k < 40; ++k)
      QVERIFY(project.AppendDuct(project::RigidColour, 0.1, 0.1 + k / 50.0, 0.9, 0.1 + k / 50.0));
    program.CurrentProject() = project;

    dialogs.shown.clear();
    dialogs.answers = {platform::Answer::Yes};
    dialogs.copies = {1};
    int reports = 0;
    bool modal = false;
    QTimer watch;  // runs as the box lets the events through
    connect(&watch, &QTimer::timeout, [&] {
      auto* box = program.Solver()->findChild<QProgressDialog*>("frmPrintProgress");
      if (!box || !box->isVisible()) return;
      ++reports;
      modal = modal || QApplication::activeModalWidget() == box;
      QCOMPARE(box->findChild<QProgressBar*>("prgPrint")->maximum(), 2 * 11);
      if (cancel) QTest::mouseClick(box->findChild<QPushButton*>("cmdCancelPrint"), Qt::LeftButton);
    });
    watch.start(0);
    QTest::mouseClick(FindControl<QAbstractButton>(program.Solver(), "cmdPrintPip"),
                      Qt::LeftButton);
    watch.stop();

    QVERIFY(reports > 0);
    QVERIFY(modal);
    QCOMPARE(dialogs.shown.size(), std::size_t(1));  // the data question, and no failure
    QVERIFY(!program.Solver()->findChild<QProgressDialog*>("frmPrintProgress") ||
            !program.Solver()->findChild<QProgressDialog*>("frmPrintProgress")->isVisible());
    QCOMPARE(screen.busyCalls, (std::vector<bool>{true, false}));
    if (cancel) {
      QCOMPARE(reports, 1);
      QVERIFY(!QFile::exists(file));
    } else {
      QCOMPARE(ReadPdf(file).size(), 11);
    }
  }

  // Plot path 1, then list 2,3 and decline its plot: the screen still shows path 1, and the
  // print button prints that, not the path listed last.
  void thePrintButtonPrintsThePlotOnScreen() {
    PrintingProgram running(temp.filePath("plotted").toStdString(), Path("plotted.pdf"),
                            qt::ProgressBox::kShowAfter);
    QVERIFY(running.program->Solver());
    ScriptedDialogs& dialogs = running.dialogs;
    app::Program& program = *running.program;
    const QString& file = running.file;
    program.CurrentProject() = FiveDucts();
    program.CurrentProject().ProjectSolved = true;
    program.CurrentProject().HoldsResults = true;

    auto* pressureDrops = FindControl<QAbstractButton>(program.Solver(), "cmdCalcPressure");
    dialogs.inputs = {"1", "2,3"};
    dialogs.answers = {platform::Answer::Yes, platform::Answer::No};
    QTest::mouseClick(pressureDrops, Qt::LeftButton);
    QTest::mouseClick(pressureDrops, Qt::LeftButton);
    QVERIFY(program.CurrentProject().PlotShown);

    dialogs.copies = {1};
    QTest::mouseClick(FindControl<QAbstractButton>(program.Solver(), "cmdPrintPip"),
                      Qt::LeftButton);
    const auto read = ReadPdf(file);
    QCOMPARE(read.size(), 1);
    const QStringList words = Words(read[0]);
    QVERIFY2(words.contains("R1") && !words.contains("C1") && !words.contains("R2"),
             qPrintable(words.join(' ')));
    CheckFooters(read, 1, "Untitled", "2026-12-18");
    QCOMPARE(InfoField(file, "Title"), QString::fromUtf8("Untitled \u2014 Ventaro"));
  }
};

QTEST_MAIN(PrintoutsPdfTest)
#include "PrintoutsPdfTest.moc"
