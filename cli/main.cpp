#include <csignal>
#include <cstdio>
#include <iostream>

#include "cli/Cli.h"
#ifdef VENTARO_PDF_PRINT
#include "cli/PdfPrint.h"
#endif

int main(int argc, char** argv) try {
  // Past the file size limit (ulimit -f) a write then fails with EFBIG and is reported, where
  // the signal would end the tool without a word.
  std::signal(SIGXFSZ, SIG_IGN);
#ifdef VENTARO_PDF_PRINT
  ventaro::cli::QtPdfPrinter printer;
  return ventaro::cli::Run(argc, argv, std::cout, std::cerr, &printer);
#else
  return ventaro::cli::Run(argc, argv, std::cout, std::cerr);
#endif
} catch (...) {
  // Run words every failure itself, and no reason is lost here: only writing that very answer
  // can throw past it (short memory while the message is made), and then a fixed line is all
  // that is left to say.
  std::fputs("ventaro-cli: the command failed unexpectedly\n", stderr);
  return 2;
}
