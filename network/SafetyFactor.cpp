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
  const auto stored = store.Get(kSafetyValue);
  if (!stored || !*stored) return kDefaultSafety;
  const auto parsed = ParseSafety(**stored, numtext::Where::File);
  return parsed ? *parsed : kDefaultSafety;
}

platform::Result<void> SaveSafetyFactor(platform::UserStore& store, double safety) {
  if (!SafetyInRange(safety)) return platform::Fail(kSafetyRange);
  return store.Set(kSafetyValue, numtext::Shortest(safety, numtext::Where::File));
}

}  // namespace network
