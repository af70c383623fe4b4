#include "network/SafetyFactor.h"

#include <string>

#include "shell/platform/ShownText.h"

namespace network {

bool SafetyInRange(double safety) {
  return safety >= kMinSafety && safety <= kMaxSafety;
}

platform::Result<double> ParseSafety(std::string_view text, numtext::Where where) {
  const numtext::ParsedNumber parsed = numtext::ParseNumber(text, where);
  if (parsed.refusal != numtext::Refusal::None) {
    return platform::Fail("\"" + platform::ShownText(text, platform::TextBytes::Utf8) + "\" " +
                          numtext::RefusalText(parsed.refusal) + ".");
  }
  if (!SafetyInRange(parsed.value)) return platform::Fail(kSafetyRange);
  return parsed.value;
}

double LoadSafetyFactor(platform::UserStore& store) {
  const auto key = store.OpenKey(platform::RootKey::CurrentUser, kSafetyKey);
  if (key == 0) return kDefaultSafety;
  const auto value = store.QueryValue(key, kSafetyValue);
  store.CloseKey(key);
  if (!value || value->type != platform::REG_SZ) return kDefaultSafety;
  const auto parsed = ParseSafety(value->data, numtext::Where::File);
  return parsed ? *parsed : kDefaultSafety;
}

platform::Result<void> SaveSafetyFactor(platform::UserStore& store, double safety) {
  if (!SafetyInRange(safety)) return platform::Fail(kSafetyRange);
  const auto key = store.CreateKey(platform::RootKey::CurrentUser, kSafetyKey);
  if (key == 0) return platform::Fail("The safety factor cannot be stored.");
  auto stored = store.SetValue(
      key, kSafetyValue,
      platform::StoredValue{platform::REG_SZ, numtext::Shortest(safety, numtext::Where::File)});
  store.CloseKey(key);
  return stored;
}

}  // namespace network
