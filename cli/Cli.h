// The command-line tool: sizes and analyses one duct as the calculator window does, printing
// the texts its grids would show.
#pragma once

#include <ostream>

namespace cli {

// Exit status: 0 done, 1 a calculation error, 2 bad usage or input.
int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace cli
