#include <iostream>

#include "cli/Cli.h"
#ifdef VENTARO_PDF_PRINT
#include "cli/PdfPrint.h"
#endif

int main(int argc, char** argv) {
#ifdef VENTARO_PDF_PRINT
  return cli::Run(argc, argv, std::cout, std::cerr, cli::PrintPdf);
#else
  return cli::Run(argc, argv, std::cout, std::cerr);
#endif
}
