// The Duct Schedule on paper: printed into PDF files by the command-line tool, by the print
// function on the Qt printer and from the Project Solver's Print menu, and read back with poppler.
#include <QAction>
#include <QMenu>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <sstream>

#include "cli/Cli.h"
#include "cli/PdfPrint.h"
#include "project/ProjectModel.h"
#include "qt/QtPrinter.h"
#include "report/DuctSchedule.h"
#include "report_ui/PdfPages.h"
#include "settings/Config.h"
#include "support/SolverWindowFixture.h"

using namespace ventaro;

namespace {

int RunTool(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"ventaro-cli"};
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  cli::QtPdfPrinter printer;
  const int status = cli::Run(static_cast<int>(argv.size()), argv.data(), out, err, &printer);
  if (status != 0) qWarning("%s", err.str().c_str());
  return status;
}

// The words of each printed line, top to bottom, each line left to right.
QVector<QVector<PdfWord>> Lines(const PdfPage& page) {
  QVector<PdfWord> sorted = page.words;
  const auto line = [](const PdfWord& w) { return std::lround(w.yMin * 10); };
  std::stable_sort(sorted.begin(), sorted.end(), [&](const PdfWord& a, const PdfWord& b) {
    return line(a) != line(b) ? line(a) < line(b) : a.xMin < b.xMin;
  });
  QVector<QVector<PdfWord>> lines;
  for (const auto& w : sorted) {
    if (lines.isEmpty() || line(lines.back().front()) != line(w)) lines.push_back({});
    lines.back().push_back(w);
  }
  return lines;
}

QString Joined(const QVector<PdfWord>& line) {
  QStringList words;
  for (const auto& w : line) words << w.text;
  return words.join(' ');
}

QStringList TextLines(const PdfPage& page) {
  QStringList lines;
  for (const auto& line : Lines(page)) lines << Joined(line);
  return lines;
}

const QString kHeads = QString::fromUtf8(
    "Duct Kind Flow (L/s) Width \u00D7 Height (mm) Equivalent Diameter (mm) Velocity (m/s) Loss "
    "per Metre (Pa/m) Length (mm) Drop (Pa)");
// The footer of a one-page schedule of the solved example, on whatever day it is printed.
const QRegularExpression kFooter("^Office\\.Pip \\d{4}-\\d{2}-\\d{2} Page 1 of 1$");
// The first word of each column's head.
const QStringList kHeadStarts{"Duct",     "Kind", "Flow",   "Width", "Equivalent",
                              "Velocity", "Loss", "Length", "Drop"};

// examples/Office.vpj as the solver sizes it at the default settings.
const QStringList kOfficeRows = [] {
  QStringList rows;
  for (const char* row :
       {"R1 Rigid 1200 550 \u00D7 400 525 5.78 0.7 6000 4.20", "C2 Connection 6 300 7.47",
        "R3 Rigid 800 450 \u00D7 350 450 5.35 0.73 8000 5.84", "C4 Connection 5.5 300 5.38",
        "R5 Rigid 400 325 \u00D7 300 350 4.33 0.65 6500 4.23", "C6 Connection 5 250 3.71",
        "F7 Flexible 200 275 \u00D7 250 300 3.08 0.7 2500 1.75",
        "F8 Flexible 200 275 \u00D7 250 300 3.08 0.7 3000 2.10", "C9 Connection 5 300 8.89",
        "R10 Rigid 400 325 \u00D7 300 350 4.33 0.65 7000 4.55", "C11 Connection 4.5 250 3.00",
        "R12 Rigid 250 275 \u00D7 250 300 3.83 0.65 4500 2.93",
        "F13 Flexible 125 250 \u00D7 200 250 2.65 0.65 2000 1.30",
        "F14 Flexible 150 275 \u00D7 200 275 2.9 0.7 3500 2.45",
        "F15 Flexible 400 350 \u00D7 300 375 4.03 0.88 4000 3.52"})
    rows << QString::fromUtf8(row);
  return rows;
}();

bool Landscape(const PdfPage& page) {
  return page.size.width() > page.size.height();
}

// Where the columns start on a page: at its heads' first words.
QVector<double> HeadColumns(const PdfPage& page) {
  QVector<double> columns;
  for (const auto& line : Lines(page))
    if (Joined(line) == kHeads)
      for (const auto& w : line)
        if (kHeadStarts.contains(w.text)) columns << w.xMin;
  return columns;
}

// Whether every word of a line ends before the column after the one it is in begins.
bool KeepsToItsColumns(const QVector<PdfWord>& line, const QVector<double>& columns) {
  for (const auto& w : line) {
    int column = 0;
    while (column + 1 < columns.size() && columns[column + 1] <= w.xMin + 0.5) ++column;
    if (column + 1 < columns.size() && w.xMax >= columns[column + 1]) return false;
  }
  return true;
}

// The cells of a row that start where a column does.
int CellsInColumns(const QVector<PdfWord>& row, const QVector<double>& columns) {
  int cells = 0;
  for (const auto& w : row)
    for (const double x : columns)
      if (std::abs(w.xMin - x) < 0.5) ++cells;
  return cells;
}

}  // namespace

class SchedulePdfTest : public QObject, private SolverWindowFixture<> {
  Q_OBJECT

 private:
  QTemporaryDir temp;
  QString Path(const QString& name) const { return temp.filePath(name); }
  std::string Config() const { return Path("User.cfg").toStdString(); }
  std::string SolvedOffice() const { return Path("Office.Pip").toStdString(); }

 private slots:
  void initTestCase() {
    QVERIFY(temp.isValid());
    QVERIFY(settings::SaveSettings(settings::DefaultSettings(temp.path().toStdString()),
                                   temp.path().toStdString())
                .ok());
    QCOMPARE(RunTool({"solve", EXAMPLES "/Office.vpj", "--output", SolvedOffice(), "--config",
                      Config(), "--quiet"}),
             0);
  }

  // The tool prints the solved example's schedule on one landscape page: the heading naming
  // the file, the heads, and every duct's row with each cell under its column's head.
  void theToolPrintsTheSolvedExampleRowByRow() {
    const QString pdf = Path("office.pdf");
    QCOMPARE(RunTool({"print", SolvedOffice(), "--pdf", pdf.toStdString(), "--schedule", "--config",
                      Config()}),
             0);
    const auto pages = ReadPdf(pdf);
    QCOMPARE(pages.size(), 1);
    QVERIFY(Landscape(pages[0]));
    QStringList lines0 = TextLines(pages[0]);
    QVERIFY(!lines0.isEmpty());
    QVERIFY2(kFooter.match(lines0.takeLast()).hasMatch(), "the footer ends the page");
    QCOMPARE(lines0, QStringList({"Duct Schedule", "Project: Office.Pip", kHeads}) + kOfficeRows);
    const auto columns = HeadColumns(pages[0]);
    QCOMPARE(columns.size(), 9);
    const auto lines = Lines(pages[0]);
    // Every line but the footer, which keeps to the page's own three places.
    for (int r = 3; r + 1 < lines.size(); ++r) {
      const bool connection = lines[r].front().text.startsWith('C');
      QCOMPARE(CellsInColumns(lines[r], columns), connection ? 5 : 9);
    }
    for (int r = 2; r + 1 < lines.size(); ++r)
      QVERIFY2(KeepsToItsColumns(lines[r], columns), qPrintable(Joined(lines[r])));
  }

  // A schedule longer than a page has the heads at the top of every page, its rows going on
  // from page to page, and the foot of each page free for its footer.
  void aLongScheduleHasTheHeadsOnEveryPage() {
    project::Project project;
    for (int i = 0; i < 100; ++i) {
      QVERIFY(project.AppendDuct(project::RigidColour, 0.1, 0.1, 0.2, 0.1));
      auto& duct = project.Ducts.back();
      duct.Flow = 100, duct.Width = 300, duct.Height = 200, duct.Length = 1000;
      duct.Velocity = 3, duct.LossPerMetre = 1, duct.EquivDiameter = 267;
    }
    project.HoldsResults = true;
    project.ProjectTitle = "Long.Pip";
    const auto schedule = report::MakeDuctSchedule(project, 26);
    QVERIFY(schedule.ok());
    const QString pdf = Path("long.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(QPageLayout::Landscape);
    const QRectF area = layout.paintRect(QPageLayout::Point);
    {
      qt::QtPrinter port(printer);
      QVERIFY(report::PrintSchedulePages(*schedule, port).ok());
    }

    const auto pages = ReadPdf(pdf);
    // A4 on its side, margins of about 10 pt: 11505.6 twips down, 11145.6 above the footer's band,
    // which hold 41 rows under the heading and 45 on a later page.
    QCOMPARE(pages.size(), 3);
    int next = 1;
    for (const auto& page : pages) {
      QVERIFY(Landscape(page));
      const auto lines = Lines(page);
      const int heads = &page == &pages.front() ? 2 : 0;
      QCOMPARE(Joined(lines[heads]), kHeads);
      if (&page != &pages.back()) QCOMPARE(lines.size() - heads - 1, heads ? 41 : 45);
      for (int l = heads + 1; l < lines.size(); ++l, ++next)
        QCOMPARE(Joined(lines[l]),
                 QString::fromUtf8("R%1 Rigid 100 300 \u00D7 200 267 3 1 1000 1.00").arg(next));
      double lowest = 0;
      for (const auto& w : page.words) lowest = std::max(lowest, w.yMax);
      // The rows end above the footer's band of the page layout, 360 twips or 18 points.
      QVERIFY2(lowest <= area.bottom() - report::kFooterBand / 20,
               qPrintable(QString::number(lowest)));
    }
    QCOMPARE(next, 101);
  }

  // The Print button keeps its click and gets a menu: the project printout, as the click, and
  // the Duct Schedule through the print dialog, its copies one after another in the file and
  // no question asked; a failure is shown under "Print".
  void thePrintMenuPrintsTheSchedule() {
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    QVERIFY(OpenSolver());
    dialogs.printers = [&pdf] { return std::make_unique<qt::QtPrinter>(pdf); };
    dialogs.files = {SolvedOffice()};
    Press("cmdLoadVpj");
    QCOMPARE(Model().DuctCount(), 15);

    auto* print = Find<QToolButton>("cmdPrintPip");
    QCOMPARE(print->popupMode(), QToolButton::MenuButtonPopup);
    QVERIFY(print->menu());
    auto* project = print->menu()->findChild<QAction*>("mnuPrintProject");
    auto* schedule = print->menu()->findChild<QAction*>("mnuPrintSchedule");
    QVERIFY(project && schedule);
    QCOMPARE(project->text(), QString("Print &Project..."));
    QCOMPARE(schedule->text(), QString("Print Duct &Schedule..."));
    QCOMPARE(print->menu()->actions(), (QList<QAction*>{project, schedule}));

    dialogs.shown.clear();
    pdf.setOutputFileName(Path("menu.pdf"));
    dialogs.copies = {2};
    schedule->trigger();
    QCOMPARE(dialogs.shown.size(), std::size_t(0));
    const auto pages = ReadPdf(Path("menu.pdf"));
    QCOMPARE(pages.size(), 2);
    for (const auto& page : pages) {
      QVERIFY(Landscape(page));
      QStringList lines = TextLines(page);
      QVERIFY(!lines.isEmpty());
      QVERIFY2(kFooter.match(lines.takeLast()).hasMatch(), "the footer ends the page");
      QCOMPARE(lines, QStringList({"Duct Schedule", "Project: Office.Pip", kHeads}) + kOfficeRows);
    }

    // The project printout asks about the data first, as the button's click does.
    pdf.setOutputFileName(Path("project.pdf"));
    dialogs.answers = {platform::Answer::No};
    dialogs.copies = {1};
    project->trigger();
    QCOMPARE(dialogs.shown.size(), std::size_t(1));
    QCOMPARE(dialogs.shown.front().title, std::string("Print Project"));
    QVERIFY(QFile::exists(Path("project.pdf")));

    dialogs.shown.clear();
    const QString missing = Path("missing/menu.pdf");
    pdf.setOutputFileName(missing);
    dialogs.copies = {1};
    schedule->trigger();
    QCOMPARE(dialogs.shown.size(), std::size_t(1));
    QCOMPARE(dialogs.shown.front().title, std::string("Print"));
    QCOMPARE(dialogs.shown.front().icon, platform::Icon::Critical);
    QVERIFY2(QString::fromStdString(dialogs.shown.front().prompt).contains(missing),
             dialogs.shown.front().prompt.c_str());
    CloseProgram();
  }
};

QTEST_MAIN(SchedulePdfTest)
#include "SchedulePdfTest.moc"
