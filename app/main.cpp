// Starts Ventaro: the user's decimal separator, the program's folders, then the program.
#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <csignal>

#include "app/Program.h"
#include "app/ProgramPaths.h"
#include "app/StartupCheck.h"
#include "lite/UserManual.h"
#include "shell/platform/NumberText.h"

int main(int argc, char** argv) {
  // Past the file size limit (ulimit -f) a write then fails with EFBIG and is reported, where
  // the signal would end the program and the user's work without a word. The sound system's
  // first play sizes a 64 MiB shared-memory pool: told that it cannot be had, the sound system
  // does without it, so a low limit does not end the window before it shows.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication application(argc, argv);
  QApplication::setApplicationName("Ventaro");
  QApplication::setApplicationVersion(VENTARO_VERSION);
  // The desktop entry's name, so that the desktop matches the windows with the menu entry and
  // shows its icon; the icon itself comes from the installed theme.
  QGuiApplication::setDesktopFileName(VENTARO_APP_ID);
  QApplication::setWindowIcon(QIcon::fromTheme(VENTARO_APP_ID));
  // The user's decimal comma, else the point: no other separator reads back unambiguously.
  const QString point = QLocale().decimalPoint();
  const char separator = point.size() == 1 ? point.at(0).toLatin1() : '.';
  ventaro::platform::SetScreenDecimalSeparator(separator == ',' ? ',' : '.');

  const std::filesystem::path executableDir = QCoreApplication::applicationDirPath().toStdString();
  ventaro::app::ProgramPorts ports;
  const auto found = ventaro::app::ProgramDirectory(executableDir);
  ports.programDir = found ? *found : std::filesystem::path(found.error().file);
  if (!found) ports.programDirFailure = found.error();
  ports.soundFile = ventaro::app::ShippedFile(executableDir, "Pip.jpv");
  const auto programDir = ports.programDir;
  const auto soundFile = ports.soundFile;
  ventaro::app::Program program(std::move(ports));
  program.SetManualPlaces(
      ventaro::lite::ManualPlaces(executableDir, {VENTARO_BUILD_APP_DIR, VENTARO_SOURCE_DIR}));
  if (ventaro::app::QuitAfterStartRequested())
    ventaro::app::QuitAfterStart(program, programDir, soundFile);
  if (!program.Start()) return 1;
  return QApplication::exec();
}
