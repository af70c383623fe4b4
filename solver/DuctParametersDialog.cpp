#include "solver/DuctParametersDialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include "qt/DialogKeys.h"
#include "qt/Fonts.h"
#include "qt/QtColour.h"
#include "qt/Twips.h"
#include "qt/TypedCharacter.h"

namespace ventaro::solver {

namespace {

// Wide enough for a window manager to write "Duct Parameters" in full beside its icon and
// buttons; the value boxes take the width beyond the design's 2880 twips, so that a long
// number shows whole.
constexpr double kClientWidth = 3600;  // twips
constexpr double kClientHeight = 3165;
constexpr double kRowPitch = 285;
constexpr double kFirstRowTop = 855;
constexpr double kCaptionLeft = 40;
constexpr double kCaptionWidth = 2000;
constexpr double kBoxWidth = kClientWidth - 2 * kCaptionLeft - kCaptionWidth;
constexpr platform::Colour kBoxText = 16711680;  // blue

}  // namespace

DuctParametersDialog::DuctParametersDialog(project::Project& project,
                                           const platform::Screen& screen, QWidget* parent)
    : QDialog(parent), screen_(screen) {
  setObjectName("frmMajorParam");
  setWindowTitle(solver::kParametersTitle);
  // A tool window stays above its owner, the Project Solver window, and goes with it. It asks
  // for a title and a close button only: no minimise or maximise for a fixed-size palette.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setModal(false);
  setFont(qt::SansFont(8.25));
  setFixedSize(Place(0, 0, kClientWidth, kClientHeight).size());
  BuildControls();
  logic_ = std::make_unique<DuctParametersPresenter>(project, *this, screen);
}

DuctParametersDialog::~DuctParametersDialog() = default;

QRect DuctParametersDialog::Place(double left, double top, double width, double height) const {
  return qt::TwipRect(screen_, left, top, width, height);
}

void DuctParametersDialog::BuildControls() {
  auto label = [&](const QString& name, const QString& caption, QRect place) {
    auto* l = new QLabel(caption, this);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(place);
    return l;
  };

  label("lblDuct", "Duct:", Place(kCaptionLeft, 60, 560, 255));
  lblDuctNo_ = label("lblDuctNo", "1", Place(600, 0, 900, 375));
  lblDuctNo_->setFont(qt::SansFont(13.5, true));
  DuctParametersDialog::SetDuctLabel("1", platform::kDarkGreen);

  chkFollowOn_ = new QCheckBox("&Follow On", this);
  chkFollowOn_->setObjectName("chkFollowOn");
  chkFollowOn_->setGeometry(Place(1560, 60, 1280, 255));
  chkFollowOn_->setChecked(true);

  scrDuctNo_ = new QScrollBar(Qt::Horizontal, this);
  scrDuctNo_->setObjectName("scrDuctNo");
  scrDuctNo_->setGeometry(Place(kCaptionLeft, 405, kCaptionWidth + kBoxWidth, 240));
  scrDuctNo_->setRange(1, 1);
  scrDuctNo_->setValue(1);
  scrDuctNo_->setPageStep(1);  // a click beside the slider moves one duct, like the arrows
  // Clicking the scroll bar takes the focus, so the box being left commits its value to the
  // duct it belongs to before the scroll bar shows another duct.
  scrDuctNo_->setFocusPolicy(Qt::StrongFocus);
  connect(scrDuctNo_, &QScrollBar::valueChanged, this, [this] { logic_->ScrollChanged(); });

  label("lblParameter", "Parameter", Place(kCaptionLeft, 630, kCaptionWidth, 225));
  label("lblValue", "Value", Place(kCaptionLeft + kCaptionWidth, 630, kBoxWidth, 225));

  QPalette boxPalette = palette();
  boxPalette.setColor(QPalette::Text, qt::ToQColor(kBoxText));
  boxPalette.setColor(QPalette::Base, qt::ToQColor(platform::kWhite));
  for (int i = 1; i <= 8; ++i) {
    const double top = kFirstRowTop + kRowPitch * (i - 1);
    label(QString("lblParam(%1)").arg(i), solver::kParameterCaptions[i],
          Place(kCaptionLeft, top, kCaptionWidth, kRowPitch));
    auto* box = new QLineEdit("0", this);
    box->setObjectName(QString("txtParam(%1)").arg(i));
    box->setGeometry(Place(kCaptionLeft + kCaptionWidth, top, kBoxWidth, kRowPitch));
    box->setPalette(boxPalette);
    box->installEventFilter(this);
    boxes_[static_cast<size_t>(i)] = box;
  }
  // Width and the equivalent diameter are results until the first duct says otherwise.
  for (int i : {2, 7}) {
    DuctParametersDialog::SetReadOnly(i, true);
    DuctParametersDialog::SetGrey(i, true);
  }

  for (int i = 1; i < 8; ++i) setTabOrder(BoxWidget(i), BoxWidget(i + 1));
  setTabOrder(BoxWidget(8), chkFollowOn_);
  setTabOrder(chkFollowOn_, scrDuctNo_);
}

int DuctParametersDialog::BoxOf(const QObject* widget) const {
  for (int i = 1; i <= 8; ++i) {
    if (widget == BoxWidget(i)) return i;
  }
  return 0;
}

std::string DuctParametersDialog::Text(int box) const {
  return BoxWidget(box)->text().toStdString();
}

void DuctParametersDialog::SetText(int box, const std::string& text) {
  BoxWidget(box)->setText(QString::fromStdString(text));
}

void DuctParametersDialog::SetReadOnly(int box, bool readOnly) {
  BoxWidget(box)->setReadOnly(readOnly);
}

void DuctParametersDialog::SetGrey(int box, bool grey) {
  QLineEdit* widget = BoxWidget(box);
  QPalette boxPalette = widget->palette();
  boxPalette.setColor(QPalette::Base,
                      grey ? palette().color(QPalette::Window) : qt::ToQColor(platform::kWhite));
  widget->setPalette(boxPalette);
}

int DuctParametersDialog::ScrollValue() const {
  return scrDuctNo_->value();
}

// The logic runs its own change handling after setting the scroll bar, so the scroll bar's
// signal must not run it a second time.
void DuctParametersDialog::SetScrollValue(int value) {
  const QSignalBlocker quiet(scrDuctNo_);
  scrDuctNo_->setValue(value);
}

void DuctParametersDialog::SetScrollMax(int max) {
  const QSignalBlocker quiet(scrDuctNo_);
  scrDuctNo_->setMaximum(max);
}

int DuctParametersDialog::ScrollMax() const {
  return scrDuctNo_->maximum();
}

void DuctParametersDialog::SetDuctLabel(const std::string& caption,
                                        std::optional<platform::Colour> colour) {
  lblDuctNo_->setText(QString::fromStdString(caption));
  if (colour) {
    const QColor background = palette().color(QPalette::Window);
    const platform::Colour readable = solver::ReadableLabelColour(
        *colour, platform::Rgb(static_cast<std::uint32_t>(background.red()),
                               static_cast<std::uint32_t>(background.green()),
                               static_cast<std::uint32_t>(background.blue())));
    QPalette labelPalette = lblDuctNo_->palette();
    labelPalette.setColor(QPalette::WindowText, qt::ToQColor(readable));
    lblDuctNo_->setPalette(labelPalette);
  }
}

bool DuctParametersDialog::IsVisible() const {
  return isVisible();
}

void DuctParametersDialog::Repaint() {
  // The solution shows each duct as it passes, with no event loop in between.
  if (isVisible()) repaint();
}

bool DuctParametersDialog::FollowOn() const {
  return chkFollowOn_->isChecked();
}

void DuctParametersDialog::Focus(int box) {
  BoxWidget(box)->setFocus(Qt::OtherFocusReason);
}

void DuctParametersDialog::SelectAll(int box) {
  BoxWidget(box)->selectAll();
}

void DuctParametersDialog::Show() {
  // A window manager may still offer to minimise it; asked for again, it comes back.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
}

void DuctParametersDialog::Hide() {
  hide();
}

void DuctParametersDialog::PlaceDialog(int leftPixels, int topPixels) {
  move(leftPixels, topPixels);
}

double DuctParametersDialog::WidthTwips() const {
  return qt::ToTwipsX(screen_, frameGeometry().width());
}

double DuctParametersDialog::HeightTwips() const {
  return qt::ToTwipsY(screen_, frameGeometry().height());
}

bool DuctParametersDialog::event(QEvent* event) {
  // The window itself taking the focus refreshes the boxes; when it gives the focus back to a
  // box, that box's own focus handling runs instead. Qt restores the focus after this event, so
  // the window's remembered focus child tells which case this is.
  if (event->type() == QEvent::WindowActivate && BoxOf(focusWidget()) == 0) logic_->GotFocus();
  return QDialog::event(event);
}

bool DuctParametersDialog::eventFilter(QObject* watched, QEvent* event) {
  const int box = BoxOf(watched);
  if (box == 0) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        logic_->BoxKeyDown(box, key->key() == Qt::Key_Up ? solver::kKeyUp : solver::kKeyDown);
        return true;
      }
      const auto typed = qt::TypedCharacter(*key);
      if (typed && logic_->BoxKeyPress(box, *typed)) return true;
      break;
    }
    case QEvent::FocusIn: {
      // A context menu closing gives the focus back without the user having moved.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::PopupFocusReason) break;
      if (reason == Qt::MouseFocusReason) {
        // The click places the caret after the focus has arrived; selecting once it is done
        // lets the selection survive.
        QTimer::singleShot(0, this, [this, box] {
          if (BoxWidget(box)->hasFocus()) logic_->BoxGotFocus(box);
        });
      } else {
        logic_->BoxGotFocus(box);
      }
      break;
    }
    case QEvent::FocusOut:
      if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        logic_->BoxLostFocus(box);
      }
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void DuctParametersDialog::keyPressEvent(QKeyEvent* event) {
  if (!qt::SwallowEnterAndEscape(event)) QDialog::keyPressEvent(event);
}

}  // namespace ventaro::solver
