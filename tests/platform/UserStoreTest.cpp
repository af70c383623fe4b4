#include "platform/UserStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/TempFolder.h"

using namespace ventaro;

namespace fs = std::filesystem;

namespace {

// Where every value's file lies under the root, as earlier versions laid it out.
const fs::path kValues = fs::path("HKEY_CURRENT_USER") / "kSoftware" / "kTolvek";

class UserStoreTest : public ::testing::Test {
 protected:
  std::optional<std::string> Get(const std::string& name) {
    auto value = store.Get(name);
    EXPECT_TRUE(value.ok()) << name << ": " << (value ? "" : value.error().reason);
    return value ? *value : std::nullopt;
  }
  void WriteFile(const std::string& name, const std::string& bytes) {
    fs::create_directories(root / kValues);
    std::ofstream(root / kValues / ("v" + name), std::ios::binary) << bytes;
  }

  TempFolder folder;
  const fs::path root = folder.path() / "registry";
  platform::FileUserStore store{root};
};

TEST_F(UserStoreTest, ANameNotStoredReadsAsNothing) {
  EXPECT_EQ(Get("Reminder"), std::nullopt);
  EXPECT_FALSE(fs::exists(root));
  ASSERT_TRUE(store.Set("SafetyFactor", "10").ok());
  EXPECT_EQ(Get("Reminder"), std::nullopt);
}

TEST_F(UserStoreTest, TextIsKeptAsItsBytesInTheFormatUsersHave) {
  ASSERT_TRUE(store.Set("Reminder", "032005").ok());
  EXPECT_EQ(Get("Reminder"), "032005");
  EXPECT_EQ(store.ValueFile("Reminder"), root / kValues / "vReminder");
  EXPECT_EQ(ReadBytes(root / kValues / "vReminder"), "1\n032005");
  ASSERT_TRUE(store.Set("Reminder", "").ok());
  EXPECT_EQ(Get("Reminder"), "");
  const std::string odd("a\0b\nc\r\n", 7);
  ASSERT_TRUE(store.Set("Reminder", odd).ok());
  EXPECT_EQ(Get("Reminder"), odd);
}

// The files earlier versions wrote, as users have them, read as they did: text as its bytes,
// a 32-bit number as its decimal text.
TEST_F(UserStoreTest, FilesOfEarlierVersionsStillLoad) {
  fs::copy(fs::path(FIXTURES) / "registry", root, fs::copy_options::recursive);
  EXPECT_EQ(Get("Reminder"), "042005");
  EXPECT_EQ(Get("SafetyFactor"), "12.5");
  EXPECT_EQ(Get("Runs"), "-3");
  // A type line edited by hand reads as before: blanks before the number, anything after it.
  WriteFile("Edited", " +1 text\n042005");
  EXPECT_EQ(Get("Edited"), "042005");
  // Written again, a value keeps the same file.
  ASSERT_TRUE(store.Set("Reminder", "052005").ok());
  EXPECT_EQ(ReadBytes(root / kValues / "vReminder"), "1\n052005");
  EXPECT_EQ(Get("SafetyFactor"), "12.5");
}

TEST_F(UserStoreTest, ThirtyTwoBitNumbersReadAsTheirDecimalText) {
  const std::pair<std::string, const char*> cases[] = {
      {std::string("\0\0\0\0", 4), "0"},
      {std::string("\x04\x03\x02\x01", 4), "16909060"},
      {std::string("\xff\xff\xff\xff", 4), "-1"},
      {std::string("\xff\xff\xff\x7f", 4), "2147483647"},
      {std::string("\0\0\0\x80", 4), "-2147483648"},
  };
  for (const auto& [bytes, text] : cases) {
    WriteFile("Number", "4\n" + bytes);
    EXPECT_EQ(Get("Number"), text);
  }
}

// What no version wrote is refused with the reason and the file, so that a caller can tell it
// from a value not stored yet.
TEST_F(UserStoreTest, AFileThatIsNoValueIsRefused) {
  const std::pair<const char*, std::string> cases[] = {
      {"no type", "042005"},
      {"binary", "3\n\x01\x02\x03\x04"},
      {"short number", std::string("4\n\x01\x02\x03", 5)},
      {"long number", "4\n12345"},
      {"negative type", "-1\n042005"},
  };
  for (const auto& [what, bytes] : cases) {
    WriteFile("Odd", bytes);
    const auto read = store.Get("Odd");
    ASSERT_FALSE(read.ok()) << what;
    EXPECT_EQ(read.error().file, (root / kValues / "vOdd").string()) << what;
    EXPECT_FALSE(read.error().reason.empty()) << what;
  }
  fs::create_directories(root / kValues / "vFolder");
  const auto folderRead = store.Get("Folder");
  ASSERT_FALSE(folderRead.ok());
  EXPECT_EQ(folderRead.error().reason, "the file is not a regular file");
  WriteFile("Long", "1\n" + std::string(std::size_t{64} << 10, 'x'));
  const auto longRead = store.Get("Long");
  ASSERT_FALSE(longRead.ok());
  EXPECT_EQ(longRead.error().reason, "the file is larger than 65536 bytes");
}

TEST_F(UserStoreTest, AValueThatCannotBeKeptIsAFailureAndLeavesTheOldOne) {
  ASSERT_TRUE(store.Set("Reminder", "032005").ok());
  fs::create_directories(root / kValues / "vFolder");
  const auto onFolder = store.Set("Folder", "x");
  ASSERT_FALSE(onFolder.ok());
  EXPECT_NE(onFolder.error().reason.find((root / kValues / "vFolder").string()), std::string::npos);

  // The store's folder is a file: nothing can be made under it.
  TempFolder other;
  std::ofstream(other.path() / "registry") << "not a folder";
  platform::FileUserStore blocked{other.path() / "registry"};
  const auto written = blocked.Set("Reminder", "042005");
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().reason.rfind("cannot write " + (other.path() / "registry").string(), 0),
            0u)
      << written.error().reason;
  EXPECT_EQ(ReadBytes(other.path() / "registry"), "not a folder");
  EXPECT_EQ(Get("Reminder"), "032005");
}

TEST_F(UserStoreTest, ValuesPersistAcrossStoresOnTheSameRoot) {
  ASSERT_TRUE(store.Set("Reminder", "122004").ok());
  platform::FileUserStore again(root);
  const auto read = again.Get("Reminder");
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(*read, "122004");
}

TEST_F(UserStoreTest, NamesStayInsideTheRootAndApart) {
  const std::vector<std::string> names = {"..",     "../../v", "a\\b", "a/b",     "a%2Fb",
                                          "/etc/x", ".",       "",     ".hidden", "Reminder"};
  for (const auto& name : names) ASSERT_TRUE(store.Set(name, name + "|").ok()) << name;
  for (const auto& name : names) EXPECT_EQ(Get(name), name + "|") << name;
  // Nothing beside the store's own folder, and no file outside it.
  std::vector<std::string> top;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    top.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(top, std::vector<std::string>{"registry"});
  const std::string valuesText = fs::canonical(root / kValues).string() + "/";
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    EXPECT_EQ(fs::canonical(entry.path()).string().rfind(valuesText, 0), 0u) << entry.path();
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
  EXPECT_EQ(files, names.size());
}

}  // namespace

namespace {

// Where the user's folder for Ventaro lies, from the environment and the account's home in the
// password database. Only absolute paths count: a relative one would put the settings in
// whatever folder the program was started from.
struct FolderCase {
  const char* name;
  const char* xdgConfigHome;  // nullptr: not set
  const char* home;
  std::optional<std::string> accountHome;
  std::optional<std::string> expected;  // nullopt: no folder can be had
};

class UserConfigFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UserConfigFolderTest, OnlyAbsolutePathsCount) {
  const FolderCase& c = GetParam();
  const auto folder =
      platform::ConfigFolderFrom(c.xdgConfigHome, c.home, [&] { return c.accountHome; });
  ASSERT_EQ(folder.ok(), c.expected.has_value())
      << (folder ? folder->string() : folder.error().reason);
  if (folder) {
    EXPECT_EQ(folder->string(), *c.expected);
  } else {
    EXPECT_EQ(folder.error().reason, "HOME is not set and the account has no home folder");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Environments, UserConfigFolderTest,
    ::testing::Values(
        FolderCase{"xdg", "/x/config", "/home/me", "/home/acct", "/x/config/ventaro"},
        FolderCase{"home", nullptr, "/home/me", "/home/acct", "/home/me/.config/ventaro"},
        FolderCase{"empty_xdg", "", "/home/me", "/home/acct", "/home/me/.config/ventaro"},
        FolderCase{"relative_xdg", "config", "/home/me", "/home/acct", "/home/me/.config/ventaro"},
        FolderCase{"no_home", nullptr, nullptr, "/home/acct", "/home/acct/.config/ventaro"},
        FolderCase{"relative_home", nullptr, ".", "/home/acct", "/home/acct/.config/ventaro"},
        FolderCase{"no_home_anywhere", nullptr, nullptr, std::nullopt, std::nullopt},
        FolderCase{"relative_account_home", "rel", "", "rel", std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

// Without a home the store has no root, and keeps nothing rather than writing into whatever
// folder the program runs in.
TEST(FileUserStoreTest, AStoreWithoutARootKeepsNothing) {
  TempFolder temp;
  const fs::path start = fs::current_path();
  fs::current_path(temp.path());
  platform::FileUserStore store{fs::path()};
  EXPECT_FALSE(store.Set("Reminder", "042005").ok());
  const auto read = store.Get("Reminder");
  fs::current_path(start);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(*read, std::nullopt);
  EXPECT_TRUE(fs::is_empty(temp.path()));
}

}  // namespace
