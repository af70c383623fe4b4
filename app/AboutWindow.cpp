/*
 * Gives the About box its Qt window: a black dialog of fixed size, filled by a canvas, with hidden
 * labels stacked above it. A window activation, or the call queued when the dialog is shown,
 * reaches Activated, which passes the dialog itself to Activate as the AboutView. Activate then
 * calls back into the overrides here for the canvas, the texts, the controls and the sound. The
 * hidden state of picPip_ is what remembers whether that has happened.
 */
#include "app/AboutWindow.h"
#include "qt/Fonts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "app/PipSound.h"
#include "platform/Clock.h"
#include "qt/CanvasWidget.h"
#include "qt/Twips.h"

namespace ventaro::app {

namespace {

// Twips are 1/1440 inch, so on a screen of 96 dots per inch 15 of them make a pixel and the box is
// 358 by 326 pixels.
constexpr double kClientWidth = 5370;  // twips
constexpr double kClientHeight = 4890;

void WhiteOnBlack(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::WindowText, Qt::white);
  widget->setPalette(palette);
  // Makes the widget paint its own black; a label without it would let the intro's lines on the
  // canvas behind show through its text.
  widget->setAutoFillBackground(true);
}

QLabel* HiddenLabel(QWidget* parent, const char* name, const QRect& place) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(place);
  label->setTextFormat(Qt::PlainText);
  WhiteOnBlack(label);
  // An explicit hide() keeps the label out of sight when the dialog is shown; otherwise Qt would
  // show the child along with its parent.
  label->hide();
  return label;
}

// The main text's lines are broken by hand, so none may wrap or be cut: where the fonts asked
// for are missing and a wider one stands in, the label's font shrinks until every line fits.
void FitLines(QLabel* label) {
  const QStringList lines = label->text().split('\n');
  const QRect room = label->contentsRect();
  QFont font = label->font();
  for (;;) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    const bool fits =
        widest <= room.width() && metrics.lineSpacing() * lines.size() <= room.height();
    // At 5 points or less the search ends whether the text fits or not, so from 8.25 points it
    // takes at most 13 steps of 0.25. A font sized in pixels reports -1 points and is left as it
    // is.
    if (fits || font.pointSizeF() <= 5) break;
    font.setPointSizeF(font.pointSizeF() - 0.25);
  }
  label->setFont(font);
}

// A round duct end breathing out a droplet: the program's "pip".
QPixmap PipPicture(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::black);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // All positions below are fractions of the width and height, so the drawing scales with the
  // label it is made for.
  const double w = size.width(), h = size.height();

  const QRectF duct(w * 0.06, h * 0.30, w * 0.46, h * 0.40);
  QLinearGradient metal(duct.topLeft(), duct.bottomLeft());
  metal.setColorAt(0, QColor(220, 220, 220));
  metal.setColorAt(0.5, QColor(150, 150, 160));
  metal.setColorAt(1, QColor(90, 90, 100));
  painter.setPen(Qt::NoPen);
  painter.setBrush(metal);
  painter.drawRect(duct);
  painter.setBrush(QColor(60, 60, 70));
  painter.drawEllipse(
      QRectF(duct.right() - w * 0.08, duct.top() - h * 0.04, w * 0.16, duct.height() + h * 0.08));

  // A droplet leaving the duct, its tip towards the opening.
  QPainterPath drop;
  const QPointF tip(w * 0.60, h * 0.50);
  const QRectF bulb(w * 0.66, h * 0.32, w * 0.30, h * 0.36);
  const double top = bulb.top(), bottom = bulb.bottom(), middle = bulb.center().x();
  drop.moveTo(tip);
  drop.cubicTo(QPointF(w * 0.66, h * 0.44), QPointF(middle - w * 0.06, top), QPointF(middle, top));
  // Qt counts angles anticlockwise from three o'clock, so this starts at the top of the bulb (90)
  // and runs clockwise round its right side to the bottom, where the lower curve back to the tip
  // begins.
  drop.arcTo(bulb, 90, -180);
  drop.cubicTo(QPointF(middle - w * 0.06, bottom), QPointF(w * 0.66, h * 0.56), tip);
  QRadialGradient water(QPointF(middle - w * 0.03, top + h * 0.10), w * 0.22);
  water.setColorAt(0, QColor(170, 240, 255));
  water.setColorAt(1, QColor(0, 140, 230));
  painter.setBrush(water);
  painter.drawPath(drop);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRectF(middle - w * 0.02, top + h * 0.07, w * 0.05, h * 0.06));
  return pixmap;
}

}  // namespace

AboutWindow::AboutWindow(const platform::Screen& screen, platform::Sound& sound,
                         std::filesystem::path soundFile, QWidget* parent)
    : QDialog(parent), sound_(sound), soundFile_(std::move(soundFile)) {
  setWindowTitle("About Ventaro");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // Suits a box made with new and shown modeless; exec() takes it back for a modal one.
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(qt::SansFont(8.25));
  WhiteOnBlack(this);

  const QSize client = qt::TwipRect(screen, 0, 0, kClientWidth, kClientHeight).size();
  setFixedSize(client);

  // Made before the labels because Qt stacks later siblings on top; created after them, the canvas
  // would cover them.
  canvas_ = new qt::CanvasWidget(screen, this);
  canvas_->setObjectName("canvas");
  canvas_->setGeometry(QRect(QPoint(0, 0), client));
  canvas_->Clear(platform::Rgb(0, 0, 0));

  picPip_ = HiddenLabel(this, "picPip", qt::TwipRect(screen, 210, 210, 1065, 960));
  picPip_->setPixmap(PipPicture(picPip_->size()));
  picPip_->setCursor(Qt::PointingHandCursor);
  // A QLabel has no click signal, so the dialog watches the picture's events and eventFilter
  // sounds the pip on a press.
  picPip_->installEventFilter(this);

  lblVentaro_ = HiddenLabel(this, "lblVentaro", qt::TwipRect(screen, 1470, 210, 2955, 330));
  lblVentaro_->setFont(qt::SansFont(11.25, true));
  lblCR_ = HiddenLabel(this, "lblCR", qt::TwipRect(screen, 1470, 945, 2955, 225));
  lblStuff_ = HiddenLabel(this, "lblStuff", qt::TwipRect(screen, 210, 1260, 4935, 3120));
  lblStuff_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  // Without a screen the pointer is null and placing the box is left to the window system. The
  // centring goes by the client size and does not count the title bar.
  if (const QScreen* display = QGuiApplication::primaryScreen()) {
    const QRect area = display->availableGeometry();
    move(area.center() - QPoint(client.width() / 2, client.height() / 2));
  }
}

int AboutWindow::exec() {
  // Must come before QDialog::exec, which deletes a dialog that has this attribute once it closes;
  // Program::ShowAboutModal keeps its box on the stack.
  setAttribute(Qt::WA_DeleteOnClose, false);
  return QDialog::exec();
}

bool AboutWindow::event(QEvent* event) {
  // Arrives at each activation, not just the first; the check at the top of Activate makes the
  // repeats harmless.
  if (event->type() == QEvent::WindowActivate) Activated();
  return QDialog::event(event);
}

void AboutWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Some platforms (offscreen among them) never activate the window; once it is on screen the
  // intro runs anyway, and the rule keeps it from running twice.
  QMetaObject::invokeMethod(this, &AboutWindow::Activated, Qt::QueuedConnection);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picPip_ && event->type() == QEvent::MouseButtonPress) PlaySound();
  // The press is passed on to the base class, so sounding the pip does not use it up.
  return QDialog::eventFilter(watched, event);
}

void AboutWindow::Activated() {
  IntroRandom random(platform::SystemClock().Now());
  Activate(*this, random);
}

bool AboutWindow::IsPictureVisible() const {
  // Asks isHidden() rather than isVisible(), which is also false while the dialog itself is off
  // screen and would then let the intro run again.
  return !picPip_->isHidden();
}

platform::Canvas& AboutWindow::IntroCanvas() {
  return *canvas_;
}

void AboutWindow::SetTexts(const ShownTexts& texts) {
  lblVentaro_->setText(QString::fromStdString(texts.title));
  // The title keeps its fixed " Ventaro v1.02"; the package's own version, which the
  // command-line tool prints, is there on hovering.
  const QString version = QCoreApplication::applicationVersion();
  lblVentaro_->setToolTip(version.isEmpty() ? QString() : "Version " + version);
  lblCR_->setText(QString::fromStdString(texts.notice));
  lblStuff_->setText(QString::fromStdString(texts.main));
  // Has to follow the setText calls, since FitLines measures the text the label holds at that
  // moment.
  for (QLabel* label : {lblVentaro_, lblCR_, lblStuff_}) FitLines(label);
}

void AboutWindow::ShowControl(Control control) {
  switch (control) {
    case Control::Title:
      lblVentaro_->show();
      break;
    case Control::Notice:
      lblCR_->show();
      break;
    case Control::Main:
      lblStuff_->show();
      break;
    case Control::Picture:
      picPip_->show();
      break;
  }
}

void AboutWindow::PlaySound() {
  PlayPipSound(sound_, soundFile_);
}

}  // namespace ventaro::app
