#include "settings/OptionsDialog.h"
#include "qt/DialogKeys.h"
#include "qt/Fonts.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <utility>

#include "qt/Twips.h"

namespace ventaro::settings {

namespace {

constexpr double kClientWidth = 5730;  // twips
constexpr double kClientHeight = 4110;

constexpr Box kAllBoxes[] = {Box::DefPath,           Box::MaxLPM,           Box::MaxVelocity,
                             Box::Analysis,          Box::RoundOff,         Box::FluidTemp,
                             Box::SurfaceRoughness1, Box::SurfaceRoughness2};

}  // namespace

OptionsDialog::OptionsDialog(Settings& settings, const SettingsEnv& env, platform::Screen& screen,
                             OptionsListener& listener, QWidget* parent)
    : QDialog(parent), screen_(screen) {
  setObjectName("frmInputs");
  setWindowTitle(QString());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFont(qt::SansFont(8.25));
  setFixedSize(Place(0, 0, kClientWidth, kClientHeight).size());
  BuildControls();
  OptionsView& view = *this;
  logic_ = std::make_unique<OptionsPresenter>(view, settings, env, screen, listener);
  logic_->Load();
  BoxWidget(Box::DefPath)->setFocus();
}

OptionsDialog::~OptionsDialog() = default;

QRect OptionsDialog::Place(double left, double top, double width, double height) const {
  return qt::TwipRect(screen_, left, top, width, height);
}

void OptionsDialog::BuildControls() {
  auto label = [&](const char* name, const QString& caption, QRect place) {
    auto* l = new QLabel(caption, this);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(place);
    return l;
  };
  auto box = [&](Box which, const char* name, QRect place) {
    auto* t = new QLineEdit(this);
    t->setObjectName(name);
    t->setGeometry(place);
    t->installEventFilter(this);
    boxes_[static_cast<size_t>(which)] = t;
  };
  auto button = [&](const char* name, const QString& caption, QRect place) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setGeometry(place);
    // A dialog's buttons answer Enter by default; here only their own keys press them.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
  };

  lblConfigFile_ = label("lblConfigFile", QString(), Place(210, 105, 5370, 330));
  lblConfigFile_->setFont(qt::SansFont(12, true));

  label("lblDefPath", settings::Caption(Box::DefPath), Place(210, 525, 1380, 225));
  box(Box::DefPath, "txtDefPath", Place(1785, 525, 2790, 285));

  label("lblCalcBasis", "Default Lite Calculation Basis", Place(210, 945, 2850, 255));
  const char* captions[] = {"Pa/m", "m/s", "Capped", "Analysis"};
  const QRect optionPlaces[] = {Place(3360, 945, 750, 225), Place(4410, 945, 750, 225),
                                Place(3360, 1260, 960, 225), Place(4410, 1260, 960, 225)};
  for (int i = 0; i < settings::kBasisOptions; ++i) {
    auto* option = new QRadioButton(captions[i], this);
    option->setObjectName(QString("optCalcBasis(%1)").arg(i));
    option->setGeometry(optionPlaces[i]);
    connect(option, &QRadioButton::clicked, this, [this, i] { logic_->BasisClicked(i); });
    options_[static_cast<size_t>(i)] = option;
  }

  struct NumberRow {
    Box which;
    const char* labelName;
    const char* boxName;
    double top, labelWidth, labelHeight;
  };
  const NumberRow rows[] = {
      {Box::MaxLPM, "lblMaxLPM", "txtMaxLPM", 1680, 2850, 255},
      {Box::MaxVelocity, "lblMaxVelocity", "txtMaxVelocity", 1995, 2880, 255},
      {Box::Analysis, "lblAnalysis", "txtAnalysis", 2310, 2880, 255},
      {Box::RoundOff, "lblSizeRoundoff", "txtRoundOff", 2730, 2850, 225},
      {Box::FluidTemp, "lblFluidTemp", "txtFluidTemp", 3150, 2850, 255},
      {Box::SurfaceRoughness1, "lblRoughness1", "txtSurfaceRoughness1", 3465, 2880, 255},
      {Box::SurfaceRoughness2, "lblRoughness2", "txtSurfaceRoughness2", 3780, 2880, 255},
  };
  for (const NumberRow& row : rows) {
    label(row.labelName, settings::Caption(row.which),
          Place(210, row.top, row.labelWidth, row.labelHeight));
    box(row.which, row.boxName, Place(3360, row.top, 1215, 285));
  }

  cmdCancel_ = button("cmdCancel", "&Cancel", Place(4725, 3255, 975, 375));
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { logic_->CancelClicked(); });
  cmdOK_ = button("cmdOK", "&OK", Place(4725, 3675, 975, 375));
  connect(cmdOK_, &QPushButton::clicked, this, [this] { logic_->OkClicked(); });

  // Tab order as designed: the flexible duct's roughness comes last, after the two buttons.
  QWidget* order[] = {BoxWidget(Box::DefPath),
                      options_[0],
                      options_[1],
                      options_[2],
                      options_[3],
                      BoxWidget(Box::MaxLPM),
                      BoxWidget(Box::MaxVelocity),
                      BoxWidget(Box::Analysis),
                      BoxWidget(Box::RoundOff),
                      BoxWidget(Box::FluidTemp),
                      BoxWidget(Box::SurfaceRoughness1),
                      cmdOK_,
                      cmdCancel_,
                      BoxWidget(Box::SurfaceRoughness2)};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

QLineEdit* OptionsDialog::BoxWidget(Box box) const {
  return boxes_[static_cast<size_t>(box)];
}

void OptionsDialog::keyPressEvent(QKeyEvent* event) {
  if (!qt::SwallowEnterAndEscape(event)) QDialog::keyPressEvent(event);
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // The focus coming back with the window or from a context menu has not moved between
    // controls, so the user's own selection stays.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    const bool arrived = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    for (Box box : kAllBoxes) {
      if (!arrived || watched != BoxWidget(box)) continue;
      // A click that brings the focus places the caret after the focus has arrived; waiting
      // until that is done lets a selection made on arrival survive it.
      QTimer::singleShot(0, this, [this, box] {
        if (BoxWidget(box)->hasFocus()) logic_->FocusArrived(box);
      });
    }
  }
  return QDialog::eventFilter(watched, event);
}

std::string OptionsDialog::Text(Box box) const {
  return BoxWidget(box)->text().toStdString();
}

void OptionsDialog::SetText(Box box, const std::string& text) {
  BoxWidget(box)->setText(QString::fromStdString(text));
}

void OptionsDialog::SelectAll(Box box) {
  BoxWidget(box)->selectAll();
}

void OptionsDialog::Focus(Box box) {
  BoxWidget(box)->setFocus(Qt::OtherFocusReason);
}

void OptionsDialog::SetHeading(const std::string& text) {
  lblConfigFile_->setText(QString::fromStdString(text));
}

void OptionsDialog::CheckOption(int index) {
  // Exclusive buttons refuse to be unchecked, so the group lets go while it is set.
  for (int i = 0; i < settings::kBasisOptions; ++i) {
    QRadioButton* option = options_[static_cast<size_t>(i)];
    option->setAutoExclusive(false);
    option->setChecked(i == index);
    option->setAutoExclusive(true);
  }
}

void OptionsDialog::PlaceDialog(int leftPixels, int topPixels) {
  move(leftPixels, topPixels);
}

void OptionsDialog::Hide() {
  hide();
}

void OptionsDialog::Close() {
  close();
}

void ShowOptionsDialog(Settings& settings, const SettingsEnv& env, platform::Screen& screen,
                       OptionsListener& listener, QWidget* parent) {
  OptionsDialog dialog(settings, env, screen, listener, parent);
  dialog.exec();
}

}  // namespace ventaro::settings
