// The calculator window "Ventaro Lite": owns the widgets, gives each its control name, and
// forwards every event to the calculator's logic (CalculatorPresenter).
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

#include "lite/CalculatorPresenter.h"
#include "lite/CalculatorView.h"
#include "qt/RecentMenu.h"

class QAction;
class QMenu;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ventaro::qt {
class QtResultsGrid;
class QtRatioMarkers;
}  // namespace ventaro::qt

namespace ventaro::lite {

class CalculatorWindow : public QMainWindow, public CalculatorView, private qt::RecentFileChoice {
  Q_OBJECT

 public:
  // Creating the window plays the program's sound, then sets it up.
  CalculatorWindow(settings::Settings& settings, platform::Dialogs& dialogs,
                   platform::Screen& screen, CalculatorHost& host, CalculatorServices services);
  // Must be defined where QtResultsGrid and QtRatioMarkers are complete types: this header only
  // declares them, and the unique_ptr members need the full types to delete what they hold.
  ~CalculatorWindow() override;

  CalculatorPresenter& Logic() { return *logic_; }
  QLineEdit* BoxWidget(Box box) const;
  // File > Recent Projects, built again from the program's list.
  void RefreshRecentProjects();

  // lite::CalculatorView
  std::string Text(Box box) const override;
  void SetText(Box box, const std::string& text) override;
  void SelectAll(Box box) override;
  void Focus(Box box) override;
  void SetEnabled(Box box, bool enabled) override;
  bool Enabled(Box box) const override;
  void SetTabStop(Box box, bool inTabOrder) override;
  void SetCaption(Caption which, const std::string& text) override;
  void CheckOption(int index) override;
  platform::ResultsGrid& Grid() override;
  platform::ResultsGrid& OtherShapes() override;
  platform::RatioMarkers& Markers() override;
  void SetCurrentCell(int row, int col) override;
  int CurrentRow() const override;
  int CurrentCol() const override;
  // A twip is 1/1440 inch, not a pixel: at 96 dots per inch, 15 twips make one pixel.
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
  // A project file dropped on the calculator opens the Project Solver on it.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // qt::RecentFileChoice: a file chosen from the recent projects.
  void RecentFileChosen(const std::string& path) override;
  void BuildControls();
  void BuildMenus();
  QRect Place(double left, double top, double width, double height) const;
  void FitClient();
  Box BoxOf(QObject* widget) const;

  // A reference, not owned: the Screen it refers to must outlive the window.
  platform::Screen& screen_;
  // Members are destroyed in reverse order, so the grids and markers declared below are gone
  // before the presenter is. Its destructor must not reach for them through the view.
  std::unique_ptr<CalculatorPresenter> logic_;
  QWidget* client_ = nullptr;

  QLabel* lblInputA_ = nullptr;
  QLabel* lblInputB_ = nullptr;
  QPushButton* cmdMoreInfo_ = nullptr;
  std::array<QRadioButton*, 5> options_{};
  std::array<QLineEdit*, lite::kBoxCount> boxes_{};  // in the order of lite::Box
  std::array<QLabel*, 5> ratios_{};
  std::array<QPushButton*, 5> logButtons_{};
  std::unique_ptr<qt::QtResultsGrid> grid_;
  std::unique_ptr<qt::QtResultsGrid> otherShapes_;
  std::unique_ptr<qt::QtRatioMarkers> markers_;
  QAction* mnuFileLog_ = nullptr;
  QMenu* mnuFileRecent_ = nullptr;
  QAction* mnuViewOnTop_ = nullptr;
  bool checkingOption_ = false;
};

}  // namespace ventaro::lite
