// Starts Ventaro: the user's decimal separator, the program's folders, then the program.
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLocale>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/ProgramPaths.h"
#include "app/StartupCheck.h"
#include "lite/UserManual.h"
#include "platform/NumberText.h"
#include "project/RecentProjects.h"

int main(int argc, char** argv) {
  // Past the file size limit (ulimit -f) a write then fails with EFBIG and is reported, where
  // the signal would end the program and the user's work without a word. The sound system's
  // first play sizes a 64 MiB shared-memory pool: told that it cannot be had, the sound system
  // does without it, so a low limit does not end the window before it shows.
  std::signal(SIGXFSZ, SIG_IGN);
  // Help and the version need no display, so they are answered before Qt looks for one.
  const auto answer = [](const ventaro::app::CommandLine& line) -> std::optional<int> {
    switch (line.action) {
      case ventaro::app::CommandLine::Action::Help:
        std::cout << ventaro::app::kUsage;
        return 0;
      case ventaro::app::CommandLine::Action::Version:
        std::cout << "ventaro " << VENTARO_VERSION << "\n";
        return 0;
      case ventaro::app::CommandLine::Action::Wrong:
        std::cerr << "ventaro: " << line.error << "\nTry 'ventaro --help' for more.\n";
        return 2;
      case ventaro::app::CommandLine::Action::Start:
        break;
    }
    return std::nullopt;
  };
  {
    const auto early =
        ventaro::app::ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (early.action == ventaro::app::CommandLine::Action::Help ||
        early.action == ventaro::app::CommandLine::Action::Version) {
      return *answer(early);
    }
  }
  QApplication application(argc, argv);
  // What is left once Qt has taken its own options.
  std::vector<std::string> arguments;
  for (const QString& argument : QCoreApplication::arguments().mid(1))
    arguments.push_back(QFile::encodeName(argument).toStdString());
  const auto commandLine = ventaro::app::ReadCommandLine(arguments);
  if (const auto status = answer(commandLine)) return *status;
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
  if (commandLine.file)
    program.OpenProjectFile(ventaro::project::RecentProjectPath(*commandLine.file));
  return QApplication::exec();
}
