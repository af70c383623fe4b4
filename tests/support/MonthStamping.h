// Stamps the reminder month once the defaults are written, as start-up does.
#pragma once

#include "app/Reminder.h"
#include "platform/Clock.h"
#include "platform/UserStore.h"
#include "settings/SettingsPresenter.h"

class MonthStamping final : public ventaro::settings::DefaultsListener {
 public:
  MonthStamping(ventaro::platform::UserStore& store, const ventaro::platform::Clock& clock)
      : store_(store), clock_(clock) {}
  void DefaultsWritten() override { (void)ventaro::app::StampMonth(store_, clock_); }

 private:
  ventaro::platform::UserStore& store_;
  const ventaro::platform::Clock& clock_;
};
