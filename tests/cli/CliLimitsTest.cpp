// The tool as a process under the limits a user can set with ulimit: address space and open
// files. Whatever the limit, it ends with a message of its own and a status, never an abort.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "project/ProjectFile.h"
#include "support/FileBytes.h"
#include "support/LargeProject.h"

using namespace ventaro;

namespace {

struct Outcome {
  bool exited = false;
  int status = -1;
  std::string out, err;
};

class CliLimits : public ::testing::Test {
 protected:
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ventaro-cli-limits-" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The tool with args under one limit; its stdout and stderr go to files in dir.
  Outcome Tool(const std::vector<std::string>& args, int resource, rlim_t limit) {
    const auto outFile = dir / "stdout", errFile = dir / "stderr";
    std::vector<std::string> texts{VENTARO_CLI};
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& t : texts) argv.push_back(t.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(120);
      ::close_range(3, ~0U, 0);  // only stdin, stdout and stderr, as from a shell
      const rlimit bound{limit, limit};
      if (::setrlimit(resource, &bound) != 0) ::_exit(121);
      ::execv(argv[0], argv.data());
      ::_exit(122);
    }
    int wstatus = 0;
    ::waitpid(child, &wstatus, 0);
    Outcome run;
    run.exited = WIFEXITED(wstatus);
    run.status = run.exited ? WEXITSTATUS(wstatus) : -WTERMSIG(wstatus);
    run.out = ReadBytes(outFile).value_or("");
    run.err = ReadBytes(errFile).value_or("");
    return run;
  }
};

}  // namespace

// From a limit at which the tool can just load its libraries up to one it needs no more than:
// each run either finishes or says "not enough memory" (in its own words, or naming the file
// it could not hold or write), with nothing on stdout and no solved copy or PDF left behind.
TEST_F(CliLimits, ShortMemoryEndsInAMessage) {
#ifdef CLI_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory does not fit under an address-space limit";
#endif
  const auto project = dir / "Large.vpj";
  const auto pip = dir / "Large.Pip", pdf = dir / "Large.pdf";
  ASSERT_TRUE(project::WriteProjectFile(bench::LargeProject(), project).ok());
  struct Case {
    std::vector<std::string> args;
    std::vector<rlim_t> kib;
  };
  std::vector<rlim_t> every;
  for (rlim_t kib = 60'000; kib <= 300'000; kib += 40'000) every.push_back(kib);
  std::vector<Case> cases = {
      {{"solve", project.string(), "--output", pip.string()}, every},
      {{"solve", project.string(), "--output", pip.string(), "--json"}, every},
  };
#ifdef CLI_PRINTS
  // 8,192 data pages take seconds to print: only limits they need more than.
  cases.push_back({{"print", project.string(), "--pdf", pdf.string(), "--data"},
                   {100'000, 140'000, 180'000, 220'000}});
#endif
  for (const Case& c : cases) {
    for (const rlim_t kib : c.kib) {
      std::filesystem::remove(pip);
      std::filesystem::remove(pdf);
      const Outcome run = Tool(c.args, RLIMIT_AS, kib * 1024);
      const std::string where = c.args[0] + " at " + std::to_string(kib) + " KiB";
      ASSERT_TRUE(run.exited) << where << ": signal " << -run.status << "\n" << run.err;
      if (run.status == 127) continue;  // the loader could not map the libraries
      if (run.status == 0) {
        EXPECT_TRUE(std::filesystem::exists(c.args[0] == "solve" ? pip : pdf)) << where;
        continue;
      }
      EXPECT_EQ(run.status, 2) << where;
      const bool named =
          run.err.ends_with("not enough memory\n") || run.err.ends_with(": not enough memory.\n");
      EXPECT_TRUE(named && run.err.find('\n') == run.err.size() - 1) << where << ": " << run.err;
      EXPECT_EQ(run.out, "") << where;
      EXPECT_FALSE(std::filesystem::exists(pip)) << where;
      EXPECT_FALSE(std::filesystem::exists(pdf)) << where;
    }
  }
}

#ifdef CLI_PRINTS
// The printer needs a few descriptors of its own (the toolkit's platform, its fonts, the PDF);
// without them print says so before it starts, instead of the toolkit's fatal error.
TEST_F(CliLimits, TooFewOpenFilesForPrintingAreNamed) {
  const auto project = dir / "Slow.vpj";
  ASSERT_TRUE(project::WriteProjectFile(bench::SlowProject(5), project).ok());
  for (const rlim_t files : {4, 5, 6}) {
    const auto pdf = dir / "out.pdf";
    const Outcome run =
        Tool({"print", project.string(), "--pdf", pdf.string()}, RLIMIT_NOFILE, files);
    ASSERT_TRUE(run.exited) << files << ": signal " << -run.status;
    EXPECT_EQ(run.status, 2) << files;
    EXPECT_NE(run.err.find("too many open files"), std::string::npos) << files << ": " << run.err;
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
}
#endif
