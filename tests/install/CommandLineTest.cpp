#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ventaro::app::CommandLine;
using ventaro::app::ReadCommandLine;

namespace {

struct Case {
  std::vector<std::string> arguments;
  CommandLine::Action action;
  std::string file;   // empty: none
  std::string error;  // for Wrong
};

TEST(CommandLine, ReadsOneOptionalProjectFile) {
  const std::vector<Case> cases = {
      {{}, CommandLine::Action::Start, "", ""},
      {{"Office.vpj"}, CommandLine::Action::Start, "Office.vpj", ""},
      {{"/jobs/a b/Office.vpj"}, CommandLine::Action::Start, "/jobs/a b/Office.vpj", ""},
      {{"--", "-odd.vpj"}, CommandLine::Action::Start, "-odd.vpj", ""},
      {{"--help"}, CommandLine::Action::Help, "", ""},
      {{"-h", "Office.vpj"}, CommandLine::Action::Help, "Office.vpj", ""},
      {{"--version"}, CommandLine::Action::Version, "", ""},
      {{"--version", "--help"}, CommandLine::Action::Help, "", ""},
      {{"a.vpj", "b.vpj"},
       CommandLine::Action::Wrong,
       "",
       "only one project file can be opened, not b.vpj too"},
      {{"--bogus"}, CommandLine::Action::Wrong, "", "unknown option --bogus"},
      {{"-x", "Office.vpj"}, CommandLine::Action::Wrong, "", "unknown option -x"},
      {{""}, CommandLine::Action::Wrong, "", "an empty file name"},
  };
  for (const auto& c : cases) {
    const auto line = ReadCommandLine(c.arguments);
    std::string shown;
    for (const auto& a : c.arguments) shown += "[" + a + "]";
    EXPECT_EQ(line.action, c.action) << shown;
    if (c.action == CommandLine::Action::Wrong) {
      EXPECT_EQ(line.error, c.error) << shown;
    } else {
      EXPECT_EQ(line.file.value_or(""), c.file) << shown;
    }
  }
}

}  // namespace
