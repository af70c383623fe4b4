// Reads and writes named text and 32-bit values of the per-user store. No routine reports an
// error: a missing key or value reads as empty, and a failed write leaves the store as it was.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "shell/platform/UserStore.h"

namespace registry {

using platform::RootKey;
using platform::UserStore;

// Empty, text, or a 32-bit signed number.
using RegValue = std::variant<std::monostate, std::string, std::int32_t>;

RegValue GetRegistryValue(UserStore& store, RootKey root, const std::string& keyPath,
                          const std::string& valueName);
// Reads the value into value; a failure leaves it as it was and says why.
platform::Result<void> ReadValueData(UserStore& store, UserStore::Handle key,
                                     const std::string& valueName, RegValue& value);
void CreateRegistryKey(UserStore& store, RootKey root, const std::string& keyPath);
// Writes nothing when the key does not exist: callers create it first.
void SetRegistryValue(UserStore& store, RootKey root, const std::string& keyPath,
                      const std::string& valueName, const RegValue& value, std::int32_t type);
platform::Result<void> WriteValueData(UserStore& store, UserStore::Handle key,
                                      const std::string& valueName, std::int32_t type,
                                      const RegValue& value);

}  // namespace registry
