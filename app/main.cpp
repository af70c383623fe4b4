// Starts Ventaro: loads the settings (or sets the defaults, with their message), then shows
// the calculator window. Production wires the Qt adapters of every port here.
#include <QApplication>
#include <QLocale>
#include <QPointer>
#include <chrono>
#include <random>

#include "app/ProgramPaths.h"
#include "lite/CalculatorWindow.h"
#include "settings/Config.h"
#include "settings/OptionsDialog.h"
#include "shell/PipSound.h"
#include "shell/Reminder.h"
#include "shell/platform/NumberText.h"
#include "shell/qt/AboutWindow.h"
#include "shell/qt/QtDialogs.h"
#include "shell/qt/QtScreen.h"
#include "shell/qt/QtSound.h"
#include "shell/qt/QtViewer.h"

namespace {

double SecondsSinceMidnight() {
  const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  localtime_r(&now, &parts);
  return parts.tm_hour * 3600.0 + parts.tm_min * 60.0 + parts.tm_sec;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Ventaro");
  // The user's decimal comma, else the point: no other separator reads back unambiguously.
  const QString point = QLocale().decimalPoint();
  const char separator = point.size() == 1 ? point.at(0).toLatin1() : '.';
  numtext::SetScreenDecimalSeparator(separator == ',' ? ',' : '.');

  const std::filesystem::path executableDir = QCoreApplication::applicationDirPath().toStdString();
  const std::filesystem::path programDir = app::ProgramDirectory(executableDir);
  const std::filesystem::path soundFile = app::ShippedFile(executableDir, "Pip.jpv");

  QPointer<CalculatorWindow> calculator;
  qtshell::QtScreen screen;
  qtshell::QtDialogs dialogs([&]() -> QWidget* {
    if (QWidget* active = QApplication::activeWindow()) return active;
    return calculator.data();
  });
  qtshell::QtSound sound;
  platform::FileUserStore store(platform::FileUserStore::DefaultRoot());
  platform::SystemClock clock;
  qtshell::QtViewer viewer;

  Settings settings;
  config::LoadSettings(settings, {programDir, dialogs, store, clock});

  std::mt19937 reminderRandom;
  QPointer<AboutWindow> about;
  auto showAboutModeless = [&] {
    if (!about) about = new AboutWindow(screen, sound, soundFile);
    about->show();
    about->raise();
    about->activateWindow();
    QApplication::processEvents();
    if (calculator) calculator->activateWindow();
  };
  reminder::ReminderEnv reminder{
      store, clock, dialogs,
      [&] {
        reminderRandom.seed(static_cast<unsigned>(SecondsSinceMidnight()));
        return std::uniform_real_distribution<double>(0, 1)(reminderRandom);
      },
      showAboutModeless};

  lite::CalculatorHooks hooks;
  hooks.checkReminder = [&] { reminder::CheckReminder(reminder); };
  hooks.showAbout = [&] {
    AboutWindow box(screen, sound, soundFile, calculator);
    box.exec();
  };
  const config::SettingsEnv settingsEnv{programDir, dialogs, store, clock};
  hooks.showOptions = [&] {
    ShowOptionsDialog(
        settings, settingsEnv, screen, [&] { return calculator && calculator->isVisible(); },
        [&] { calculator->Logic().ApplySettings(); }, calculator);
  };
  hooks.hide = [&] { calculator->hide(); };
  hooks.quit = [] { QApplication::quit(); };
  hooks.clock = &clock;
  hooks.viewer = &viewer;

  calculator = new CalculatorWindow(settings, dialogs, screen, hooks,
                                    [&] { sound::PlayPipSound(sound, soundFile); });
  calculator->setAttribute(Qt::WA_DeleteOnClose);
  calculator->show();
  calculator->activateWindow();
  return QApplication::exec();
}
