#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"

namespace {

struct Result {
  int status;
  std::string out, err;
};

Result RunCli(std::vector<std::string> args) {
  args.insert(args.begin(), "ventaro-cli");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int status = cli::Run(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

class CliConfig : public ::testing::Test {
 protected:
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ventaro-cli-" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
};

}  // namespace

TEST(Cli, SizeByLossPrintsTheFiveRowsAndTheRoundDuct) {
  const auto r =
      RunCli({"size", "--basis", "loss", "--flow", "500", "--height", "300", "--loss", "0.8"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "450\t250\t4.74\t0.72\tgreen\n"
            "400\t275\t4.80\t0.74\tgreen\n"
            "375\t300\t4.68\t0.69\tgreen\n"
            "350\t325\t4.61\t0.67\tgreen\n"
            "325\t350\t4.61\t0.67\tgreen\n"
            "round\t375\t4.53\t0.69\n");
  EXPECT_EQ(r.err, "");
}

TEST(Cli, AnalyseByVelocityJson) {
  const auto r =
      RunCli({"analyse", "--width", "400", "--height", "300", "--velocity", "5", "--json"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "{\"rows\":[{\"row\":2,\"width\":\"400\",\"height\":\"300\",\"velocity\":\"5.00\","
            "\"loss\":\"0.75\",\"mark\":\"green\"}],\"round\":{\"diameter\":\"400\","
            "\"velocity\":\"4.53\",\"loss\":\"0.75\"},\"flow\":\"569\",\"error\":null}\n");
}

TEST(Cli, AnalyseByFlowPlain) {
  const auto r = RunCli({"analyse", "--width", "400", "--height", "300", "--flow", "500"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "400\t300\t4.39\t0.59\tgreen\nround\t400\t3.98\t0.59\n");
}

TEST(Cli, CappedNeedsBothTargets) {
  const auto ok = RunCli({"size", "--basis", "capped", "--flow", "500", "--height", "300", "--loss",
                          "0.5", "--velocity", "6", "--json"});
  EXPECT_EQ(ok.status, 0);
  EXPECT_NE(ok.out.find("{\"row\":2,\"width\":\"450\",\"height\":\"300\",\"velocity\":\"3.92\","
                        "\"loss\":\"0.45\",\"mark\":\"green\"}"),
            std::string::npos);
  const auto missing =
      RunCli({"size", "--basis", "capped", "--flow", "500", "--height", "300", "--loss", "0.5"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
}

TEST(Cli, CalculationErrorKeepsTheRowsAndExitsOne) {
  const auto r = RunCli(
      {"size", "--basis", "loss", "--flow", "500", "--height", "50", "--loss", "0.8", "--json"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("{\"rows\":[],\"round\":null,\"error\":\"", 0), 0u) << r.out;
  const auto plain =
      RunCli({"size", "--basis", "loss", "--flow", "500", "--height", "50", "--loss", "0.8"});
  EXPECT_EQ(plain.status, 1);
  EXPECT_EQ(plain.out, "");
  EXPECT_NE(plain.err, "");
}

TEST(Cli, BadUsageIsOneLineOnStderrAndNothingOnStdout) {
  const std::vector<std::vector<std::string>> cases = {
      {"size", "--basis", "loss", "--flow", "500", "--height", "300"},
      {"size", "--basis", "sideways", "--flow", "500", "--height", "300", "--loss", "1"},
      {"size", "--basis", "loss", "--flow", "lots", "--height", "300", "--loss", "1"},
      {"size", "--basis", "loss", "--flow", "500", "--height", "300", "--loss", "inf"},
      {"analyse", "--width", "400", "--height", "300"},
      {"analyse", "--width", "400", "--height", "300", "--flow", "1", "--velocity", "2"},
      {"size", "--basis", "loss", "--flow", "500", "--height", "300", "--loss", "1", "--config",
       "/nonexistent/User.cfg"},
      {},
      {"frobnicate"},
  };
  for (const auto& args : cases) {
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args.size();
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

TEST(Cli, HelpAndVersion) {
  EXPECT_EQ(RunCli({"--version"}).status, 0);
  EXPECT_NE(RunCli({"--version"}).out.find("ventaro-cli"), std::string::npos);
  for (const char* command : {"size", "analyse"}) {
    const auto r = RunCli({command, "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--height"), std::string::npos);
  }
}

TEST_F(CliConfig, ConfigFileSetsTheRoundOff) {
  const auto file =
      Write("Office.cfg", "\"/tmp\"\r\n0\r\n0.8\r\n5\r\n500\r\n50\r\n26\r\n0.00015\r\n0.002\r\n");
  const auto r = RunCli({"size", "--basis", "loss", "--flow", "500", "--height", "300", "--loss",
                         "0.8", "--config", file});
  EXPECT_EQ(r.status, 0);
  // Heights step by the roundoff of 50 mm: 200, 250, 300, 350, 400.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')).find("\t200\t"), 3u) << r.out;
}

TEST_F(CliConfig, MalformedConfigIsBadInput) {
  const auto file =
      Write("Bad.cfg", "\"/tmp\"\r\n0\r\nzero\r\n5\r\n500\r\n25\r\n26\r\n0.00015\r\n0.002\r\n");
  const auto r = RunCli({"size", "--basis", "loss", "--flow", "500", "--height", "300", "--loss",
                         "0.8", "--config", file});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "User.cfg"));
}
