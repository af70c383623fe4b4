// The program as a user starts it, with the Project Solver opened from the calculator's File
// menu: settings and this month's reminder stamp in a temporary folder, dialogs answered from
// a script, and clicks on the grid by grid point.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/Program.h"
#include "app/Reminder.h"
#include "lite/CalculatorWindow.h"
#include "platform/UserStore.h"
#include "qt/CanvasWidget.h"
#include "settings/Config.h"
#include "solver/ProjectSolverWindow.h"
#include "support/FakePlatform.h"
#include "support/FindControl.h"
#include "support/ScriptedDialogs.h"

using namespace ventaro;

// Dialogs and WorkArea may be fakes of the test's own, derived from ScriptedDialogs and
// FakeScreen.
template <class Dialogs = ScriptedDialogs, class WorkArea = FakeScreen>
class SolverWindowFixture {
 protected:
  std::unique_ptr<QTemporaryDir> temp;
  std::filesystem::path dir;
  Dialogs dialogs;
  FakeScreen screen;
  WorkArea workArea{1280, 800};
  FakeSound sound;
  FixedClock clock;
  std::unique_ptr<platform::FileUserStore> store;
  std::unique_ptr<app::Program> program;

  // Starts the program afresh and opens the Project Solver; adjust may change the ports first.
  // False when the window did not open.
  bool OpenSolver(const std::function<void(app::ProgramPorts&)>& adjust = {}) {
    temp = std::make_unique<QTemporaryDir>();
    dir = temp->path().toStdString();
    if (!settings::SaveSettings(settings::DefaultSettings(dir), dir).ok()) return false;
    store = std::make_unique<platform::FileUserStore>(dir / "registry");
    clock.now = {2026, 12, 18, 9, 0, 0};
    // This month's stamp: no reminder comes between the test and the window.
    (void)app::StampMonth(*store, clock);
    dialogs = Dialogs{};
    sound = FakeSound{};
    app::ProgramPorts ports{dir,    "Pip.jpv", &dialogs, &screen,   &sound, store.get(),
                            &clock, nullptr,   {},       &workArea, 0};
    if (adjust) adjust(ports);
    program = std::make_unique<app::Program>(std::move(ports));
    program->Start();
    program->Calculator()->findChild<QAction*>("mnuFileMajor")->trigger();
    sound.played.clear();
    return Solver() != nullptr;
  }
  void CloseProgram() {
    program.reset();
    store.reset();
    temp.reset();
  }

  solver::ProjectSolverWindow* Solver() { return program->Solver(); }
  project::Project& Model() { return program->CurrentProject(); }
  template <typename T>
  T* Find(const char* name) {
    return FindControl<T>(Solver(), name);
  }
  void Press(const char* name) { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }
  // A click on the grid picture at a point given in twips.
  void ClickGrid(double x, double y, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(&Solver()->Picture(), button, {},
                      QPoint(static_cast<int>(x / 15), static_cast<int>(y / 15)));
  }
  double W() { return Solver()->Picture().WidthTwips(); }
  double H() { return Solver()->Picture().HeightTwips(); }
  // A grid point (column, row), well inside its snapping range.
  void ClickPoint(int column, int row, Qt::MouseButton button = Qt::LeftButton) {
    ClickGrid(column * W() / 40 + 30, row * H() / 30 + 30, button);
  }
  std::string PathOf(const char* name) const { return (dir / name).string(); }
};
