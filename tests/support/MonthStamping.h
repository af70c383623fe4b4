// Stamps the reminder month once the defaults are written, as start-up does.
#pragma once

#include "settings/SettingsPresenter.h"
#include "shell/Reminder.h"
#include "shell/platform/Clock.h"
#include "shell/platform/UserStore.h"

class MonthStamping final : public ventaro::settings::DefaultsListener {
 public:
  MonthStamping(ventaro::platform::UserStore& store, const ventaro::platform::Clock& clock)
      : store_(store), clock_(clock) {}
  void DefaultsWritten() override { (void)ventaro::shell::StampMonth(store_, clock_); }

 private:
  ventaro::platform::UserStore& store_;
  const ventaro::platform::Clock& clock_;
};
