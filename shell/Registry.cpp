/*
 * Moves values between RegValue and the typed bytes of the store. GetRegistryValue and
 * SetRegistryValue open a key, leave the work to ReadValueData or WriteValueData, close the key
 * and drop any failure those return. Numbers are held as four bytes, lowest first, and both
 * directions spell that order out so that it does not depend on the machine. On a read the stored
 * type decides which alternative comes back.
 */
#include "shell/Registry.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "shell/platform/NumberText.h"

namespace registry {
namespace {

using platform::Fail;
using platform::Result;

// An empty value becomes empty text, so once stored as REG_SZ it reads back as text and no longer
// as the empty alternative.
std::string AsText(const RegValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
  return {};
}

// A value that does not convert to a 32-bit number stores nothing.
bool AsNumber(const RegValue& value, std::int32_t& out) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    out = *number;
    return true;
  }
  const auto* text = std::get_if<std::string>(&value);
  if (!text) return false;
  const auto parsed = numtext::Parse(*text, numtext::Where::File);
  if (!parsed) return false;
  // Halves go to the even number in the default rounding mode: 2.5 gives 2, 3.5 gives 4. The range
  // check has to come before the cast, which is undefined for a number beyond 32 bits.
  const double rounded = std::nearbyint(*parsed);
  if (rounded < std::numeric_limits<std::int32_t>::min() ||
      rounded > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  out = static_cast<std::int32_t>(rounded);
  return true;
}

}  // namespace

RegValue GetRegistryValue(UserStore& store, RootKey root, const std::string& keyPath,
                          const std::string& valueName) {
  const UserStore::Handle key = store.OpenKey(root, keyPath);
  RegValue value;
  // A value that cannot be read reads as empty: callers treat that as not stored yet.
  (void)ReadValueData(store, key, valueName, value);
  store.CloseKey(key);
  return value;
}

Result<void> ReadValueData(UserStore& store, UserStore::Handle key, const std::string& valueName,
                           RegValue& value) {
  const auto stored = store.QueryValue(key, valueName);
  if (!stored) return Fail("no value " + valueName);
  if (stored->type == platform::REG_SZ) {
    value = stored->data;
    return {};
  }
  if (stored->type == platform::REG_DWORD) {
    if (stored->data.size() != 4) return Fail(valueName + " does not hold four bytes");
    std::uint32_t bits = 0;
    // Starts at the last byte, the highest: 2A 01 00 00 builds up to 0x12A, which is 298. Without
    // the unsigned cast, a byte of 0x80 or more could sign-extend over the bits already gathered.
    for (int i = 3; i >= 0; --i) {
      bits = (bits << 8) | static_cast<unsigned char>(stored->data[static_cast<size_t>(i)]);
    }
    std::int32_t number = 0;
    std::memcpy(&number, &bits, sizeof number);
    value = number;
    return {};
  }
  return Fail(valueName + " is neither text nor a number");
}

void CreateRegistryKey(UserStore& store, RootKey root, const std::string& keyPath) {
  // Only the key's existence is wanted, so the handle from CreateKey is closed at once.
  store.CloseKey(store.CreateKey(root, keyPath));
}

void SetRegistryValue(UserStore& store, RootKey root, const std::string& keyPath,
                      const std::string& valueName, const RegValue& value, std::int32_t type) {
  const UserStore::Handle key = store.OpenKey(root, keyPath);
  // Nothing is reported: a reminder stamp that could not be kept only means asking again.
  (void)WriteValueData(store, key, valueName, type, value);
  store.CloseKey(key);
}

Result<void> WriteValueData(UserStore& store, UserStore::Handle key, const std::string& valueName,
                            std::int32_t type, const RegValue& value) {
  if (type == platform::REG_SZ)
    return store.SetValue(key, valueName, {platform::REG_SZ, AsText(value)});
  if (type == platform::REG_DWORD) {
    std::int32_t number = 0;
    // Returns before SetValue, so a value that does not convert leaves the stored one untouched.
    if (!AsNumber(value, number)) return Fail("the value is not a 32-bit number");
    std::uint32_t bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    std::string bytes(4, '\0');
    for (size_t i = 0; i < 4; ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return store.SetValue(key, valueName, {platform::REG_DWORD, bytes});
  }
  return Fail("only text and 32-bit numbers are stored");
}

}  // namespace registry
