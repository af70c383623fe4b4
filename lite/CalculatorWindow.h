// The calculator window "Ventaro Lite": owns the widgets, gives each its control name, and
// forwards every event to the calculator's logic (CalculatorLogic).
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

#include "lite/CalculatorLogic.h"
#include "lite/CalculatorView.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qtshell {
class QtResultsGrid;
class QtRatioMarkers;
}  // namespace qtshell

class CalculatorWindow : public QMainWindow, public lite::CalculatorView {
  Q_OBJECT

 public:
  // Creating the window plays the program's sound, then sets it up.
  CalculatorWindow(Settings& settings, platform::Dialogs& dialogs, platform::Screen& screen,
                   lite::CalculatorHost& host, lite::CalculatorServices services);
  ~CalculatorWindow() override;

  lite::CalculatorLogic& Logic() { return *logic_; }
  QLineEdit* BoxWidget(lite::Box box) const;
  QRadioButton* Option(int index) const { return options_[static_cast<size_t>(index)]; }

  // lite::CalculatorView
  std::string Text(lite::Box box) const override;
  void SetText(lite::Box box, const std::string& text) override;
  void SelectAll(lite::Box box) override;
  void Focus(lite::Box box) override;
  void SetEnabled(lite::Box box, bool enabled) override;
  bool Enabled(lite::Box box) const override;
  void SetTabStop(lite::Box box, bool inTabOrder) override;
  void SetCaption(lite::Caption which, const std::string& text) override;
  void CheckOption(int index) override;
  platform::ResultsGrid& Grid() override;
  platform::ResultsGrid& OtherShapes() override;
  platform::RatioMarkers& Markers() override;
  void SetCurrentCell(int row, int col) override;
  int CurrentRow() const override;
  int CurrentCol() const override;
  void SetColumnWidthsTwips(double grid, double otherShapes) override;
  bool IsOnScreen() const override;
  double OuterHeightTwips() const override;
  void PlaceWindow(double left, double top, double width, double height) override;
  void SetOuterHeightTwips(double height) override;
  double OuterLeftTwips() const override;
  double OuterTopTwips() const override;
  double OuterWidthTwips() const override;
  void SetTopmost(bool topmost, int left, int top, int width, int height) override;
  void SetOnTopChecked(bool checked) override;
  bool OnTopChecked() const override;
  void SetRecordLogEnabled(bool enabled) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  QRect Place(double left, double top, double width, double height) const;
  void FitClient();
  lite::Box BoxOf(QObject* widget) const;

  platform::Screen& screen_;
  std::unique_ptr<lite::CalculatorLogic> logic_;
  QWidget* client_ = nullptr;

  QLabel* lblInputA_ = nullptr;
  QLabel* lblInputB_ = nullptr;
  QPushButton* cmdMoreInfo_ = nullptr;
  std::array<QRadioButton*, 5> options_{};
  std::array<QLineEdit*, lite::kBoxCount> boxes_{};  // in the order of lite::Box
  std::array<QLabel*, 5> ratios_{};
  std::array<QPushButton*, 5> logButtons_{};
  std::unique_ptr<qtshell::QtResultsGrid> grid_;
  std::unique_ptr<qtshell::QtResultsGrid> otherShapes_;
  std::unique_ptr<qtshell::QtRatioMarkers> markers_;
  QAction* mnuFileLog_ = nullptr;
  QAction* mnuViewOnTop_ = nullptr;
  bool checkingOption_ = false;
};
