#include "app/Reminder.h"

#include <array>
#include <cmath>
#include <string>

namespace ventaro::app {
namespace {

constexpr std::array<const char*, 6> kMessages = {
    "Enjoying Ventaro?",
    "Lying awake at night, just wondering how much better Ventaro could be?",
    "Been thinking about how good your company's name would look on Ventaro?",
    "Think Ventaro could be improved?",
    "Been searching for the ultimate duct sizing software?",
    "Been searching for the ultimate pipe sizing software?",
};

// 1 to 6; a source that strays outside [0, 1) still picks a real message.
int MessageIndex(double r) {
  const double index = std::floor(r * 6 + 1);
  if (!(index >= 1)) return 1;
  if (index > 6) return 6;
  return static_cast<int>(index);
}

}  // namespace

std::string MonthStamp(const platform::Clock& clock) {
  const auto now = clock.Now();
  std::string stamp = (now.month < 10 ? "0" : "") + std::to_string(now.month);
  std::string year = std::to_string(now.year);
  while (year.size() < 4) year.insert(year.begin(), '0');
  return stamp + year;
}

platform::Result<void> StampMonth(platform::UserStore& store, const platform::Clock& clock) {
  return store.Set(kReminderValue, MonthStamp(clock));
}

platform::Result<void> CheckReminder(ReminderEnv& env) {
  // A stamp that cannot be read counts as none: the reminder asks, and stamps afresh.
  const auto stored = env.store.Get(kReminderValue);
  const std::string thisMonth = MonthStamp(env.clock);
  if (stored && *stored && (*stored)->substr(0, 6) == thisMonth) return {};

  const double r = env.random.Uniform01();
  const char* message = kMessages[static_cast<size_t>(MessageIndex(r) - 1)];
  const auto answer = env.dialogs.MessageBox(message, "Ventaro's harmless self advertising",
                                             platform::Buttons::YesNo, platform::Icon::Question);
  if (answer == platform::Answer::No)
    env.reporter.Report(platform::Severity::Remark, "Liar!", "Ventaro");

  auto stamped = StampMonth(env.store, env.clock);
  env.host.ShowAboutModeless();
  return stamped;
}

}  // namespace ventaro::app
