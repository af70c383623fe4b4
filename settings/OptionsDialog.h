// The Options dialog: owns the widgets, gives each its control name, and forwards every event
// to the dialog's logic (settings::OptionsPresenter).
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "settings/OptionsPresenter.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ventaro::settings {

class OptionsDialog : public QDialog, private OptionsView {
  Q_OBJECT

 public:
  // Loads the dialog (places it, rereads the configuration file, fills the controls); the
  // caller shows it.
  OptionsDialog(Settings& settings, const SettingsEnv& env, platform::Screen& screen,
                OptionsListener& listener, QWidget* parent = nullptr);
  ~OptionsDialog() override;

  QLineEdit* BoxWidget(Box box) const;

 protected:
  // Enter and Escape do nothing by themselves: only the buttons' own keys and clicks end it.
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // settings::OptionsView
  std::string Text(Box box) const override;
  void SetText(Box box, const std::string& text) override;
  void SelectAll(Box box) override;
  void Focus(Box box) override;
  void SetHeading(const std::string& text) override;
  void CheckOption(int index) override;
  void PlaceDialog(int leftPixels, int topPixels) override;
  void Hide() override;
  void Close() override;

  void BuildControls();
  QRect Place(double left, double top, double width, double height) const;

  platform::Screen& screen_;
  std::unique_ptr<OptionsPresenter> logic_;
  QLabel* lblConfigFile_ = nullptr;
  std::array<QLineEdit*, 8> boxes_{};  // in the order of settings::Box
  std::array<QRadioButton*, settings::kBasisOptions> options_{};
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

// Makes the Options dialog anew, runs it modal over parent, and discards it.
void ShowOptionsDialog(Settings& settings, const SettingsEnv& env, platform::Screen& screen,
                       OptionsListener& listener, QWidget* parent = nullptr);

}  // namespace ventaro::settings
