// The command-line tool: sizes and analyses one duct as the calculator window does, printing
// the texts its grids would show; solves projects, adds up path pressure drops and prints
// projects and plots to PDF; analyses the network as a system (its runs, index run and
// fan pressure) and sums its flows.
#pragma once

#include <ostream>
#include <string>

#include "network/System.h"
#include "platform/Clock.h"
#include "platform/Result.h"
#include "pressure/PathPressure.h"
#include "project/ProjectModel.h"
#include "report/DuctSchedule.h"

namespace ventaro::cli {

// One printout to a PDF file, as the print command asks for it: the project's drawing page,
// and its duct data pages when withData, or the plot page of plot when there is one; with the
// data pages, the System page of the network's analysis (or of the reason it has none); or the
// Duct Schedule when there is one. Each page's footer names the project's file and the day the
// clock gives.
struct PdfPrintout {
  const project::Project& project;
  const pressure::PathState* plot = nullptr;
  bool withData = false;
  std::string pdf;
  const platform::Result<network::SystemAnalysis>* system = nullptr;
  const report::DuctSchedule* schedule = nullptr;
  std::string fileName;                    // the project file's name, without its folder
  const platform::Clock* clock = nullptr;  // none: the system's
};

// Prints through the Qt printer of the full build; the build without Qt has none, and the
// print command says so.
class PdfPrinter {
 public:
  virtual ~PdfPrinter() = default;
  virtual platform::Result<void> Print(const PdfPrintout& printout) = 0;
};

// Exit status: 0 done, 1 a calculation error, 2 bad usage or input, a file that cannot be
// written, a result that cannot be written as a number, or not enough memory ("not enough
// memory"). Nothing escapes: every failure is one line on err, and stdout gets the whole
// output or nothing.
int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
        PdfPrinter* printPdf = nullptr);

}  // namespace ventaro::cli
