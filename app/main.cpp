// Starts Ventaro: the user's decimal separator, the program's folders, then the program.
#include <QApplication>
#include <QLocale>

#include "app/Program.h"
#include "app/ProgramPaths.h"
#include "lite/UserManual.h"
#include "shell/platform/NumberText.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Ventaro");
  // The user's decimal comma, else the point: no other separator reads back unambiguously.
  const QString point = QLocale().decimalPoint();
  const char separator = point.size() == 1 ? point.at(0).toLatin1() : '.';
  numtext::SetScreenDecimalSeparator(separator == ',' ? ',' : '.');

  const std::filesystem::path executableDir = QCoreApplication::applicationDirPath().toStdString();
  app::ProgramPorts ports;
  ports.programDir = app::ProgramDirectory(executableDir);
  ports.soundFile = app::ShippedFile(executableDir, "Pip.jpv");
  app::Program program(std::move(ports));
  program.SetManualPlaces(manual::ManualPlaces(executableDir, VENTARO_SOURCE_DIR));
  program.Start();
  return QApplication::exec();
}
