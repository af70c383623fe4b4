/*
 * Shows a random yes/no question when the stamp in the per-user store differs from the current
 * month's, then stores the new stamp and calls showAboutModeless. StampMonth writes the same stamp
 * without asking, so a check later that month stays silent. Both create the key before writing,
 * because SetRegistryValue writes nothing without it.
 */
#include "shell/Reminder.h"

#include <array>
#include <cmath>
#include <string>
#include <variant>

#include "shell/Registry.h"

namespace reminder {
namespace {

constexpr std::array<const char*, 6> kMessages = {
    "Enjoying Ventaro?",
    "Lying awake at night, just wondering how much better Ventaro could be?",
    "Been thinking about how good your company's name would look on Ventaro?",
    "Think Ventaro could be improved?",
    "Been searching for the ultimate duct sizing software?",
    "Been searching for the ultimate pipe sizing software?",
};

// An empty value gives empty text, which equals no month's stamp, so the question is asked.
std::string StoredStamp(const registry::RegValue& value) {
  std::string text;
  if (const auto* stored = std::get_if<std::string>(&value)) text = *stored;
  if (const auto* number = std::get_if<std::int32_t>(&value)) text = std::to_string(*number);
  return text.substr(0, 6);
}

// 1 to 6; a source that strays outside [0, 1) still picks a real message.
int MessageIndex(double r) {
  const double index = std::floor(r * 6 + 1);
  // Written as a negation so that a NaN, which fails the comparison, also returns 1 instead of
  // reaching the cast. For r = 0.5 the index is floor(4.0) = 4.
  if (!(index >= 1)) return 1;
  if (index > 6) return 6;
  return static_cast<int>(index);
}

}  // namespace

// Month then year, zero-padded: March 2024 gives "032024", the six characters StoredStamp keeps.
std::string MonthStamp(const platform::Clock& clock) {
  const auto now = clock.Now();
  std::string stamp = (now.month < 10 ? "0" : "") + std::to_string(now.month);
  std::string year = std::to_string(now.year);
  while (year.size() < 4) year.insert(year.begin(), '0');
  return stamp + year;
}

void StampMonth(platform::UserStore& store, const platform::Clock& clock) noexcept {
  try {
    registry::CreateRegistryKey(store, platform::RootKey::CurrentUser, kReminderKey);
    registry::SetRegistryValue(store, platform::RootKey::CurrentUser, kReminderKey, kReminderValue,
                               MonthStamp(clock), platform::REG_SZ);
  } catch (...) {
    // Without a stamp the reminder only asks again.
  }
}

void CheckReminder(ReminderEnv& env) noexcept {
  try {
    const auto stored = registry::GetRegistryValue(env.store, platform::RootKey::CurrentUser,
                                                   kReminderKey, kReminderValue);
    // Taken once, before the box blocks, so the month compared is the month stored even if the
    // answer comes after midnight.
    const std::string thisMonth = MonthStamp(env.clock);
    if (StoredStamp(stored) == thisMonth) return;

    const double r = env.uniform01 ? env.uniform01() : 0.0;
    const char* message = kMessages[static_cast<size_t>(MessageIndex(r) - 1)];
    const auto answer = env.dialogs.MessageBox(message, "Ventaro's harmless self advertising",
                                               platform::Buttons::YesNo, platform::Icon::Question);
    if (answer == platform::Answer::No) {
      env.dialogs.MessageBox("Liar!", "Ventaro", platform::Buttons::Ok, platform::Icon::None);
    }

    registry::CreateRegistryKey(env.store, platform::RootKey::CurrentUser, kReminderKey);
    registry::SetRegistryValue(env.store, platform::RootKey::CurrentUser, kReminderKey,
                               kReminderValue, thisMonth, platform::REG_SZ);

    // Comes last, so that an exception here cannot skip the stamp.
    if (env.showAboutModeless) env.showAboutModeless();
  } catch (...) {
    // The reminder is a courtesy: whatever fails, the calculator carries on.
  }
}

}  // namespace reminder
