#include "project/RecentProjects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "project/ProjectFile.h"

using namespace ventaro;
using namespace ventaro::project;

namespace {

class MemoryStore final : public platform::UserStore {
 public:
  std::map<std::string, std::string> values;
  bool broken = false;
  platform::Result<std::optional<std::string>> Get(const std::string& name) override {
    if (broken) return platform::Fail("cannot read", "store");
    const auto found = values.find(name);
    if (found == values.end()) return std::optional<std::string>();
    return std::optional<std::string>(found->second);
  }
  platform::Result<void> Set(const std::string& name, const std::string& value) override {
    if (broken) return platform::Fail("cannot write", "store");
    values[name] = value;
    return {};
  }
};

std::string P(int n) {
  return "/projects/Job" + std::to_string(n) + ".vpj";
}

TEST(RecentProjects, NewestFirstWithoutDuplicates) {
  MemoryStore store;
  RecentProjects recent(store);
  ASSERT_TRUE(recent.Add(P(1)));
  ASSERT_TRUE(recent.Add(P(2)));
  ASSERT_TRUE(recent.Add(P(3)));
  // Opened again, by another spelling of the same path: it moves to the top, once.
  ASSERT_TRUE(recent.Add("/projects/old/../Job1.vpj"));
  EXPECT_EQ(recent.List(), (std::vector<std::string>{P(1), P(3), P(2)}));
}

TEST(RecentProjects, KeepsTheLastEight) {
  MemoryStore store;
  RecentProjects recent(store);
  for (int n = 1; n <= 10; ++n) ASSERT_TRUE(recent.Add(P(n)));
  EXPECT_EQ(recent.List(),
            (std::vector<std::string>{P(10), P(9), P(8), P(7), P(6), P(5), P(4), P(3)}));
}

TEST(RecentProjects, ARelativePathIsKeptFromTheCurrentFolder) {
  MemoryStore store;
  RecentProjects recent(store);
  ASSERT_TRUE(recent.Add("./sub/Office.vpj"));
  const auto expected = (std::filesystem::current_path() / "sub" / "Office.vpj").string();
  EXPECT_EQ(recent.List(), std::vector<std::string>{expected});
}

TEST(RecentProjects, RemovesAFile) {
  MemoryStore store;
  RecentProjects recent(store);
  for (int n = 1; n <= 3; ++n) ASSERT_TRUE(recent.Add(P(n)));
  ASSERT_TRUE(recent.Remove(P(2)));
  EXPECT_EQ(recent.List(), (std::vector<std::string>{P(3), P(1)}));
  // A file not in the list changes nothing.
  ASSERT_TRUE(recent.Remove(P(7)));
  EXPECT_EQ(recent.List(), (std::vector<std::string>{P(3), P(1)}));
}

TEST(RecentProjects, AnyPathButOneWithALineFeedSurvivesTheStore) {
  MemoryStore store;
  const std::vector<std::string> odd = {"/a b/c,d;e\"f'.vpj", "/tab\there/x.vpj",
                                        "/\xC3\xA9t\xC3\xA9/caf\xC3\xA9.vpj", "/\xA4latin1.vpj"};
  {
    RecentProjects recent(store);
    for (auto it = odd.rbegin(); it != odd.rend(); ++it) ASSERT_TRUE(recent.Add(*it));
    EXPECT_FALSE(recent.Add("/line\nfeed.vpj"));
  }
  // Read again by a program started later on the same store.
  RecentProjects later(store);
  EXPECT_EQ(later.List(), odd);
  EXPECT_EQ(store.values.at(kRecentProjectsValue), RecentProjectsText(odd));
}

TEST(RecentProjects, ADamagedValueReadsAsAnEmptyList) {
  const std::string nine = [] {
    std::string text;
    for (int n = 1; n <= 9; ++n) text += P(n) + "\n";
    return text;
  }();
  const std::vector<std::string> damaged = {
      "/a.vpj",                                       // the last line not ended
      "relative.vpj\n",                               // not absolute
      "/a.vpj\n\n/b.vpj\n",                           // an empty line
      "/a.vpj\n/a.vpj\n",                             // the same file twice
      nine,                                           // more than eight
      std::string(kRecentProjectsMaxBytes + 1, '/'),  // far too long
      std::string("/a\0b.vpj\n", 9),                  // a zero byte
  };
  for (const auto& value : damaged) {
    MemoryStore store;
    store.values[kRecentProjectsValue] = value;
    RecentProjects recent(store);
    EXPECT_TRUE(recent.List().empty()) << value.substr(0, 40);
    // The next file opened starts the list afresh.
    ASSERT_TRUE(recent.Add(P(1)));
    EXPECT_EQ(recent.List(), std::vector<std::string>{P(1)});
  }
}

TEST(RecentProjects, MenuItemsAreNumberedFromOneByFileName) {
  const auto items = RecentProjectItems({"/jobs/Office.vpj", "/jobs/R&D/Lab & Plant.vpj"});
  ASSERT_EQ(items.size(), 2U);
  EXPECT_EQ(items[0].text, "&1 Office.vpj");
  EXPECT_EQ(items[0].path, "/jobs/Office.vpj");
  EXPECT_EQ(items[1].text, "&2 Lab && Plant.vpj");
  EXPECT_EQ(items[1].path, "/jobs/R&D/Lab & Plant.vpj");
}

TEST(ProjectFileName, EndsInVpjInAnyCase) {
  EXPECT_TRUE(IsProjectFileName("Office.vpj"));
  EXPECT_TRUE(IsProjectFileName("/jobs/OFFICE.VPJ"));
  EXPECT_TRUE(IsProjectFileName("a.Vpj"));
  EXPECT_FALSE(IsProjectFileName("Office.Pip"));
  EXPECT_FALSE(IsProjectFileName("notes.txt"));
  EXPECT_FALSE(IsProjectFileName("Office.vpj.txt"));
  EXPECT_FALSE(IsProjectFileName(".vpj"));
}

TEST(RecentProjects, AStoreThatCannotBeReadGivesAnEmptyList) {
  MemoryStore store;
  RecentProjects recent(store);
  ASSERT_TRUE(recent.Add(P(1)));
  store.broken = true;
  EXPECT_TRUE(recent.List().empty());
  EXPECT_FALSE(recent.Add(P(2)));
}

}  // namespace
