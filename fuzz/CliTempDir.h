// A private folder for the command-line fuzz targets: the tool reads and writes real files,
// so every file it is given or may write lives here, and the tool runs inside it (libFuzzer's
// own relative paths hold between runs, in the folder the fuzzer was started from).
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "cli/Cli.h"

using namespace ventaro;

namespace fuzzcli {

// Made once per process (removed by the system's temporary cleaning, not by the fuzzer: libFuzzer
// ends a process with _exit).
inline const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string name = (std::filesystem::temp_directory_path() / "ventaro-fuzz-XXXXXX").string();
    if (!::mkdtemp(name.data())) std::abort();
    return std::filesystem::path(name);
  }();
  return folder;
}

inline std::string Put(const std::string& name, std::string_view bytes) {
  const auto path = Folder() / name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

// Everything but the given names, so that what one input wrote cannot show in the next.
inline void KeepOnly(const std::vector<std::string>& names) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
    bool keep = false;
    for (const auto& name : names) keep = keep || entry.path().filename() == name;
    if (!keep) std::filesystem::remove_all(entry.path(), ec);
  }
}

struct Run {
  int status;
  std::string out, err;
};

// The tool in the folder, so that a relative name it is given means a file there.
inline Run Tool(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"ventaro-cli"};
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int started = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (started < 0 || ::chdir(Folder().c_str()) != 0) std::abort();
  const int status = cli::Run(static_cast<int>(argv.size()), argv.data(), out, err);
  if (::fchdir(started) != 0) std::abort();
  ::close(started);
  return {status, out.str(), err.str()};
}

// Nothing on stderr, or one line a terminal shows as it is.
inline bool OneCleanLine(const std::string& err) {
  if (err.empty()) return true;
  if (err.back() != '\n') return false;
  return Presentable(std::string_view(err).substr(0, err.size() - 1), 40'000);
}

}  // namespace fuzzcli
