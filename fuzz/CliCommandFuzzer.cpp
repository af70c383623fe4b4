// The whole command line of the tool: the command and its options, the configuration file
// and the project file, as fields separated by NUL bytes (configuration, project, then the
// arguments). "@cfg", "@vpj" and "@pip" in an argument name those files and the solved copy;
// any other argument holding a "/" is passed over, so that the tool only ever reads and
// writes inside the fuzzer's folder. Whatever the input: a status of 0, 1 or 2, stderr empty
// or one clean line, and with --json an output that parses.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "CliTempDir.h"

namespace {

std::vector<std::string> Fields(std::string_view bytes) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (std::size_t nul; (nul = bytes.find('\0', from)) != std::string_view::npos; from = nul + 1)
    fields.emplace_back(bytes.substr(from, nul - from));
  fields.emplace_back(bytes.substr(from));
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto fields = Fields({reinterpret_cast<const char*>(data), size});
  if (fields.size() < 3) return 0;
  const std::string config = fuzzcli::Put("User.cfg", fields[0]);
  const std::string project = fuzzcli::Put("In.vpj", fields[1]);
  fuzzcli::KeepOnly({"User.cfg", "In.vpj"});
  const std::string copy = (fuzzcli::Folder() / "Out.Pip").string();

  std::vector<std::string> args;
  bool json = false;
  for (std::size_t i = 2; i < fields.size(); ++i) {
    std::string arg = fields[i];
    for (const auto& [name, path] :
         {std::pair{"@cfg", config}, {"@vpj", project}, {"@pip", copy}}) {
      for (std::size_t at; (at = arg.find(name)) != std::string::npos;) arg.replace(at, 4, path);
    }
    if (arg.find('/') != std::string::npos && arg.rfind(fuzzcli::Folder().string(), 0) != 0)
      return 0;
    json = json || arg == "--json";
    args.push_back(std::move(arg));
  }

  const auto run = fuzzcli::Tool(args);
  FUZZ_CHECK(run.status >= 0 && run.status <= 2);
  FUZZ_CHECK(fuzzcli::OneCleanLine(run.err));
  if (run.status == 2) FUZZ_CHECK(!run.err.empty());
  const bool help =
      run.out.find("Usage:") != std::string::npos || run.out.rfind("ventaro-cli ", 0) == 0;
  if (json && run.status != 2 && !help && !run.out.empty()) {
    try {
      (void)nlohmann::json::parse(run.out);
    } catch (const nlohmann::json::exception& e) {
      std::fprintf(stderr, "output does not parse: %s\n%s\n", e.what(), run.out.c_str());
      FUZZ_CHECK(false);
    }
  }
  return 0;
}
