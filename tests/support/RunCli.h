// The tool run in this process as its main() runs it: its status and what it printed.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"

using namespace ventaro;

struct Result {
  int status;
  std::string out, err;
};

inline Result RunCli(std::vector<std::string> args, const cli::PdfPrinter& printer = {}) {
  args.insert(args.begin(), "ventaro-cli");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int status = cli::Run(static_cast<int>(argv.size()), argv.data(), out, err, printer);
  return {status, out.str(), err.str()};
}
