#include "qt/ProgressBox.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <utility>

namespace ventaro::qt {
namespace {

// Input for the windows while stopped work winds down. The box's modality kept it away while
// the box showed; the box goes with the click on its button, and clicks already queued behind
// that one (a double click on Stop) would otherwise reach a window whose data the work still
// reads.
class InputHold : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Wheel:
      case QEvent::Shortcut:
        return true;
      default:
        return QObject::eventFilter(watched, event);
    }
  }
};

}  // namespace

ProgressBox::ProgressBox(QWidget* parent, ProgressTexts texts, std::chrono::milliseconds showAfter)
    : parent_(parent), texts_(std::move(texts)), showAfter_(showAfter) {}

ProgressBox::~ProgressBox() {
  hold_.reset();
  Close();
}

void ProgressBox::Report(int done, int total) {
  if (total <= 0) {
    Close();
    hold_.reset();
    started_.reset();
    stopAsked_ = false;  // the next work starts afresh
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (!started_) started_ = now;
  // Once the user has asked to stop, the box is gone, and the work has only to end.
  if (stopAsked_) return;
  if (!box_) {
    if (now - *started_ < showAfter_) return;
    Open();
  }
  box_->setMaximum(total);
  box_->setValue(done);
  // The box is application-modal: only its button takes input while the work runs.
  QCoreApplication::processEvents();
}

void ProgressBox::Open() {
  box_ = new QProgressDialog(parent_.data());
  box_->setObjectName(texts_.boxName);
  box_->setWindowTitle(texts_.title);
  box_->setWindowModality(Qt::ApplicationModal);
  box_->setAutoClose(false);
  box_->setAutoReset(false);
  box_->setLabelText(texts_.label);
  auto* bar = new QProgressBar(box_);
  bar->setObjectName(texts_.barName);
  bar->setTextVisible(true);
  bar->setFormat(texts_.barFormat);
  box_->setBar(bar);
  auto* button = new QPushButton(texts_.button, box_);
  button->setObjectName(texts_.buttonName);
  button->setToolTip(texts_.buttonTip);
  box_->setCancelButton(button);
  // The button, Escape and the box's own close all come here.
  QObject::connect(box_, &QProgressDialog::canceled, [this] {
    stopAsked_ = true;
    if (!hold_) {
      hold_ = std::make_unique<InputHold>();
      QCoreApplication::instance()->installEventFilter(hold_.get());
    }
    Close();
  });
  box_->setMinimumDuration(0);
  box_->show();
}

void ProgressBox::Close() {
  if (!box_) return;
  QProgressDialog* box = std::exchange(box_, nullptr);
  box->hide();
  box->deleteLater();
}

}  // namespace ventaro::qt
