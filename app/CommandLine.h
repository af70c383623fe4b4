// What the program is asked to do by its command line: start, start on one project file, or
// print its usage or version. No Qt: the arguments are read once Qt has taken its own options
// (-platform, -style, ...) out of them, and --help and --version are answered before that,
// so that they work without a display.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ventaro::app {

inline constexpr const char* kUsage =
    "Usage: ventaro [PROJECT.vpj]\n"
    "Sizes air-conditioning ducts; with a project file, opens it in the Project Solver.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n";

struct CommandLine {
  enum class Action { Start, Help, Version, Wrong };
  Action action = Action::Start;
  std::optional<std::string> file;  // the project to open, as given
  std::string error;                // for Wrong: what is wrong, as one line
};

// The arguments after the program's name. "--" ends the options, so that a file whose name
// starts with "-" can be given; more than one file, or an option other than the ones above, is
// Wrong.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

}  // namespace ventaro::app
