// The print command's printer in the full build: the Qt printer writing a PDF file, with no
// screen needed.
#pragma once

#include "cli/Cli.h"

namespace ventaro::cli {

// Prints one copy to printout.pdf, written safely (a file that cannot be written is left as it
// was). Makes a Qt application on the offscreen platform when there is none.
platform::Result<void> PrintPdf(const PdfPrintout& printout);

// PrintPdf as the tool's printer.
class QtPdfPrinter final : public PdfPrinter {
 public:
  platform::Result<void> Print(const PdfPrintout& printout) override { return PrintPdf(printout); }
};

}  // namespace ventaro::cli
