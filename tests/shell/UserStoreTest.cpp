/*
 * Checks the file-backed user store at two levels, and the rule that picks the folder it lives in.
 * The registry functions convert between RegValue and stored bytes, while the store's own calls
 * work on handles and raw typed data, so a test can write through one level and look through the
 * other. A key has to be created before values can be set under it, and handle 0 stands for no
 * key. The later tests cover the choice of folder from the environment and a store that has no
 * root at all.
 */
#include "shell/platform/UserStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "shell/Registry.h"
#include "shell/TempFolder.h"

namespace fs = std::filesystem;
using platform::REG_DWORD;
using platform::REG_SZ;
using platform::RootKey;
using registry::RegValue;

namespace {

const std::string kKey = "Software\\Tolvek";

class UserStoreTest : public ::testing::Test {
 protected:
  RegValue Get(const std::string& key, const std::string& name) {
    return registry::GetRegistryValue(store, RootKey::CurrentUser, key, name);
  }
  void Set(const std::string& key, const std::string& name, const RegValue& value,
           std::int32_t type) {
    registry::SetRegistryValue(store, RootKey::CurrentUser, key, name, value, type);
  }
  void Create(const std::string& key) {
    registry::CreateRegistryKey(store, RootKey::CurrentUser, key);
  }
  // The value as the store holds it.
  std::optional<platform::StoredValue> Stored(const std::string& key, const std::string& name) {
    // A missing key gives handle 0, for which QueryValue returns nothing, so callers see nullopt
    // both for a missing key and for a missing value.
    const auto handle = store.OpenKey(RootKey::CurrentUser, key);
    auto value = store.QueryValue(handle, name);
    store.CloseKey(handle);
    return value;
  }

  TempFolder folder;
  const fs::path root = folder.path() / "registry";
  // Must stay declared after root, which in turn is built from folder.
  platform::FileUserStore store{root};
};

TEST_F(UserStoreTest, MissingKeysAndValuesReadEmpty) {
  EXPECT_TRUE(std::holds_alternative<std::monostate>(Get(kKey, "Reminder")));
  // Reading must not create the key as a side effect, so it is still missing after the Get above.
  EXPECT_EQ(store.OpenKey(RootKey::CurrentUser, kKey), 0u);
  Create(kKey);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(Get(kKey, "Reminder")));
}

TEST_F(UserStoreTest, TextIsStoredAsItsBytes) {
  Create(kKey);
  Set(kKey, "Reminder", std::string("032005"), REG_SZ);
  EXPECT_EQ(Get(kKey, "Reminder"), RegValue(std::string("032005")));
  const auto stored = Stored(kKey, "Reminder");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->type, REG_SZ);
  EXPECT_EQ(stored->data, "032005");
  // Six characters give six bytes: no terminating nul is stored with the text.
  EXPECT_EQ(stored->data.size(), 6u);
}

TEST_F(UserStoreTest, ANumberStoredAsTextReadsAsItsDigits) {
  Create(kKey);
  // The type argument decides the stored form, not the type held in the RegValue, so the number
  // comes back as a string.
  Set(kKey, "Count", std::int32_t{-7}, REG_SZ);
  EXPECT_EQ(Get(kKey, "Count"), RegValue(std::string("-7")));
}

TEST_F(UserStoreTest, ThirtyTwoBitNumbersReadBack) {
  Create(kKey);
  for (std::int32_t n : {0, 1, -1, 32005, -26, INT32_MAX, INT32_MIN}) {
    Set(kKey, "Number", n, REG_DWORD);
    EXPECT_EQ(Get(kKey, "Number"), RegValue(n)) << n;
  }
}

TEST_F(UserStoreTest, NumbersAreFourLittleEndianBytes) {
  Create(kKey);
  // Four different bytes make the order visible: 0x01020304 is held as 04 03 02 01, lowest byte
  // first.
  Set(kKey, "Number", std::int32_t{0x01020304}, REG_DWORD);
  const auto stored = Stored(kKey, "Number");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->type, REG_DWORD);
  EXPECT_EQ(stored->data, std::string("\x04\x03\x02\x01", 4));
}

TEST_F(UserStoreTest, TextGivenAsANumberIsStoredOnlyWhenItFits) {
  Create(kKey);
  Set(kKey, "Number", std::string("42"), REG_DWORD);
  EXPECT_EQ(Get(kKey, "Number"), RegValue(std::int32_t{42}));
  // Two texts are not numbers; 3000000000 is above the 32-bit maximum of 2147483647, and
  // -2147483649 is one below the minimum. A refused text leaves the earlier 42 in place instead of
  // clearing or clamping it.
  for (const char* text : {"abc", "", "3000000000", "-2147483649"}) {
    Set(kKey, "Number", std::string(text), REG_DWORD);
    EXPECT_EQ(Get(kKey, "Number"), RegValue(std::int32_t{42})) << text;
  }
}

TEST_F(UserStoreTest, ValuesOfOtherTypesReadEmpty) {
  Create(kKey);
  const auto handle = store.OpenKey(RootKey::CurrentUser, kKey);
  ASSERT_NE(handle, 0u);
  // Written through the store itself, which takes any of these types and lengths. The reading side
  // has to turn them down: type 3 is neither text nor a number, and the REG_DWORD below has three
  // bytes where four are needed.
  ASSERT_TRUE(store.SetValue(handle, "Binary", {3, std::string("\x01\x02\x03\x04", 4)}));
  ASSERT_TRUE(store.SetValue(handle, "Short", {REG_DWORD, std::string("\x01\x02\x03", 3)}));
  store.CloseKey(handle);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(Get(kKey, "Binary")));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(Get(kKey, "Short")));
}

TEST_F(UserStoreTest, AnUnknownTypeWritesNothing) {
  Create(kKey);
  // The same type 3 that the store accepts directly is refused by SetRegistryValue, so the filter
  // lies in the registry function and not in the store.
  Set(kKey, "Binary", std::string("abcd"), 3);
  EXPECT_FALSE(Stored(kKey, "Binary").has_value());
}

TEST_F(UserStoreTest, SettingUnderAMissingKeyWritesNothing) {
  Set(kKey, "Reminder", std::string("032005"), REG_SZ);
  EXPECT_FALSE(fs::exists(root / "HKEY_CURRENT_USER"));
  // Creating the key afterwards shows that the earlier value was dropped, not held back until its
  // key appeared.
  Create(kKey);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(Get(kKey, "Reminder")));
}

TEST_F(UserStoreTest, CreatingAKeyCreatesTheKeysAboveIt) {
  Create(kKey);
  const auto parent = store.OpenKey(RootKey::CurrentUser, "Software");
  EXPECT_NE(parent, 0u);
  store.CloseKey(parent);
}

TEST_F(UserStoreTest, AClosedOrMissingHandleDoesNothing) {
  Create(kKey);
  const auto handle = store.OpenKey(RootKey::CurrentUser, kKey);
  ASSERT_NE(handle, 0u);
  store.CloseKey(handle);
  // A closed handle must be refused although its key still exists. The last check opens the key
  // afresh to show that neither write landed.
  EXPECT_FALSE(store.SetValue(handle, "Reminder", {REG_SZ, "x"}));
  EXPECT_FALSE(store.SetValue(0, "Reminder", {REG_SZ, "x"}));
  EXPECT_FALSE(store.QueryValue(0, "Reminder").has_value());
  EXPECT_FALSE(Stored(kKey, "Reminder").has_value());
}

TEST_F(UserStoreTest, ValuesPersistAcrossStoresOnTheSameRoot) {
  Create(kKey);
  Set(kKey, "Reminder", std::string("122004"), REG_SZ);
  Set(kKey, "Runs", std::int32_t{-3}, REG_DWORD);

  // The first store is still alive here, so the values must have reached the disk when they were
  // set, not when the store is destroyed.
  platform::FileUserStore again(root);
  EXPECT_EQ(registry::GetRegistryValue(again, RootKey::CurrentUser, kKey, "Reminder"),
            RegValue(std::string("122004")));
  EXPECT_EQ(registry::GetRegistryValue(again, RootKey::CurrentUser, kKey, "Runs"),
            RegValue(std::int32_t{-3}));
}

TEST_F(UserStoreTest, NamesStayInsideTheRootAndApart) {
  const std::vector<std::string> keys = {"..\\..\\escape", "../../escape", "a/../../b", "\\..\\",
                                         "/tmp",           ".hidden",      kKey};
  // Names that could fall together once turned into file names: if a slash were escaped as %2F and
  // the percent sign left alone, "a/b" and "a%2Fb" would share one file.
  const std::vector<std::string> names = {"..",    "../../v", "a\\b", "a/b",
                                          "a%2Fb", "/etc/x",  ".",    ""};
  // All 56 values are written before any is read, and each carries its own key and name. Two pairs
  // sharing a file would show up as the later text under the earlier pair.
  for (const auto& key : keys) {
    Create(key);
    for (const auto& name : names) Set(key, name, key + "|" + name, REG_SZ);
  }
  for (const auto& key : keys) {
    for (const auto& name : names) {
      EXPECT_EQ(Get(key, name), RegValue(key + "|" + name)) << key << " " << name;
    }
  }
  // Nothing beside the store's own folder, and no file outside it.
  std::vector<std::string> top;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    top.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(top, std::vector<std::string>{"registry"});
  // The closing slash keeps a sibling such as "registry2" from passing as inside the root.
  // Searching with rfind from position 0 tests for a prefix only.
  const std::string rootText = fs::canonical(root).string() + "/";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    EXPECT_EQ(fs::canonical(entry.path()).string().rfind(rootText, 0), 0u) << entry.path();
  }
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
  // nullopt: the account has no home. It is handed over through a callback, as the last place to
  // look.
  std::optional<std::string> accountHome;
  std::optional<std::string> expected;  // nullopt: no folder can be had
};

class UserConfigFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UserConfigFolderTest, OnlyAbsolutePathsCount) {
  const FolderCase& c = GetParam();
  const auto folder =
      platform::ConfigFolderFrom(c.xdgConfigHome, c.home, [&] { return c.accountHome; });
  // Stops here on a mismatch, since the success branch below reads the expected value, which must
  // then be present.
  ASSERT_EQ(folder.ok(), c.expected.has_value())
      << (folder ? folder->string() : folder.error().reason);
  if (folder) {
    EXPECT_EQ(folder->string(), *c.expected);
  } else {
    EXPECT_EQ(folder.error().reason, "HOME is not set and the account has no home folder");
  }
}

// The order is XDG_CONFIG_HOME, then HOME, then the account's home, and an empty or relative entry
// is passed over like an unset one. "/x/config" gains only "/ventaro", while a home gains
// "/.config/ventaro". In the last case "rel", "" and "rel" all fail, so no folder results. The
// case names become part of the test names, so they keep to letters, digits and underscores.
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
  // The program is moved into an empty folder, so that anything written to a relative path would
  // be seen there.
  fs::current_path(temp.path());
  platform::FileUserStore store{fs::path()};
  // EXPECT and not ASSERT: a failed ASSERT would return before the working folder is put back, and
  // later tests would run from the temporary one.
  EXPECT_EQ(store.CreateKey(RootKey::CurrentUser, kKey), 0u);
  fs::current_path(start);
  EXPECT_TRUE(fs::is_empty(temp.path()));
}

}  // namespace
