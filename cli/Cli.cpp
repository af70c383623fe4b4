#include "cli/Cli.h"

#include <unistd.h>
#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "calc/Calculator.h"
#include "network/RunTable.h"
#include "network/SumFlows.h"
#include "network/System.h"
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

// Far more than any message of the tool but the longest file name.
constexpr std::size_t kLongestMessage = 8192;

// One line on stderr. Names and quoted texts in it are shown as a quoted text is, their
// control characters as "?", so that no file name or argument can move the cursor, ring the
// bell or start a line of its own.
void Say(std::ostream& err, const std::string& message) {
  err << "ventaro-cli: " << platform::ShownText(message, platform::TextBytes::Utf8, kLongestMessage)
      << "\n";
}

// Which value a number is, for the message when it cannot be written: a field of a duct, or
// of the one result.
struct NumberOf {
  const char* field;
  int duct = 0;
};

// The shortest text of value, which every number written must be: one that reads back. Past
// the largest double the 15-digit text of a value rounds beyond it and reads as nothing.
std::string Written(double value, NumberOf what) {
  std::string text = numtext::Shortest(value, kFile);
  if (numtext::ReadsBack(value)) return text;
  std::string message = std::string("the ") + what.field;
  if (what.duct != 0) message += " of duct " + std::to_string(what.duct);
  throw UsageError{message + " cannot be written as a number (" + text + ")"};
}

// Appends the shortest text of value, as Written gives it, without a string of its own.
void AppendWritten(std::string& text, double value, NumberOf what) {
  if (!numtext::ReadsBack(value)) Written(value, what);  // names the value and throws
  char number[numtext::kLongestShortest];
  text.append(number, numtext::WriteShortest(number, value, kFile));
}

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
  const numtext::ParsedNumber parsed = numtext::ParseNumber(text, numtext::Where::File);
  if (parsed.refusal != numtext::Refusal::None) {
    throw UsageError{option + ": \"" + platform::ShownText(text, platform::TextBytes::Utf8) +
                     "\" " + numtext::RefusalText(parsed.refusal)};
  }
  return parsed.value;
}

// File names need not be UTF-8; JSON must be, so stray bytes become replacement characters.
std::string Dump(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// One JSON document written straight into text, as compact as the JSON library writes it. Only
// single values go through the library: its objects and arrays take memory to be destroyed,
// and memory that runs short there ends the program instead of the command.
class JsonText {
 public:
  JsonText& Open(char bracket) {
    Next();
    text_ += bracket;
    empty_.push_back(1);
    return *this;
  }
  JsonText& Close(char bracket) {
    text_ += bracket;
    empty_.pop_back();
    return *this;
  }
  JsonText& Key(std::string_view key) {
    Next();
    text_ += Dump(std::string(key));
    text_ += ':';
    expectValue_ = true;
    return *this;
  }
  // A number as the rest of the program writes it, the shortest text of at most 15 digits
  // ("375", "4.7", "9.411875"), spelt as the JSON library spells that value.
  JsonText& Number(double value, NumberOf what) { return Put(Json::parse(Written(value, what))); }
  JsonText& Integer(long long value) { return Put(Json(value)); }
  JsonText& String(std::string_view value) { return Put(Json(std::string(value))); }
  JsonText& StringOrNull(const char* value) { return value ? String(value) : Null(); }
  JsonText& Null() { return Put(Json(nullptr)); }
  std::string Line() && { return std::move(text_) + "\n"; }

 private:
  JsonText& Put(const Json& value) {
    Next();
    text_ += Dump(value);
    return *this;
  }
  // The comma before every member or element but the first.
  void Next() {
    if (expectValue_) {
      expectValue_ = false;
      return;
    }
    if (empty_.empty()) return;
    if (!empty_.back()) text_ += ',';
    empty_.back() = false;
  }

  std::string text_;
  std::vector<char> empty_;  // per open object or array: nothing in it yet
  bool expectValue_ = false;
};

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
void PutResult(JsonText& object, const char* name,
               const std::optional<calculator::Figure>& figure) {
  const std::string textName = std::string(name) + "Text";
  if (!figure) {
    object.Key(name).Null().Key(textName).Null();
    return;
  }
  object.Key(name).Number(figure->shown, {name});
  object.Key(textName).String(numtext::Pattern(figure->value, calculator::kResultDecimals, kFile));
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

  JsonText doc;
  doc.Open('{').Key("rows").Open('[');
  std::string plain;
  for (const auto& row : result.rows) {
    const char* mark = MarkName(row.marker);
    const Figure width{row.width, row.widthShown}, height{row.height, row.heightShown};
    const Figure velocity{row.velocity, row.velocityShown}, loss{row.loss, row.lossShown};
    doc.Open('{').Key("row").Integer(row.row);
    doc.Key("width").Number(width.shown, {"width"});
    doc.Key("height").Number(height.shown, {"height"});
    PutResult(doc, "velocity", velocity);
    PutResult(doc, "loss", loss);
    doc.Key("mark").StringOrNull(mark).Close('}');
    plain += text(width, kSideDecimals) + "\t" + text(height, kSideDecimals) + "\t" +
             text(velocity, kResultDecimals) + "\t" + text(loss, kResultDecimals) + "\t" +
             (mark ? mark : "none") + "\n";
  }
  doc.Close(']').Key("round");
  if (result.round) {
    doc.Open('{').Key("diameter").Number(result.round->diameter.shown, {"diameter"});
    PutResult(doc, "velocity", result.round->velocity);
    PutResult(doc, "loss", result.round->loss);
    doc.Close('}');
    plain += "round\t" + text(result.round->diameter, kSideDecimals) + "\t" +
             text(result.round->velocity, kResultDecimals) + "\t" +
             text(result.round->loss, kResultDecimals) + "\n";
  } else {
    doc.Null();
  }
  if (request.basis == 4) {
    doc.Key("flow");
    if (result.flow) {
      doc.Number(result.flow->shown, {"flow"});
      plain += "flow\t" + text(result.flow, calculator::kFlowDecimals) + "\n";
    } else {
      doc.Null();
    }
  }
  const auto& error = result.error;
  doc.Key("error");
  if (error) {
    doc.String(error->reason);
  } else {
    doc.Null();
  }
  doc.Close('}');

  if (json) {
    out << std::move(doc).Line();
  } else {
    out << plain;
    if (error) Say(err, "calculation error: " + error->reason);
  }
  return error ? 1 : 0;
}

// The most --workers takes: far more than the CPUs of any machine it runs on, few enough that
// starting them cannot exhaust the account's threads or memory.
constexpr unsigned kMostWorkers = 1024;

// --workers as typed: a whole number of threads from 1 to kMostWorkers, or 0 (the default) for
// one a CPU the process may run on.
unsigned Workers(const std::string& text) {
  unsigned workers = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, workers);
  if (text.empty() || error != std::errc{} || stop != end || workers > kMostWorkers) {
    throw UsageError{"--workers: \"" + platform::ShownText(text, platform::TextBytes::Utf8) +
                     "\" is not a number of workers from 1 to " + std::to_string(kMostWorkers) +
                     " (0 for one a CPU)"};
  }
  return workers;
}

solver::Project LoadProjectFile(const std::string& file, unsigned threads = 0) {
  auto read = solver::ReadProjectFile(file, threads);
  if (!read) throw UsageError{solver::ReadFailureText(read.error())};
  solver::Project project;
  project.TakeRecords(std::move(*read));
  project.ProjectTitle = std::filesystem::path(file).filename().string();
  return project;
}

// "Solving duct n of m" on a terminal while a long solve runs, rewritten in place a few times
// a second and wiped at the end; nothing for a solve that is over in half a second.
class SolveProgress {
 public:
  SolveProgress(std::ostream& err, bool shown, int ducts)
      : err_(err), shown_(shown), ducts_(ducts), start_(Clock::now()) {}
  ~SolveProgress() { Clear(); }
  SolveProgress(const SolveProgress&) = delete;
  SolveProgress& operator=(const SolveProgress&) = delete;

  void Reached(int duct) {
    if (!shown_) return;
    const auto now = Clock::now();
    if (now - start_ < kFirst || (width_ != 0 && now - last_ < kEvery)) return;
    last_ = now;
    const std::string line = "Solving duct " + std::to_string(std::clamp(duct, 1, ducts_)) +
                             " of " + std::to_string(ducts_);
    // Padded to the last line's width, so that a shorter number leaves nothing behind.
    err_ << "\r" << line << std::string(width_ > line.size() ? width_ - line.size() : 0, ' ')
         << std::flush;
    width_ = std::max(width_, line.size());
  }

  void Clear() {
    if (width_ == 0) return;
    err_ << "\r" << std::string(width_, ' ') << "\r" << std::flush;
    width_ = 0;
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kFirst{500}, kEvery{250};
  std::ostream& err_;
  const bool shown_;
  const int ducts_;
  const Clock::time_point start_;
  Clock::time_point last_;
  std::size_t width_ = 0;
};

// True when a and b are one file (by device and inode), whatever the paths or links to it.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

// Solves as the Project Solver does, results rounded as its dialog shows them, on `workers`
// threads (0: one a CPU the tool may run on), and writes the solved copy. The output is made before
// the copy is written and printed only after, so that a failure on the way leaves neither.
int Solve(const std::string& file, const std::string& output, const Settings& settings, bool json,
          bool progress, unsigned workers, std::ostream& out, std::ostream& err) {
  using namespace solver;
  Project project = LoadProjectFile(file, workers);
  const std::filesystem::path copy = output.empty() ? std::filesystem::path(file).parent_path() /
                                                          SolvedCopyName(project.ProjectTitle)
                                                    : std::filesystem::path(output);
  // The solved copy of X.Pip is named X.Pip: written, it would replace the inputs by results
  // that a second solve then takes as caps.
  if (SameFile(copy, file)) {
    throw UsageError{"the solved copy " + copy.string() +
                     " would replace the project it was read from; name another file with "
                     "--output"};
  }
  platform::NullDialogs dialogs;
  SolveHooks hooks;
  hooks.workers = workers;
  SolveProgress shown(err, progress, project.DuctCount());
  hooks.sizing = [&](int sized) { shown.Reached(sized); };
  hooks.showDuct = [&](std::int16_t k) { shown.Reached(k); };
  const auto solved = SolveProject(project, settings, dialogs, hooks);
  shown.Clear();
  if (!solved) {
    Say(err, "duct " + std::to_string(solved.error().record) + ": " + solved.error().reason);
    return 1;
  }

  std::string text;
  if (!json) text.reserve(static_cast<std::size_t>(project.DuctCount()) * 48);
  JsonText doc;
  doc.Open('{').Key("ducts").Open('[');
  for (int k = 1; k <= project.DuctCount(); ++k) {
    const DuctRecord& d = project.Ducts[static_cast<size_t>(k)];
    if (json) {
      doc.Open('{').Key("number").Integer(k).Key("kind").String(TypeLetter(d));
      doc.Key("width").Number(d.Width, {"width", k});
      doc.Key("height").Number(d.Height, {"height", k});
      doc.Key("velocity").Number(d.Velocity, {"velocity", k});
      doc.Key("loss").Number(d.LossPerMetre, {"loss", k});
      doc.Key("equivDiameter").Number(d.EquivDiameter, {"equivalent diameter", k});
      doc.Close('}');
    } else {
      // One line of at most about 200 bytes, appended in place: the whole output is one text,
      // written once.
      char number[16];
      text.append(number, std::to_chars(number, number + sizeof number, k).ptr);
      text += '\t';
      text += TypeLetter(d);
      const std::pair<double, NumberOf> fields[] = {{d.Width, {"width", k}},
                                                    {d.Height, {"height", k}},
                                                    {d.Velocity, {"velocity", k}},
                                                    {d.LossPerMetre, {"loss", k}},
                                                    {d.EquivDiameter, {"equivalent diameter", k}}};
      for (const auto& [value, what] : fields) {
        text += '\t';
        AppendWritten(text, value, what);
      }
      text += '\n';
    }
  }
  if (json)
    text = std::move(doc.Close(']').Key("solvedCopy").String(copy.string()).Close('}')).Line();

  const auto written = WriteProjectFile(project, copy, workers);
  if (!written) throw UsageError{"cannot write the solved copy: " + written.error().reason};
  out << text;
  return 0;
}

int Pressure(const std::string& file, const std::string& path, const Settings& settings, bool json,
             std::ostream& out, std::ostream& err) {
  using namespace solver;
  const Project project = LoadProjectFile(file);
  const std::string& text = path;
  const auto computed = pressure::ComputePath(text, project, settings.FluidTemp);
  if (!computed) {
    Say(err, computed.error().reason);
    return 2;
  }
  const pressure::PathState& state = computed->path;
  const double total = computed->total;
  std::string lines;
  JsonText doc;
  doc.Open('{').Key("elements").Open('[');
  for (int i = 1; i <= state.PathCount(); ++i) {
    const auto& e = state.PathElements[static_cast<size_t>(i)];
    const DuctRecord& d = project.Ducts[static_cast<size_t>(e.Duct)];
    const NumberOf drop{"pressure drop", e.Duct};
    if (json) {
      doc.Open('{').Key("position").Integer(e.Position).Key("duct").Integer(e.Duct);
      doc.Key("kind").String(TypeLetter(d)).Key("drop").Number(e.PressureDrop, drop).Close('}');
    } else {
      lines += std::to_string(e.Position) + "\t" + std::to_string(e.Duct) + "\t" + TypeLetter(d) +
               "\t" + Written(e.PressureDrop, drop) + "\n";
    }
  }
  const std::string totalText = numtext::Pattern(total, 0, kFile);
  const NumberOf sum{"total pressure drop"};
  if (json) {
    doc.Close(']').Key("total").Number(total, sum).Key("totalText").String(totalText).Close('}');
    out << std::move(doc).Line();
  } else {
    out << lines << "total\t" << Written(total, sum) << "\t" << totalText << "\n";
  }
  return 0;
}

// The fan where --fan puts it, "COLUMN,ROW" in grid points; nullopt without the option, for
// the start point of record 1.
std::optional<network::GridPoint> FanOption(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const auto bad = [&text] {
    return UsageError{"--fan: \"" + platform::ShownText(*text, platform::TextBytes::Utf8) +
                      "\" is not COLUMN,ROW (grid points, for example 0,15)"};
  };
  const auto comma = text->find(',');
  if (comma == std::string::npos) throw bad();
  // Five digits say any grid point, and more could only be past the grid.
  const auto whole = [&](std::string_view digits) {
    if (digits.empty() || digits.size() > 5) throw bad();
    int value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') throw bad();
      value = value * 10 + (c - '0');
    }
    return value;
  };
  const std::string_view all(*text);
  return network::GridPoint{whole(all.substr(0, comma)), whole(all.substr(comma + 1))};
}

double SafetyOption(const std::optional<std::string>& text) {
  if (!text) return network::kDefaultSafety;
  const double safety = Number("--safety", *text);
  if (!network::SafetyInRange(safety)) {
    throw UsageError{"--safety: \"" + platform::ShownText(*text, platform::TextBytes::Utf8) +
                     "\" is out of range (0 to 100 %)"};
  }
  return safety;
}

enum class PathsFormat { Plain, JsonObject, CsvTable };

// Every run from the fan, the index run, the fan pressure and the balancing of a solved
// project, from its stored figures. A network that is no tree from the fan is refused, naming
// its records, and nothing is printed.
int Paths(const std::string& file, const std::optional<network::GridPoint>& fan, double safety,
          PathsFormat format, const Settings& settings, std::ostream& out, std::ostream& err) {
  const solver::Project project = LoadProjectFile(file);
  const auto analysed = network::AnalyseSystem(project, settings.FluidTemp, safety, fan);
  if (!analysed) {
    Say(err, analysed.error().reason);
    return 2;
  }
  const network::SystemAnalysis& system = *analysed;
  const network::Run& index = system.IndexRun();
  if (format == PathsFormat::CsvTable) {
    const auto csv = network::RunTableCsv(project, system);
    if (!csv) throw UsageError{csv.error().reason};
    for (const auto& warning : system.tree.warnings) Say(err, "warning: " + warning.text);
    out << *csv;
    return 0;
  }
  if (format == PathsFormat::JsonObject) {
    JsonText doc;
    doc.Open('{').Key("fan").Open('{').Key("column").Integer(system.tree.fan.column);
    doc.Key("row").Integer(system.tree.fan.row).Close('}').Key("runs").Open('[');
    for (const network::Run& run : system.runs) {
      doc.Open('{').Key("outlet").Integer(run.outlet).Key("ducts").Open('[');
      for (const std::int16_t d : network::RunDucts(system.tree, run.outlet)) doc.Integer(d);
      doc.Close(']').Key("total").Number(run.total, {"pressure drop of the run", run.outlet});
      doc.Key("excess").Number(run.excess, {"excess of the run", run.outlet});
      doc.Key("damperCoefficient");
      if (run.damperCoefficient)
        doc.Number(*run.damperCoefficient, {"damper coefficient", run.outlet});
      else
        doc.Null();
      doc.Close('}');
    }
    doc.Close(']').Key("index").Integer(index.outlet);
    doc.Key("fanPressure").Number(system.fanPressure, {"fan pressure"});
    doc.Key("safety").Number(system.safety, {"safety factor"});
    doc.Key("unconnected").Open('[');
    for (const std::int16_t d : system.tree.unconnected) doc.Integer(d);
    doc.Close(']').Key("warnings").Open('[');
    for (const auto& warning : system.tree.warnings) doc.String(warning.text);
    out << std::move(doc.Close(']').Close('}')).Line();
    return 0;
  }
  std::string text = "Fan at " + network::PointText(system.tree.fan) + "\n";
  text += "Index run: " + solver::DuctLabel(project, index.outlet) + ", " +
          Written(index.total, {"pressure drop of the run", index.outlet}) + " Pa\n";
  text += "Safety factor: " + Written(system.safety, {"safety factor"}) + " %\n";
  text += "Fan pressure: " + Written(system.fanPressure, {"fan pressure"}) + " Pa\n\n";
  text += "Outlet\tDrop (Pa)\tExcess (Pa)\tDamper coefficient\tDucts\n";
  for (std::size_t i = 0; i < system.runs.size(); ++i) {
    const network::Run& run = system.runs[i];
    text +=
        solver::DuctLabel(project, run.outlet) + (i == system.index ? " *" : "") + "\t" +
        Written(run.total, {"pressure drop of the run", run.outlet}) + "\t" +
        Written(run.excess, {"excess of the run", run.outlet}) + "\t" +
        (run.damperCoefficient ? Written(*run.damperCoefficient, {"damper coefficient", run.outlet})
                               : std::string("none")) +
        "\t" + network::DuctLabels(project, network::RunDucts(system.tree, run.outlet)) + "\n";
  }
  text += "* the index run\n";
  if (!system.tree.unconnected.empty())
    text +=
        "Not connected to the fan: " + network::DuctLabels(project, system.tree.unconnected) + "\n";
  for (const auto& warning : system.tree.warnings)
    if (warning.kind != network::WarningKind::NotConnected) text += warning.text + "\n";
  out << text;
  return 0;
}

// Sums the flows from the outlets towards the fan and writes the project with them to another
// file; the project read is never replaced. Prints every record's number, kind and flow.
int SumFlowsCommand(const std::string& file, const std::string& output,
                    const std::optional<network::GridPoint>& fan, std::ostream& out,
                    std::ostream& err) {
  solver::Project project = LoadProjectFile(file);
  if (output.empty()) throw UsageError{"--output needs a file name"};
  if (SameFile(output, file)) {
    throw UsageError{"the summed project " + output +
                     " would replace the project it was read from; name another file with "
                     "--output"};
  }
  const auto sums = network::SumFlows(project, fan);
  if (!sums) {
    Say(err, sums.error().reason);
    return 2;
  }
  network::ApplySummedFlows(project, *sums);
  std::string text;
  for (int k = 1; k <= project.DuctCount(); ++k) {
    const solver::DuctRecord& d = project.Ducts[static_cast<size_t>(k)];
    text += std::to_string(k) + "\t" + solver::TypeLetter(d) + "\t" + Written(d.Flow, {"flow", k}) +
            "\n";
  }
  const auto written = solver::WriteProjectFile(project, output);
  if (!written) throw UsageError{"cannot write the summed project: " + written.error().reason};
  for (const auto& warning : sums->tree.warnings) Say(err, "warning: " + warning.text);
  out << text;
  return 0;
}

// The printout of the project, or with a path its pressure plot, to a PDF file. With the data
// pages comes the System page, from the fan and safety factor given.
int Print(const std::string& file, const std::string& pdf, bool withData,
          const std::optional<std::string>& path, const Settings& settings,
          const std::optional<network::GridPoint>& fan, double safety, const PdfPrinter& printPdf,
          std::ostream& err) {
  // An empty name would send the document to the system's printer instead of a file.
  if (pdf.empty()) throw UsageError{"--pdf needs a file name"};
  if (!printPdf) throw UsageError{"printing needs the full build"};
  const solver::Project project = LoadProjectFile(file);
  std::optional<pressure::PathState> plot;
  if (path) {
    auto computed = pressure::ComputePath(*path, project, settings.FluidTemp);
    if (!computed) throw UsageError{computed.error().reason};
    plot = std::move(computed->path);
  }
  std::optional<platform::Result<network::SystemAnalysis>> system;
  if (withData) system = network::AnalyseSystem(project, settings.FluidTemp, safety, fan);
  const auto printed =
      printPdf({project, plot ? &*plot : nullptr, withData, pdf, system ? &*system : nullptr});
  if (!printed) {
    const platform::Failure& failure = printed.error();
    // The reason names the file as a rule; where it does not, the file goes in front.
    std::string message = failure.reason;
    if (!failure.file.empty() && message.find(failure.file) == std::string::npos)
      message = failure.file + ": " + message;
    Say(err, message);
    return 2;
  }
  return 0;
}

int RunCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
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
  bool quiet = false;
  solve->add_flag("--quiet", quiet, "no progress on a terminal");
  std::string workers = "0";
  solve->add_option("--workers", workers,
                    "threads that read, size and write (default 0: one a CPU the tool may run on)");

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

  // The network as a system: its runs from the fan, and its flows summed from the outlets.
  std::optional<std::string> fanText, safetyText;
  print->add_option("--fan", fanText,
                    "the fan's grid point for the System page (default: the start of duct 1)");
  print->add_option("--safety", safetyText, "the System page's safety factor [%] (default 10)");
  auto* paths = app.add_subcommand(
      "paths", "List every run from the fan, the index run, the fan pressure and the dampers.");
  paths->add_option("PROJECT", projectFile, "a solved project (.Pip)")->required();
  paths->add_option("--fan", fanText,
                    "the fan's grid point COLUMN,ROW (default: the start of duct 1)");
  paths->add_option("--safety", safetyText,
                    "safety factor on the index run's drop [%] (default 10, 0 to 100)");
  paths->add_option("--config", config, "configuration file (nine lines)");
  bool csv = false;
  auto* pathsJson = paths->add_flag("--json", json, "print one JSON object");
  paths->add_flag("--csv", csv, "print the run table as CSV")->excludes(pathsJson);
  auto* sumFlows = app.add_subcommand(
      "sum-flows", "Sum the flows from the outlets to the fan and write the project with them.");
  sumFlows->add_option("PROJECT", projectFile, "project file (.vpj)")->required();
  sumFlows->add_option("--output", output, "the project with the summed flows")->required();
  sumFlows->add_option("--fan", fanText,
                       "the fan's grid point COLUMN,ROW (default: the start of duct 1)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e, out, err);
    Say(err, e.what());
    return 2;
  }

  try {
    const Settings settings = LoadConfig(config);
    if (solve->parsed()) {
      // Progress only for someone watching: stderr of the tool itself, on a terminal.
      const bool progress = !quiet && &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
      return Solve(projectFile, output, settings, json, progress, Workers(workers), out, err);
    }
    if (pressure->parsed()) return Pressure(projectFile, pathText, settings, json, out, err);
    if (print->parsed()) {
      const auto path = plotOption->count() ? std::optional<std::string>(plotPath) : std::nullopt;
      return Print(projectFile, pdf, withData, path, settings, FanOption(fanText),
                   SafetyOption(safetyText), printPdf, err);
    }
    if (paths->parsed()) {
      const auto format = json  ? PathsFormat::JsonObject
                          : csv ? PathsFormat::CsvTable
                                : PathsFormat::Plain;
      return Paths(projectFile, FanOption(fanText), SafetyOption(safetyText), format, settings, out,
                   err);
    }
    if (sumFlows->parsed())
      return SumFlowsCommand(projectFile, output, FanOption(fanText), out, err);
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
    Say(err, e.message);
    return 2;
  }
}

}  // namespace

int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
        const PdfPrinter& printPdf) {
  try {
    return RunCommand(argc, argv, out, err, printPdf);
  } catch (const std::bad_alloc&) {
    err << "ventaro-cli: not enough memory\n";
  } catch (const std::exception& e) {
    Say(err, e.what());
  }
  return 2;
}

}  // namespace cli
