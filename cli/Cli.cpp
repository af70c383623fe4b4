#include "cli/Cli.h"

#include <unistd.h>
#include <CLI/CLI.hpp>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "calc/Calculator.h"
#include "pressure/PathPressure.h"
#include "project/ProjectFile.h"
#include "project/Solve.h"
#include "settings/Config.h"
#include "shell/platform/MemoryGrid.h"
#include "shell/platform/NullDialogs.h"
#include "shell/platform/NumberText.h"

namespace cli {
namespace {

using Json = nlohmann::ordered_json;

// Raised for bad input; the message is the one line printed on stderr.
struct UsageError {
  std::string message;
};

class Boxes : public calculator::BasisBoxes {
 public:
  std::map<int, std::string> text;
  std::string BoxText(int index) const override {
    const auto it = text.find(index);
    return it == text.end() ? std::string() : it->second;
  }
};

std::filesystem::path ProgramDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

Settings LoadConfig(const std::string& configFile) {
  if (configFile.empty()) return config::DefaultSettings(ProgramDir());
  std::string reason;
  auto settings = config::ReadSettingsFile(configFile, reason);
  if (!settings) throw UsageError{"--config: " + reason};
  return *settings;
}

double Number(const std::string& option, const std::string& text) {
  const auto value = numtext::Parse(text, numtext::Where::File);
  if (!value) throw UsageError{option + ": \"" + text + "\" is not a number"};
  return *value;
}

// A number as the rest of the program writes it, the shortest text of at most 15 digits
// ("375", "4.7", "9.411875"), carried into the JSON as a number.
Json JsonNumber(double value) {
  if (!std::isfinite(value)) return nullptr;
  return Json::parse(numtext::Shortest(value, numtext::Where::File));
}

// File names need not be UTF-8; JSON must be, so stray bytes become replacement characters.
std::string Dump(const Json& doc) {
  return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const char* MarkName(std::optional<platform::Colour> colour) {
  if (!colour) return nullptr;
  switch (*colour) {
    case calculator::kGreen:
      return "green";
    case calculator::kYellow:
      return "yellow";
    case calculator::kOrange:
      return "orange";
    case calculator::kRed:
      return "red";
    default:
      return "unknown";
  }
}

struct DuctRequest {
  double A = 0, B = 0, C = 0;
  std::int16_t basis = 0;
  Boxes boxes;
};

int Calculate(DuctRequest& request, const Settings& settings, bool json, std::ostream& out,
              std::ostream& err) {
  platform::MemoryGrid grid, otherShapes;
  platform::MemoryMarkers markers;
  platform::NullDialogs dialogs;  // the tool never reaches a dialog
  calculator::MinorEnv env{settings, grid, otherShapes, markers, request.boxes, dialogs, {}};
  const auto error = calculator::CalculateDuct(request.A, request.B, request.C, request.basis, env);

  const bool analysis = request.basis >= 3;
  Json rows = Json::array();
  std::string plain;
  for (int row = 0; row < 5; ++row) {
    // The analysis bases show row 2 only; their flow note in row 3 is not a result row.
    if ((analysis && row != 2) || !grid.RowWritten(row)) continue;
    const char* mark = MarkName(markers.Marker(row));
    rows.push_back({{"row", row},
                    {"width", grid.CellText(row, 0)},
                    {"height", grid.CellText(row, 1)},
                    {"velocity", grid.CellText(row, 2)},
                    {"loss", grid.CellText(row, 3)},
                    {"mark", mark ? Json(mark) : Json(nullptr)}});
    plain += grid.CellText(row, 0) + "\t" + grid.CellText(row, 1) + "\t" + grid.CellText(row, 2) +
             "\t" + grid.CellText(row, 3) + "\t" + (mark ? mark : "none") + "\n";
  }
  Json round = nullptr;
  if (otherShapes.RowWritten(0)) {
    round = {{"diameter", otherShapes.CellText(0, 0)},
             {"velocity", otherShapes.CellText(0, 2)},
             {"loss", otherShapes.CellText(0, 3)}};
    plain += "round\t" + otherShapes.CellText(0, 0) + "\t" + otherShapes.CellText(0, 2) + "\t" +
             otherShapes.CellText(0, 3) + "\n";
  }
  Json doc = {{"rows", rows}, {"round", round}};
  if (request.basis == 4) {
    Json flow = nullptr;
    if (grid.Written(3, 1)) {
      std::string text = grid.CellText(3, 1);
      if (text.rfind("( ", 0) == 0) text.erase(0, 2);
      flow = text;
      plain += "flow\t" + text + "\n";
    }
    doc["flow"] = flow;
  }
  doc["error"] = error ? Json(*error) : Json(nullptr);

  if (json) {
    out << Dump(doc) << "\n";
  } else {
    out << plain;
    if (error) err << "ventaro-cli: calculation error: " << *error << "\n";
  }
  return error ? 1 : 0;
}

solver::Project LoadProjectFile(const std::string& file) {
  auto read = solver::ReadProjectFile(file);
  if (!read.error.empty()) throw UsageError{solver::ReadFailureText(file, read)};
  solver::Project project;
  project.TakeRecords(std::move(read.ducts));
  project.ProjectTitle = std::filesystem::path(file).filename().string();
  return project;
}

// Solves as the Project Solver does, results rounded as its dialog shows them, on every core,
// and writes the solved copy.
int Solve(const std::string& file, const std::string& output, const Settings& settings, bool json,
          std::ostream& out, std::ostream& err) {
  using namespace solver;
  Project project = LoadProjectFile(file);
  platform::NullDialogs dialogs;
  const auto solved = SolveProject(project, settings, dialogs);
  if (!solved) {
    err << "ventaro-cli: duct " << solved.error().record << ": " << solved.error().reason << "\n";
    return 1;
  }
  const std::filesystem::path copy = output.empty() ? std::filesystem::path(file).parent_path() /
                                                          SolvedCopyName(project.ProjectTitle)
                                                    : std::filesystem::path(output);
  const std::string failure = WriteProjectFile(project, copy);
  if (!failure.empty()) throw UsageError{"cannot write the solved copy: " + failure};

  Json ducts = Json::array();
  for (int k = 1; k <= project.DuctCount; ++k) {
    const DuctRecord& d = project.Ducts[static_cast<size_t>(k)];
    if (json) {
      ducts.push_back({{"number", k},
                       {"kind", TypeLetter(d)},
                       {"width", JsonNumber(d.Width)},
                       {"height", JsonNumber(d.Height)},
                       {"velocity", JsonNumber(d.Velocity)},
                       {"loss", JsonNumber(d.LossPerMetre)},
                       {"equivDiameter", JsonNumber(d.EquivDiameter)}});
    } else {
      using numtext::Shortest;
      const auto W = numtext::Where::File;
      out << k << "\t" << TypeLetter(d) << "\t" << Shortest(d.Width, W) << "\t"
          << Shortest(d.Height, W) << "\t" << Shortest(d.Velocity, W) << "\t"
          << Shortest(d.LossPerMetre, W) << "\t" << Shortest(d.EquivDiameter, W) << "\n";
    }
  }
  if (json) out << Dump(Json{{"ducts", ducts}, {"solvedCopy", copy.string()}}) << "\n";
  return 0;
}

int Pressure(const std::string& file, const std::string& path, const Settings& settings, bool json,
             std::ostream& out, std::ostream& err) {
  using namespace solver;
  const Project project = LoadProjectFile(file);
  const std::string& text = path;
  pressure::PathState state;
  double total = 0;
  if (const auto error = pressure::ComputePath(text, project, settings.FluidTemp, state, total)) {
    err << "ventaro-cli: " << *error << "\n";
    return 2;
  }
  const auto W = numtext::Where::File;
  Json elements = Json::array();
  for (int i = 1; i <= state.PathCount; ++i) {
    const auto& e = state.PathElements[static_cast<size_t>(i)];
    const DuctRecord& d = project.Ducts[static_cast<size_t>(e.Duct)];
    if (json) {
      elements.push_back({{"position", e.Position},
                          {"duct", e.Duct},
                          {"kind", TypeLetter(d)},
                          {"drop", JsonNumber(e.PressureDrop)}});
    } else {
      out << e.Position << "\t" << e.Duct << "\t" << TypeLetter(d) << "\t"
          << numtext::Shortest(e.PressureDrop, W) << "\n";
    }
  }
  const std::string totalText = numtext::Pattern(total, 0, W);
  if (json) {
    out << Dump(
               Json{{"elements", elements}, {"total", JsonNumber(total)}, {"totalText", totalText}})
        << "\n";
  } else {
    out << "total\t" << numtext::Shortest(total, W) << "\t" << totalText << "\n";
  }
  return 0;
}

}  // namespace

int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Ventaro: sizes rectangular air-conditioning ducts.", "ventaro-cli"};
  app.set_version_flag("--version", "ventaro-cli " VENTARO_VERSION_TEXT);
  app.require_subcommand(1);

  std::string basis, flow, height, loss, velocity, width, config;
  bool json = false;

  auto* size = app.add_subcommand("size", "Size a duct for a flow and height (five alternatives).");
  size->add_option("--basis", basis, "loss, velocity or capped")
      ->required()
      ->check(CLI::IsMember({"loss", "velocity", "capped"}));
  size->add_option("--flow", flow, "flow rate [L/s]")->required();
  size->add_option("--height", height, "duct height [mm]")->required();
  size->add_option("--loss", loss, "target or cap on loss per metre [Pa/m]");
  size->add_option("--velocity", velocity, "target or cap on velocity [m/s]");
  size->add_option("--config", config, "configuration file (nine lines)");
  size->add_flag("--json", json, "print one JSON object");

  auto* analyse = app.add_subcommand("analyse", "Analyse a given duct at a flow or a velocity.");
  analyse->add_option("--width", width, "duct width [mm]")->required();
  analyse->add_option("--height", height, "duct height [mm]")->required();
  auto* flowOption = analyse->add_option("--flow", flow, "flow rate [L/s]");
  auto* velocityOption = analyse->add_option("--velocity", velocity, "velocity [m/s]");
  flowOption->excludes(velocityOption);
  analyse->add_option("--config", config, "configuration file (nine lines)");
  analyse->add_flag("--json", json, "print one JSON object");

  std::string projectFile, output, pathText;
  auto* solve =
      app.add_subcommand("solve", "Solve every duct of a project and write its solved copy.");
  solve->add_option("PROJECT", projectFile, "project file (.vpj)")->required();
  solve->add_option("--config", config, "configuration file (nine lines)");
  solve->add_option("--output", output, "the solved copy (default: beside PROJECT, as .Pip)");
  solve->add_flag("--json", json, "print one JSON object");

  auto* pressure =
      app.add_subcommand("pressure", "Add up the pressure drop along a path of ducts.");
  pressure->add_option("PROJECT", projectFile, "project file (.vpj or a solved .Pip)")->required();
  pressure->add_option("--path", pathText, "duct numbers separated by commas, e.g. 1,2,5")
      ->required();
  pressure->add_option("--config", config, "configuration file (nine lines)");
  pressure->add_flag("--json", json, "print one JSON object");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e, out, err);
    err << "ventaro-cli: " << e.what() << "\n";
    return 2;
  }

  try {
    const Settings settings = LoadConfig(config);
    if (solve->parsed()) return Solve(projectFile, output, settings, json, out, err);
    if (pressure->parsed()) return Pressure(projectFile, pathText, settings, json, out, err);
    DuctRequest request;
    if (size->parsed()) {
      request.A = Number("--flow", flow);
      request.B = Number("--height", height);
      auto need = [&](const std::string& option, const std::string& text) {
        if (text.empty()) throw UsageError{"--basis " + basis + " needs " + option};
        Number(option, text);
        return text;
      };
      if (basis == "loss") {
        request.basis = 0;
        request.boxes.text[0] = need("--loss", loss);
      } else if (basis == "velocity") {
        request.basis = 1;
        request.boxes.text[1] = need("--velocity", velocity);
      } else {
        request.basis = 2;
        request.boxes.text[2] = need("--loss", loss);
        request.boxes.text[9] = need("--velocity", velocity);
      }
      request.C = Number("--loss or --velocity", request.boxes.BoxText(request.basis));
    } else {
      request.A = Number("--width", width);
      request.B = Number("--height", height);
      if (flowOption->count() == 0 && velocityOption->count() == 0) {
        throw UsageError{"analyse needs --flow or --velocity"};
      }
      request.basis = flowOption->count() ? 3 : 4;
      const std::string& text = flowOption->count() ? flow : velocity;
      request.C = Number(flowOption->count() ? "--flow" : "--velocity", text);
      request.boxes.text[request.basis] = text;
    }
    return Calculate(request, settings, json, out, err);
  } catch (const UsageError& e) {
    err << "ventaro-cli: " << e.message << "\n";
    return 2;
  }
}

}  // namespace cli
