#include "network/RunTable.h"

#include "platform/NumberText.h"

namespace ventaro::network {
namespace {

// Thrown inside the table when a figure cannot be written; the table's failure outside it.
struct Unwritable {
  std::string reason;
};

std::string Figure(double value, const char* what, const std::string& outlet) {
  if (!platform::ReadsBack(value))
    throw Unwritable{std::string("The ") + what + " of the run to " + outlet +
                     " cannot be written as a number."};
  return platform::Shortest(value, platform::Where::File);
}

}  // namespace

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

platform::Result<std::string> RunTableCsv(const project::Project& project,
                                          const SystemAnalysis& system) {
  std::string csv = std::string(kRunTableHeader) + "\r\n";
  try {
    for (std::size_t i = 0; i < system.runs.size(); ++i) {
      const Run& run = system.runs[i];
      const std::string outlet = project::DuctLabel(project, run.outlet);
      csv += CsvField(outlet) + ',' +
             CsvField(DuctLabels(project, RunDucts(system.tree, run.outlet))) + ',' +
             Figure(run.total, "drop", outlet) + ',' + Figure(run.excess, "excess", outlet) + ',' +
             (run.damperCoefficient ? Figure(*run.damperCoefficient, "damper coefficient", outlet)
                                    : std::string()) +
             ',' + (i == system.index ? "yes" : "") + "\r\n";
    }
  } catch (const Unwritable& e) {
    return platform::Fail(e.reason);
  }
  return csv;
}

}  // namespace ventaro::network
