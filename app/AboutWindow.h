// The About box: a fixed black window whose picture plays the intro the first time it is
// activated after being made. Shown modal from the Help menu and modeless by the reminder;
// a modeless box deletes itself when closed, so the next one plays the intro again.
#pragma once

#include <QDialog>
#include <filesystem>

#include "app/AboutBox.h"
#include "platform/Screen.h"
#include "platform/Sound.h"

class QLabel;

namespace ventaro::qt {
class CanvasWidget;
}  // namespace ventaro::qt

namespace ventaro::app {

class AboutWindow : public QDialog, private AboutView {
  Q_OBJECT

 public:
  AboutWindow(const platform::Screen& screen, platform::Sound& sound,
              std::filesystem::path soundFile, QWidget* parent = nullptr);

  // Modal boxes live with their caller (often on its stack), so closing one must not delete it.
  int exec() override;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsPictureVisible() const override;
  platform::Canvas& IntroCanvas() override;
  void SetTexts(const ShownTexts& texts) override;
  void ShowControl(Control control) override;
  void PlaySound() override;

  void Activated();

  platform::Sound& sound_;
  const std::filesystem::path soundFile_;
  qt::CanvasWidget* canvas_ = nullptr;
  QLabel* picPip_ = nullptr;
  QLabel* lblVentaro_ = nullptr;
  QLabel* lblCR_ = nullptr;
  QLabel* lblStuff_ = nullptr;
};

}  // namespace ventaro::app
