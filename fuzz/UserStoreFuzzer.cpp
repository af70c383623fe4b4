// A per-user store value file with any bytes, as its reader and the registry layer take it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "Check.h"
#include "shell/Registry.h"
#include "shell/platform/UserStore.h"

namespace {

// A store of one key holding one value.
class OneValueStore final : public platform::UserStore {
 public:
  explicit OneValueStore(platform::StoredValue value) : value_(std::move(value)) {}
  Handle OpenKey(platform::RootKey, const std::string&) override { return 1; }
  Handle CreateKey(platform::RootKey, const std::string&) override { return 1; }
  std::optional<platform::StoredValue> QueryValue(Handle key, const std::string&) override {
    if (key != 1) return std::nullopt;
    return value_;
  }
  platform::Result<void> SetValue(Handle, const std::string&,
                                  const platform::StoredValue& value) override {
    value_ = value;
    return {};
  }
  void CloseKey(Handle) override {}

 private:
  platform::StoredValue value_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto stored = platform::ReadValueFile(bytes);
  if (!stored) return 0;
  OneValueStore store(*stored);
  registry::RegValue value;
  const auto read = registry::ReadValueData(store, 1, "Reminder", value);
  if (!read) {
    FUZZ_CHECK(std::holds_alternative<std::monostate>(value));
    return 0;
  }
  // A value read is written back as the same bytes.
  if (const auto* text = std::get_if<std::string>(&value)) {
    FUZZ_CHECK(stored->type == platform::REG_SZ && *text == stored->data);
  } else {
    FUZZ_CHECK(stored->type == platform::REG_DWORD);
    FUZZ_CHECK(registry::WriteValueData(store, 1, "Reminder", platform::REG_DWORD, value).ok());
    FUZZ_CHECK(store.QueryValue(1, "Reminder")->data == stored->data);
  }
  return 0;
}
