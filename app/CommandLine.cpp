/*
 * Reads the arguments in one pass, each as an option, the "--" that ends the options or the single
 * project file; the first wrong one ends the reading and discards what was gathered before it.
 */
#include "app/CommandLine.h"

namespace ventaro::app {

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool options = true;
  auto wrong = [](std::string error) {
    CommandLine bad;
    bad.action = CommandLine::Action::Wrong;
    bad.error = std::move(error);
    return bad;
  };
  for (const auto& argument : arguments) {
    if (options && argument == "--") {
      options = false;
      continue;
    }
    if (options && (argument == "-h" || argument == "--help")) {
      line.action = CommandLine::Action::Help;
      continue;
    }
    if (options && argument == "--version") {
      // Help wins in either order: "--version --help" and "--help --version" both give Help.
      if (line.action != CommandLine::Action::Help) line.action = CommandLine::Action::Version;
      continue;
    }
    // A lone "-" is too short to be an option and is taken as a file name.
    if (options && argument.size() > 1 && argument.front() == '-') {
      return wrong("unknown option " + argument);
    }
    if (argument.empty()) return wrong("an empty file name");
    if (line.file) return wrong("only one project file can be opened, not " + argument + " too");
    line.file = argument;
  }
  return line;
}

}  // namespace ventaro::app
