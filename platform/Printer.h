// The printer as the printouts see it: a canvas in twips whose origin is the top-left corner
// of the printable area, with the page set-up a printout makes before it draws, and the page
// and document ends. Production binds the Qt adapter on QPrinter (paper or PDF); tests record
// the calls.
#pragma once

#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Result.h"

namespace ventaro::platform {

enum class Orientation { Portrait, Landscape };

struct PageSize {
  double width = 0;  // [twips]
  double height = 0;
};

// How far a long printout has come, for the window to show, and the user's word to stop it.
class PrintMonitor {
 public:
  virtual ~PrintMonitor() = default;
  // done of total steps; a total of 0: the printout is over.
  virtual void Report(int done, int total) = 0;
  // True once the user asks the printout to stop.
  virtual bool StopRequested() = 0;
};

class Printer : public Canvas {
 public:
  // Applies to the page being drawn and every later one; WidthTwips and HeightTwips follow it.
  virtual void SetOrientation(Orientation orientation) = 0;
  // The page's size as it would be turned so, leaving it as it is.
  virtual PageSize SizeTurned(Orientation orientation) const = 0;
  virtual void SetColourMode(bool colour) = 0;
  // The name the output goes by: the print queue's job, a PDF's title. Nothing by default.
  virtual void SetDocumentName(const std::string& name) { (void)name; }
  // Where a tab character in printed text moves the text to: the first stop past the text
  // printed so far on the line; a tab past the last stop moves nothing. In twips from the
  // left edge, ascending.
  virtual void SetTabStops(std::vector<double> stops) = 0;
  virtual void NewPage() = 0;
  // Ends the document (one print job). The failure names the output, for a file that could
  // not be written.
  virtual Result<void> EndDoc() = 0;

  // Told as EndDoc sends each page: Report with the pages sent so far and the pages of the
  // output in all, then StopRequested, which answering true stops it there, nothing more of it
  // sent. None: nobody is told. A printer that sends at once need not tell anyone.
  virtual void MonitorSending(PrintMonitor* monitor) { (void)monitor; }
};

}  // namespace ventaro::platform
