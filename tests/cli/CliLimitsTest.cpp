// The tool as a process under limits a user can set with ulimit (address space, open files),
// each chosen so that the tool surely runs short at a step of its own: there it ends with a
// message of its own and a status.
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

  // The least address-space limit, to 64 KiB, under which the tool gives this answer to args:
  // halved down from 1 GiB, under which it must give it, towards none at all, under which no
  // program starts; under a limit at most 64 KiB lower it answered otherwise.
  rlim_t LeastLimit(const std::vector<std::string>& args, const Outcome& answer) {
    rlim_t enough = rlim_t{1} << 30, short_ = 0;
    while (enough - short_ > 64 * 1024) {
      const rlim_t middle = short_ + (enough - short_) / 2;
      const Outcome run = Tool(args, RLIMIT_AS, middle);
      const bool same = run.exited && run.status == answer.status && run.out == answer.out &&
                        run.err == answer.err;
      (same ? enough : short_) = middle;
    }
    return enough;
  }
};

}  // namespace

// Each command is given a file of two bytes, which it reads whole and refuses, under the least
// limit that lets it do so; the same command on the largest project, whose file it holds whole
// as well, then needs megabytes more than that at the same step, before anything else differs,
// and surely runs short there. It ends with exactly the line naming the file, status 2,
// nothing on stdout and nothing written.
TEST_F(CliLimits, ShortMemoryEndsInAMessage) {
#ifdef CLI_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory does not fit under an address-space limit";
#endif
  const auto tiny = dir / "Tiny.vpj", large = dir / "Large.vpj";
  const auto pip = dir / "Out.Pip", pdf = dir / "Out.pdf";
  ASSERT_TRUE(platform::WriteFileSafely(tiny, "0\n").ok());
  ASSERT_TRUE(project::WriteProjectFile(bench::LargeProject(), large).ok());
  // The project file is always the second argument.
  std::vector<std::vector<std::string>> commands = {
      {"solve", "", "--output", pip.string()},
      {"solve", "", "--output", pip.string(), "--json"},
  };
#ifdef CLI_PRINTS
  commands.push_back({"print", "", "--pdf", pdf.string(), "--data"});
#endif
  for (std::vector<std::string> args : commands) {
    args[1] = tiny.string();
    const Outcome refused = Tool(args, RLIMIT_AS, rlim_t{1} << 30);
    ASSERT_EQ(refused.status, 2);
    ASSERT_EQ(refused.err, "ventaro-cli: " + tiny.string() + ": no project records.\n");
    const rlim_t limit = LeastLimit(args, refused);
    args[1] = large.string();
    const Outcome run = Tool(args, RLIMIT_AS, limit);
    const std::string where = args[0] + " under " + std::to_string(limit / 1024) + " KiB";
    ASSERT_TRUE(run.exited) << where << ": signal " << -run.status << "\n" << run.err;
    EXPECT_EQ(run.status, 2) << where;
    EXPECT_EQ(run.err, "ventaro-cli: " + large.string() + ": not enough memory.\n") << where;
    EXPECT_EQ(run.out, "") << where;
    EXPECT_FALSE(std::filesystem::exists(pip)) << where;
    EXPECT_FALSE(std::filesystem::exists(pdf)) << where;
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
