#include "cli/Cli.h"

#include <unistd.h>
#include <CLI/CLI.hpp>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "calc/Calculator.h"
#include "pressure/PathPressure.h"
#include "project/ProjectFile.h"
#include "project/Solve.h"
#include "settings/Config.h"
#include "shell/platform/NullDialogs.h"
#include "shell/platform/NumberText.h"
#include "shell/platform/ShownText.h"

namespace cli {
namespace {

using Json = nlohmann::ordered_json;
constexpr auto kFile = numtext::Where::File;

// Raised for bad input; the message is the one line printed on stderr.
struct UsageError {
  std::string message;
};

std::filesystem::path ProgramDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

Settings LoadConfig(const std::string& configFile) {
  if (configFile.empty()) return config::DefaultSettings(ProgramDir());
  auto settings = config::ReadSettingsFile(configFile);
  if (!settings) throw UsageError{"--config: " + config::ReadFailureText(settings.error())};
  return std::move(*settings);
}

double Number(const std::string& option, const std::string& text) {
  const auto value = numtext::Parse(text, numtext::Where::File);
  if (!value) {
    throw UsageError{option + ": \"" + platform::ShownText(text, platform::TextBytes::Utf8) +
                     "\" is not a number"};
  }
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
  calculator::DuctInputs inputs;
  std::int16_t basis = 0;
};

// A velocity or loss with the text the calculator shows for it ("4.70"), which its plain
// number ("4.7") does not give back; whole millimetres and litres need no text.
void PutResult(Json& object, const char* name, const std::optional<calculator::Figure>& figure) {
  const std::string textName = std::string(name) + "Text";
  if (!figure) {
    object[name] = nullptr;
    object[textName] = nullptr;
    return;
  }
  object[name] = JsonNumber(figure->shown);
  object[textName] = numtext::Pattern(figure->value, calculator::kResultDecimals, kFile);
}

int Calculate(const DuctRequest& request, const Settings& settings, bool json, std::ostream& out,
              std::ostream& err) {
  using calculator::Figure;
  using calculator::kResultDecimals;
  using calculator::kSideDecimals;
  const auto result = calculator::CalculateDuct(request.inputs, request.basis, settings);
  auto text = [](const std::optional<Figure>& figure, int decimals) {
    return figure ? numtext::Pattern(figure->value, decimals, kFile) : std::string();
  };

  Json rows = Json::array();
  std::string plain;
  for (const auto& row : result.rows) {
    const char* mark = MarkName(row.marker);
    const Figure width{row.width, row.widthShown}, height{row.height, row.heightShown};
    const Figure velocity{row.velocity, row.velocityShown}, loss{row.loss, row.lossShown};
    Json item = {
        {"row", row.row}, {"width", JsonNumber(width.shown)}, {"height", JsonNumber(height.shown)}};
    PutResult(item, "velocity", velocity);
    PutResult(item, "loss", loss);
    item["mark"] = mark ? Json(mark) : Json(nullptr);
    rows.push_back(std::move(item));
    plain += text(width, kSideDecimals) + "\t" + text(height, kSideDecimals) + "\t" +
             text(velocity, kResultDecimals) + "\t" + text(loss, kResultDecimals) + "\t" +
             (mark ? mark : "none") + "\n";
  }
  Json round = nullptr;
  if (result.round) {
    round = {{"diameter", JsonNumber(result.round->diameter.shown)}};
    PutResult(round, "velocity", result.round->velocity);
    PutResult(round, "loss", result.round->loss);
    plain += "round\t" + text(result.round->diameter, kSideDecimals) + "\t" +
             text(result.round->velocity, kResultDecimals) + "\t" +
             text(result.round->loss, kResultDecimals) + "\n";
  }
  Json doc = {{"rows", rows}, {"round", round}};
  if (request.basis == 4) {
    doc["flow"] = result.flow ? JsonNumber(result.flow->shown) : Json(nullptr);
    if (result.flow) plain += "flow\t" + text(result.flow, calculator::kFlowDecimals) + "\n";
  }
  const auto& error = result.error;
  doc["error"] = error ? Json(error->reason) : Json(nullptr);

  if (json) {
    out << Dump(doc) << "\n";
  } else {
    out << plain;
    if (error) err << "ventaro-cli: calculation error: " << error->reason << "\n";
  }
  return error ? 1 : 0;
}

solver::Project LoadProjectFile(const std::string& file) {
  auto read = solver::ReadProjectFile(file);
  if (!read) throw UsageError{solver::ReadFailureText(read.error())};
  solver::Project project;
  project.TakeRecords(std::move(*read));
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
  const auto written = WriteProjectFile(project, copy);
  if (!written) throw UsageError{"cannot write the solved copy: " + written.error().reason};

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
  const auto computed = pressure::ComputePath(text, project, settings.FluidTemp);
  if (!computed) {
    err << "ventaro-cli: " << computed.error().reason << "\n";
    return 2;
  }
  const pressure::PathState& state = computed->path;
  const double total = computed->total;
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

// The printout of the project, or with a path its pressure plot, to a PDF file.
int Print(const std::string& file, const std::string& pdf, bool withData,
          const std::optional<std::string>& path, const Settings& settings,
          const PdfPrinter& printPdf, std::ostream& err) {
  if (!printPdf) throw UsageError{"printing needs the full build"};
  const solver::Project project = LoadProjectFile(file);
  std::optional<pressure::PathState> plot;
  if (path) {
    auto computed = pressure::ComputePath(*path, project, settings.FluidTemp);
    if (!computed) throw UsageError{computed.error().reason};
    plot = std::move(computed->path);
  }
  const auto printed = printPdf({project, plot ? &*plot : nullptr, withData, pdf});
  if (!printed) {
    const platform::Failure& failure = printed.error();
    // The reason names the file as a rule; where it does not, the file goes in front.
    std::string message = failure.reason;
    if (!failure.file.empty() && message.find(failure.file) == std::string::npos)
      message = failure.file + ": " + message;
    err << "ventaro-cli: " << message << "\n";
    return 2;
  }
  return 0;
}

}  // namespace

int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
        const PdfPrinter& printPdf) {
  CLI::App app{"Ventaro: sizes rectangular air-conditioning ducts.", "ventaro-cli"};
  app.set_version_flag("--version", "ventaro-cli " VENTARO_VERSION);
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

  std::string pdf, plotPath;
  bool withData = false;
  auto* print = app.add_subcommand(
      "print", "Print a project, or the pressure plot of a path, to a PDF file (full build).");
  print->add_option("PROJECT", projectFile, "project file (.vpj or a solved .Pip)")->required();
  print->add_option("--pdf", pdf, "the PDF file to write")->required();
  print->add_flag("--data", withData, "add the duct data pages, four ducts to a page");
  auto* plotOption = print->add_option(
      "--plot", plotPath, "print the pressure plot of this path (duct numbers, e.g. 1,2,5)");
  plotOption->excludes(print->get_option("--data"));
  print->add_option("--config", config, "configuration file (nine lines)");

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
    if (print->parsed()) {
      const auto path = plotOption->count() ? std::optional<std::string>(plotPath) : std::nullopt;
      return Print(projectFile, pdf, withData, path, settings, printPdf, err);
    }
    DuctRequest request;
    auto& in = request.inputs;
    if (size->parsed()) {
      in.A = Number("--flow", flow);
      in.B = Number("--height", height);
      auto need = [&](const std::string& option, const std::string& text) {
        if (text.empty()) throw UsageError{"--basis " + basis + " needs " + option};
        return Number(option, text);
      };
      if (basis == "loss") {
        request.basis = 0;
        in.C = need("--loss", loss);
      } else if (basis == "velocity") {
        request.basis = 1;
        in.C = need("--velocity", velocity);
      } else {
        request.basis = 2;
        in.C = need("--loss", loss);
        in.velocityCap = need("--velocity", velocity);
      }
    } else {
      in.A = Number("--width", width);
      in.B = Number("--height", height);
      if (flowOption->count() == 0 && velocityOption->count() == 0) {
        throw UsageError{"analyse needs --flow or --velocity"};
      }
      request.basis = flowOption->count() ? 3 : 4;
      const std::string& text = flowOption->count() ? flow : velocity;
      in.C = Number(flowOption->count() ? "--flow" : "--velocity", text);
    }
    return Calculate(request, settings, json, out, err);
  } catch (const UsageError& e) {
    err << "ventaro-cli: " << e.message << "\n";
    return 2;
  }
}

}  // namespace cli
