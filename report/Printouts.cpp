#include "report/Printouts.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/NumberText.h"
#include "pressure/PressurePlot.h"
#include "project/NetworkDrawing.h"

namespace ventaro::report {

using pressure::DrawPlot;
using pressure::ListedPath;
using pressure::PathState;
using pressure::PlotLayout;
using pressure::PlotScale;

namespace {

using platform::Where;

const platform::Font kBody{"Arial", 9, false};
const platform::Font kHeading{"Arial", 12, true};
constexpr platform::Colour kInk = project::kBlack;
constexpr int kDrawingPenWidth = 3;
constexpr int kBlocksPerPage = 4;
// Past "Equivalent Circular Diameter (mm): ", the longest label, in Arial 9 pt (about 2,860
// twips), with room to spare, so the values of every data line start in one column.
constexpr double kValueColumn = 3600;  // [twips]

// A line of 9 pt text [twips], and the space kept clear between two labels of the plot.
constexpr double kBodyLine = 240;
constexpr double kLabelGap = 80;

// The paper plot keeps an eighth of each side clear. Its labels keep off the lines: the drops
// just inside the frame and above their grid line, the lengths below the frame, the elements
// above it (their rows going up the page), and labels of grid lines close together in rows of
// their own.
const PlotLayout kPaperLayout{.frameNear = 0.125,
                              .frameFar = 0.875,
                              .frameSpan = 0.75,
                              .profileWidth = 5,
                              .dropLabelInside = 60,
                              .dropLabelAbove = kBodyLine,
                              .lengthLabelLeft = 0,
                              .elementLabelTop = 0.125,
                              .elementLabelAbove = kBodyLine + 20,
                              .lengthLabelBelow = 40,
                              .labelGap = kLabelGap,
                              .rowStep = kBodyLine,
                              .elementRowsUp = true,
                              // Both titles a row beyond the three their labels may take, so no
                              // label ever gives way to them on paper.
                              .dropTitleLeft = 0,
                              .dropTitleRow = 3,
                              .lengthTitleRow = 3,
                              .font = kBody,
                              .textColour = kInk};

// The copies asked for, as the 16-bit count the dialog hands back; none or fewer is one.
int CopiesToPrint(int chosen) {
  const auto copies = static_cast<std::int16_t>(chosen);
  return copies < 1 ? 1 : copies;
}

// The page is in whole twips; halves go to the even neighbour, as on screen.
double Whole(double twips) {
  return std::nearbyint(twips);
}

void DrawNetwork(const project::Project& project, platform::Printer& printer) {
  for (int i = 1; i <= project.DuctCount(); ++i) {
    const project::DuctRecord& duct = project.Ducts[static_cast<std::size_t>(i)];
    const double W = printer.WidthTwips();
    const double H = printer.HeightTwips();
    project::DrawNetworkDuct(printer, Whole(W * duct.StartX), Whole(H * duct.StartY),
                             Whole(W * duct.EndX), Whole(H * duct.EndY), duct.Colour);
  }
  // On paper the labels are always printed, whatever the screen's label toggle says.
  for (int i = 1; i <= project.DuctCount(); ++i)
    project::PrintDuctLabel(printer, project.Ducts[static_cast<std::size_t>(i)], i, kBody, kInk);
}

void PrintBlock(const project::DuctRecord& duct, int number, platform::Printer& printer) {
  const auto body = [&printer](const std::string& text) { printer.PrintText(text, kBody, kInk); };
  const auto value = [](double v) { return platform::Shortest(v, Where::File); };

  printer.PrintText("---", kHeading, kInk);
  printer.PrintText("Duct Number " + project::DuctLabel(duct, number), kHeading, kInk);
  printer.PrintText("---", kHeading, kInk);
  body("");
  // A record of no kind names none on its type line, as its label has no letter.
  body("Duct Type: " + project::KindName(duct.Colour));
  body("Flow Rate (L/s): \t" + value(duct.Flow));
  // The second tab is past the only stop and moves nothing; the label is short enough that
  // the first one already reaches the column.
  body("Width (mm): \t\t" + value(duct.Width));
  body("Height (mm): \t" + value(duct.Height));
  body("Length (mm): \t" + value(duct.Length));
  body("Velocity (m/s): \t" + value(duct.Velocity));
  body("Pressure Loss (Pa/m): \t" + value(duct.LossPerMetre));
  body("Equivalent Circular Diameter (mm): \t" + value(duct.EquivDiameter));
  body("Fitting Coefficient at Start: \t" +
       platform::ShortestSingle(duct.Coefficient, Where::File));
  body("");
}

// Told of each page once it is drawn; false stops the drawing there.
using PageDrawn = std::function<bool()>;

bool PrintData(const project::Project& project, platform::Printer& printer,
               const PageDrawn& drawn) {
  printer.NewPage();
  printer.SetOrientation(platform::Orientation::Portrait);
  printer.SetTabStops({kValueColumn});
  printer.SetTextPosition(0, 0);
  for (int i = 1; i <= project.DuctCount(); ++i) {
    PrintBlock(project.Ducts[static_cast<std::size_t>(i)], i, printer);
    // Four blocks to a page; the last page ends with the document, never with a blank sheet.
    if (i % kBlocksPerPage == 0 || i == project.DuctCount()) {
      if (drawn && !drawn()) return false;
      if (i < project.DuctCount()) {
        printer.NewPage();
        printer.SetTextPosition(0, 0);
      }
    }
  }
  return true;
}

// A project without ducts has no data page at all: a page break straight before the end of
// the document would come out as a blank sheet.
bool HasDataPages(const project::Project& project, bool withData) {
  return withData && project.DuctCount() > 0;
}

int ProjectPages(const project::Project& project, bool withData, const TrailingPages& trailing) {
  return 1 +
         (HasDataPages(project, withData)
              ? (project.DuctCount() + kBlocksPerPage - 1) / kBlocksPerPage
              : 0) +
         (trailing.draw ? trailing.pages : 0);
}

// One copy's pages, drawn and not yet sent; false when the drawing was stopped.
bool DrawProjectPages(const project::Project& project, platform::Printer& printer, bool withData,
                      const TrailingPages& trailing, const PageDrawn& drawn) {
  printer.SetOrientation(platform::Orientation::Landscape);
  printer.SetPenWidth(kDrawingPenWidth);
  printer.SetLineStyle(platform::LineStyle::Solid);
  DrawNetwork(project, printer);
  if (drawn && !drawn()) return false;
  if (HasDataPages(project, withData) && !PrintData(project, printer, drawn)) return false;
  if (!trailing.draw) return true;
  return trailing.draw(printer, drawn ? drawn : PageDrawn([] { return true; }));
}

// The steps of a print command, each page counted as it is drawn and as it is sent; the first
// stop asked for holds for the rest. Ends the progress when it goes.
class Steps {
 public:
  Steps(const platform::PrintProgress& progress, int total) : progress_(progress), total_(total) {}
  ~Steps() {
    if (progress_.report) progress_.report(0, 0);
  }
  Steps(const Steps&) = delete;
  Steps& operator=(const Steps&) = delete;

  // Step `done` reached; false once a stop has been asked for.
  bool At(int done) {
    if (progress_.report) progress_.report(done, total_);
    if (!stopped_ && progress_.stopRequested) stopped_ = progress_.stopRequested();
    return !stopped_;
  }
  bool Stopped() const { return stopped_; }

 private:
  const platform::PrintProgress& progress_;
  int total_;
  bool stopped_ = false;
};

}  // namespace

platform::Result<void> PrintProjectPages(const project::Project& project,
                                         platform::Printer& printer, bool withData,
                                         const TrailingPages& trailing) {
  DrawProjectPages(project, printer, withData, trailing, {});
  return printer.EndDoc();
}

platform::Result<void> PrintPlotPage(const ListedPath& path, platform::Printer& printer) {
  const auto totals = PlotScale(path);
  if (!totals) return totals.error();
  printer.SetOrientation(platform::Orientation::Landscape);
  DrawPlot(path, *totals, printer, kPaperLayout);
  return printer.EndDoc();
}

platform::Result<void> PrintCopies(platform::Dialogs& dialogs,
                                   const platform::PrintProgress& progress,
                                   const CopyPagesFor& pagesFor, const PrintedDocument& footer) {
  const auto chosen = dialogs.ChoosePrinter();
  if (!chosen.printer) return {};
  FooterPrinter printer(*chosen.printer, footer);
  const CopyPages document = pagesFor(printer);
  printer.SetColourMode(true);
  const int copies = CopiesToPrint(chosen.copies);
  const int pages = document.pages;
  Steps steps(progress, 2 * pages * copies);
  int done = 0;  // the steps of the copies before this one
  // A file takes every copy so far at each end of a document, so what is sent is counted as
  // its share of this copy's pages.
  printer.OnPageSent([&](int sent, int all) {
    return steps.At(done + pages + static_cast<int>(static_cast<long long>(sent) * pages / all));
  });
  for (int copy = 1; copy <= copies; ++copy, done += 2 * pages) {
    int drawnPages = 0;
    if (!document.draw(printer, [&] { return steps.At(done + ++drawnPages); })) break;
    auto printed = printer.EndDoc();
    if (steps.Stopped()) break;
    if (!printed) {
      printer.OnPageSent({});
      return printed;
    }
  }
  printer.OnPageSent({});
  return {};
}

platform::Result<void> PrintProject(const project::Project& project, bool withData,
                                    platform::Dialogs& dialogs,
                                    const platform::PrintProgress& progress,
                                    const TrailingPagesFor& trailingFor,
                                    const PrintedDocument& document) {
  TrailingPages trailing;
  return PrintCopies(
      dialogs, progress,
      [&](platform::Printer& printer) {
        trailing = trailingFor ? trailingFor(printer) : TrailingPages{};
        return CopyPages{ProjectPages(project, withData, trailing),
                         [&](platform::Printer& on, const PageDrawn& drawn) {
                           return DrawProjectPages(project, on, withData, trailing, drawn);
                         }};
      },
      document);
}

platform::Result<void> PrintPressurePlot(const PathState& path, platform::Dialogs& dialogs,
                                         const PrintedDocument& document) {
  const ListedPath& plotted = path.Plotted;
  // A plot without a scale is refused before the user is asked where to print it.
  if (const auto totals = PlotScale(plotted); !totals) return totals.error();
  const auto chosen = dialogs.ChoosePrinter();
  if (!chosen.printer) return {};
  FooterPrinter printer(*chosen.printer, document);
  printer.SetColourMode(true);
  const int copies = CopiesToPrint(chosen.copies);
  for (int copy = 1; copy <= copies; ++copy)
    if (auto printed = PrintPlotPage(plotted, printer); !printed) return printed;
  return {};
}

}  // namespace ventaro::report
