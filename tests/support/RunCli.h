// The tool run in this process as its main() runs it: its status and what it printed.
#pragma once

#include <concepts>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"

using namespace ventaro;

struct Result {
  int status;
  std::string out, err;
};

inline Result RunCli(std::vector<std::string> args, cli::PdfPrinter* printer = nullptr) {
  args.insert(args.begin(), "ventaro-cli");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int status = cli::Run(static_cast<int>(argv.size()), argv.data(), out, err, printer);
  return {status, out.str(), err.str()};
}

// The tool with a printer that answers as answer does, given each printout.
template <class Answer>
requires std::invocable<Answer&, const cli::PdfPrintout&> Result
RunCli(std::vector<std::string> args, Answer answer) {
  struct Printer final : cli::PdfPrinter {
    explicit Printer(Answer& a) : answer(a) {}
    platform::Result<void> Print(const cli::PdfPrintout& printout) override {
      return answer(printout);
    }
    Answer& answer;
  } printer{answer};
  return RunCli(std::move(args), &printer);
}
