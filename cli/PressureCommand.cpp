#include <string>

#include "cli/Commands.h"
#include "cli/JsonText.h"
#include "cli/StderrReporter.h"
#include "cli/Tool.h"
#include "platform/NumberText.h"
#include "pressure/PathPressure.h"

namespace ventaro::cli {

int Pressure(const std::string& file, const std::string& path, const settings::Settings& settings,
             bool json, std::ostream& out, std::ostream& err) {
  StderrReporter report(err);
  const auto loaded = LoadProjectFile(file, report);
  if (!loaded) return 2;
  const project::Project& project = *loaded;
  const auto computed = pressure::ComputePath(path, project, settings.FluidTemp);
  if (!computed) {
    report.Failed(computed.error());
    return 2;
  }
  const pressure::PathState& state = computed->path;
  const double total = computed->total;
  std::string lines;
  JsonText doc;
  doc.Open('{').Key("elements").Open('[');
  for (int i = 1; i <= state.PathCount(); ++i) {
    const auto& e = state.PathElements[static_cast<size_t>(i)];
    const project::DuctRecord& d = project.Ducts[static_cast<size_t>(e.Duct)];
    const NumberOf drop{"pressure drop", e.Duct};
    if (json) {
      doc.Open('{').Key("position").Integer(e.Position).Key("duct").Integer(e.Duct);
      doc.Key("kind")
          .String(project::TypeLetter(d))
          .Key("drop")
          .Number(e.PressureDrop, drop)
          .Close('}');
    } else {
      lines += std::to_string(e.Position) + "\t" + std::to_string(e.Duct) + "\t" +
               project::TypeLetter(d) + "\t" + Written(e.PressureDrop, drop) + "\n";
    }
  }
  const std::string totalText = platform::Pattern(total, 0, kFile);
  const NumberOf sum{"total pressure drop"};
  if (json) {
    doc.Close(']').Key("total").Number(total, sum).Key("totalText").String(totalText).Close('}');
    out << std::move(doc).Line();
  } else {
    out << lines << "total\t" << Written(total, sum) << "\t" << totalText << "\n";
  }
  return 0;
}

}  // namespace ventaro::cli
