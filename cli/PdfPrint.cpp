#include "cli/PdfPrint.h"

#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QPrinter>
#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>

#include "qt/QtPrinter.h"
#include "report/DuctSchedule.h"
#include "report/PageFooter.h"
#include "report/Printouts.h"
#include "report/SystemPage.h"

namespace ventaro::cli {
namespace {

// The tool speaks for itself on stderr: the toolkit's notes about the session it runs in (no
// runtime folder, no display) say nothing about the PDF, and only its hard errors are passed on.
void QuietToolkitNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "ventaro-cli: %s\n", message.toLocal8Bit().constData());
}

// Descriptors the toolkit opens beside stdin, stdout and stderr to print: its platform,
// fontconfig's files one after another, the PDF in memory and the safe writer's. Five are
// needed (with fewer the platform cannot start, the fonts fall back to another face or the
// document is not written), and one more is room.
constexpr int kPrintDescriptors = 6;

// False when the process cannot open kPrintDescriptors more files at once (EMFILE, ENFILE).
bool DescriptorsLeft() {
  std::array<int, kPrintDescriptors> opened{};
  opened.fill(-1);
  bool left = true;
  for (int& fd : opened) {
    fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      left = errno != EMFILE && errno != ENFILE;
      break;
    }
  }
  for (const int fd : opened)
    if (fd >= 0) ::close(fd);
  return left;
}

}  // namespace

platform::Result<void> PrintPdf(const PdfPrintout& printout) {
  std::unique_ptr<QGuiApplication> app;
  if (!QCoreApplication::instance()) {
    // Without them the toolkit stops the process with its "no platform plugin" fatal error,
    // or writes a document it calls incomplete.
    if (!DescriptorsLeft()) {
      return platform::FailNaming("cannot write " + printout.pdf + ": too many open files",
                                  printout.pdf);
    }
    // A PDF needs fonts but no screen: the tool prints the same without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietToolkitNotes);
    static int argc = 1;
    static char name[] = "ventaro-cli";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(printout.pdf));
  printer.setDocName(QStringLiteral("Ventaro"));
  qt::QtPrinter qtPort(printer);
  report::FooterPrinter port(qtPort, {printout.fileName, printout.clock});
  // Colour, as the print button sets it before its copies.
  port.SetColourMode(true);
  if (printout.plot) return report::PrintPlotPage(*printout.plot, port);
  if (printout.schedule) return report::PrintSchedulePages(*printout.schedule, port);
  std::optional<report::SystemPages> system;
  if (printout.system) system.emplace(printout.project, *printout.system, port);
  return report::PrintProjectPages(printout.project, port, printout.withData,
                                   system ? &*system : nullptr);
}

}  // namespace ventaro::cli
