/*
 * Turns the outcome of loading the settings into what the user reads, calling the listener between
 * the load and the message.
 */
#include "settings/SettingsPresenter.h"

namespace ventaro::settings {

LoadOutcome LoadSettingsAndTell(Settings& settings, const SettingsEnv& env) {
  LoadOutcome loaded = LoadSettings(settings, env.programDir);
  if (!loaded.defaultsSet) return loaded;
  // Called before the message because the box blocks until the user answers, and called whether or
  // not the save succeeded.
  env.defaults.DefaultsWritten();
  ShowDefaultsSet(env.dialogs, loaded.saved);
  return loaded;
}

void ShowDefaultsSet(platform::Dialogs& dialogs, const platform::Result<void>& saved) {
  if (saved) {
    dialogs.MessageBox("Configuration File Missing.  Default Values Set and Saved as User.cfg.",
                       "Defaults Set", platform::Buttons::Ok, platform::Icon::Information);
  } else {
    // Only this branch may read saved.error(), since a failure exists only here; its text goes on
    // a line of its own.
    dialogs.MessageBox(
        "Configuration File Missing.  Default Values Set, but User.cfg could "
        "not be saved:\n" +
            platform::FailureText(saved.error()),
        "Defaults Set", platform::Buttons::Ok, platform::Icon::Exclamation);
  }
}

void ShowCannotStart(platform::Dialogs& dialogs, const platform::Failure& failure) {
  dialogs.MessageBox("Ventaro cannot start: there is no folder for its settings (" +
                         platform::FailureText(failure) + ").",
                     "Ventaro", platform::Buttons::Ok, platform::Icon::Critical);
}

}  // namespace ventaro::settings
