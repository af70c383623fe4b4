#include "network/SafetyFactor.h"

#include <string>

#include "platform/ShownText.h"

namespace ventaro::network {

bool SafetyInRange(double safety) {
  return safety >= kMinSafety && safety <= kMaxSafety;
}

platform::Result<double> ParseSafety(std::string_view text, platform::Where where) {
  const platform::ParsedNumber parsed = platform::ParseNumber(text, where);
  if (parsed.refusal != platform::Refusal::None) {
    return platform::Fail("\"" + platform::ShownText(text, platform::TextBytes::Utf8) + "\" " +
                          platform::RefusalText(parsed.refusal) + ".");
  }
  if (!SafetyInRange(parsed.value)) return platform::Fail(kSafetyRange);
  return parsed.value;
}

double LoadSafetyFactor(platform::UserStore& store) {
  const auto stored = store.Get(kSafetyValue);
  if (!stored || !*stored) return kDefaultSafety;
  const auto parsed = ParseSafety(**stored, platform::Where::File);
  return parsed ? *parsed : kDefaultSafety;
}

platform::Result<void> SaveSafetyFactor(platform::UserStore& store, double safety) {
  if (!SafetyInRange(safety)) return platform::Fail(kSafetyRange);
  return store.Set(kSafetyValue, platform::Shortest(safety, platform::Where::File));
}

}  // namespace ventaro::network
