#include "cli/PdfPrint.h"

#include <QGuiApplication>
#include <QPrinter>
#include <cstdio>
#include <memory>

#include "pressure/Printouts.h"
#include "shell/qt/QtPrinter.h"

namespace cli {
namespace {

// The tool speaks for itself on stderr: the toolkit's notes about the session it runs in (no
// runtime folder, no display) say nothing about the PDF, and only its hard errors are passed on.
void QuietToolkitNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "ventaro-cli: %s\n", message.toLocal8Bit().constData());
}

}  // namespace

platform::Result<void> PrintPdf(const PdfPrintout& printout) {
  std::unique_ptr<QGuiApplication> app;
  if (!QCoreApplication::instance()) {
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
  qtshell::QtPrinter port(printer);
  // Colour, as the print button sets it before its copies.
  port.SetColourMode(true);
  if (printout.plot) return pressure::PrintPlotPage(*printout.plot, port);
  return pressure::PrintProjectPages(printout.project, port, printout.withData);
}

}  // namespace cli
