// Finds a window's control by its control name; a missing control ends the test run at once.
#pragma once

#include <QObject>
#include <QtGlobal>

template <typename T>
T* FindControl(const QObject* window, const char* name) {
  auto* control = window->findChild<T*>(name);
  if (!control) qFatal("no control %s", name);
  return control;
}
