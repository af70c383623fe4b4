#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "cli/Commands.h"
#include "cli/StderrReporter.h"
#include "cli/Tool.h"
#include "network/System.h"
#include "platform/Result.h"
#include "pressure/PathPressure.h"
#include "report/DuctSchedule.h"

namespace ventaro::cli {

int Print(const std::string& file, const std::string& pdf, bool withData, bool schedule,
          const std::optional<std::string>& path, const settings::Settings& settings,
          const std::optional<network::GridPoint>& fan, double safety, PdfPrinter* printPdf,
          std::ostream& err) {
  // An empty name would send the document to the system's printer instead of a file.
  if (pdf.empty()) throw UsageError{"--pdf needs a file name"};
  if (!printPdf) throw UsageError{"printing needs the full build"};
  StderrReporter report(err);
  const auto loaded = LoadProjectFile(file, report);
  if (!loaded) return 2;
  const project::Project& project = *loaded;
  std::optional<pressure::PathState> plot;
  if (path) {
    auto computed = pressure::ComputePath(*path, project, settings.FluidTemp);
    if (!computed) {
      report.Failed(computed.error());
      return 2;
    }
    plot = std::move(computed->path);
  }
  std::optional<report::DuctSchedule> rows;
  if (schedule) {
    auto made = report::MakeDuctSchedule(project, settings.FluidTemp);
    if (!made) {
      report.Failed(made.error());
      return 2;
    }
    rows = std::move(*made);
  }
  std::optional<platform::Result<network::SystemAnalysis>> system;
  if (withData) system = network::AnalyseSystem(project, settings.FluidTemp, safety, fan);
  const auto printed =
      printPdf->Print({project, plot ? &*plot : nullptr, withData, pdf, system ? &*system : nullptr,
                       rows ? &*rows : nullptr, std::filesystem::path(file).filename().string()});
  if (!printed) {
    report.Failed(printed.error());
    return 2;
  }
  return 0;
}

}  // namespace ventaro::cli
