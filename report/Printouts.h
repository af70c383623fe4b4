// The printouts: the project (the network on a landscape page and, on request, the ducts'
// figures four to a portrait page) and the pressure plot of the stored path on a landscape
// page. The pages are drawn on the printer port in twips; the print commands add the
// question, the print dialog (which hands out the printer), the copies and every page's footer
// (FooterPrinter) around them.
#pragma once

#include <functional>

#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/Result.h"
#include "pressure/PathPressure.h"
#include "project/ProjectModel.h"
#include "report/PageFooter.h"

namespace ventaro::report {

inline constexpr const char* kPrintProjectTitle = "Print Project";
inline constexpr const char* kPrintDataQuestion =
    "Do you wish to include duct data with the printout?";

// Pages that close the project printout after its data pages, drawn by a layer above this one
// (the network's System page). draw starts each of its pages with NewPage and sets them up
// itself, tells pageDrawn of each page once it is drawn and, when that answers false, stops
// and answers false; pages is how many it draws, for the progress. No draw: no pages.
struct TrailingPages {
  int pages = 0;
  std::function<bool(platform::Printer& printer, const std::function<bool()>& pageDrawn)> draw;
};
// The trailing pages as laid out for the printer chosen; empty: none.
using TrailingPagesFor = std::function<TrailingPages(const platform::Printer& printer)>;

// The pages of one copy of a print command as laid out for the printer chosen: the pages of one
// copy, for the progress, and the drawing of a copy, not ended, which tells pageDrawn of each page
// once it is drawn and, when that answers false, stops there and answers false.
struct CopyPages {
  int pages = 0;
  std::function<bool(platform::Printer& printer, const std::function<bool()>& pageDrawn)> draw;
};
using CopyPagesFor = std::function<CopyPages(platform::Printer& printer)>;

// The print dialog, then the copies chosen of the document on the printer it hands out, in
// colour, each a document of its own, every page with the footer of document. Cancel prints nothing
// and is no failure; a copy that cannot be output stops the rest and is the failure. The progress
// hears of each page as it is drawn and as it is sent, and ends with (0, 0); a stop asked for ends
// the printout where it is, sending nothing more, and is no failure either.
platform::Result<void> PrintCopies(platform::Dialogs& dialogs,
                                   const platform::PrintProgress& progress,
                                   const CopyPagesFor& pages, const PrintedDocument& document = {});

// One copy of the project printout on the printer as given (a print command draws it through
// a FooterPrinter), ended with EndDoc: the drawing page, then the data pages
// when withData, then the trailing pages.
platform::Result<void> PrintProjectPages(const project::Project& project,
                                         platform::Printer& printer, bool withData,
                                         const TrailingPages& trailing = {});

// One copy of the plot page, ended with EndDoc. A path whose total length or drop is zero has
// no scale: nothing is printed and the failure gives the same reason as on screen.
platform::Result<void> PrintPlotPage(const pressure::ListedPath& path, platform::Printer& printer);

// The print button while the network is shown, once the user has answered kPrintDataQuestion
// (title kPrintProjectTitle, Yes and No): the print dialog, then the copies chosen on the printer
// it hands out, with the duct data pages when withData. Cancel prints nothing and is no failure;
// a copy that cannot be output stops the rest and is the failure. The progress hears of each page
// as it is drawn and as it is sent, and ends with (0, 0); a stop asked for ends the printout where
// it is, sending nothing more, and is no failure either. The trailing pages close every copy,
// whatever the answer about the data. Every page carries the footer of document.
platform::Result<void> PrintProject(const project::Project& project, bool withData,
                                    platform::Dialogs& dialogs,
                                    const platform::PrintProgress& progress = {},
                                    const TrailingPagesFor& trailing = {},
                                    const PrintedDocument& document = {});

// The print button while the plot is shown: the print dialog, then the copies chosen of the
// plotted path, which is what the screen shows (a path listed since, without a plot, is not),
// each page with the footer of document.
platform::Result<void> PrintPressurePlot(const pressure::PathState& path,
                                         platform::Dialogs& dialogs,
                                         const PrintedDocument& document = {});

}  // namespace ventaro::report
