// The progress of long work on the one user-interface thread, as the solve shows it: nothing
// for its first half second, where the busy pointer says enough, then a modal box with a bar
// and a button that asks the work to stop. While the box shows, every report lets the events
// through, so the windows stay drawn and the button can be pressed; the box goes when the
// work reports its end (a total of 0) or the box is destroyed.
#pragma once

#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

class QObject;
class QProgressDialog;
class QWidget;

namespace ventaro::qt {

struct ProgressTexts {
  QString boxName;     // the box's objectName
  QString title;       // its window title
  QString label;       // the line above the bar
  QString barName;     // the bar's objectName
  QString barFormat;   // the bar's text, with %v, %m and %p as QProgressBar has them
  QString buttonName;  // the stop button's objectName
  QString button;      // its caption, with its access key
  QString buttonTip;
};

class ProgressBox {
 public:
  static constexpr std::chrono::milliseconds kShowAfter{500};

  ProgressBox(QWidget* parent, ProgressTexts texts,
              std::chrono::milliseconds showAfter = kShowAfter);
  ~ProgressBox();
  ProgressBox(const ProgressBox&) = delete;
  ProgressBox& operator=(const ProgressBox&) = delete;

  // done of total steps; a total of 0 ends the work and closes the box.
  void Report(int done, int total);
  // The button (or Escape, or the box's own close) was pressed since the work began.
  bool StopAsked() const { return stopAsked_; }
  // Work has reported and not yet ended.
  bool Running() const { return started_.has_value(); }

 private:
  void Open();
  void Close();

  QPointer<QWidget> parent_;
  ProgressTexts texts_;
  std::chrono::milliseconds showAfter_;
  std::optional<std::chrono::steady_clock::time_point> started_;
  QProgressDialog* box_ = nullptr;
  // Keeps user input from the windows from a stop until the work ends.
  std::unique_ptr<QObject> hold_;
  bool stopAsked_ = false;
};

}  // namespace ventaro::qt
