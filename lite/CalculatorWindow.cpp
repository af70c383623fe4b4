/*
 * Builds the calculator window from Qt widgets and serves as the view its presenter works through.
 * Signals, menu actions and an event filter on the text boxes carry the user's input to logic_,
 * and the presenter answers through the view methods, which find a text box by its Box value in
 * boxes_. The widgets and menus must exist before the presenter's SetUp writes to them, and logic_
 * must be set before those writes raise signals. Places and sizes are given in twips and converted
 * to whole pixels through screen_ here, while client_ is sized separately so that the basis
 * section is cut off when the window is collapsed.
 */
#include "lite/CalculatorWindow.h"
#include "qt/Fonts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QWindow>
#include <optional>
#include <string>
#include <utility>

#include "lite/Icons.h"
#include "platform/Keys.h"
#include "qt/QtResultsGrid.h"
#include "qt/RecentMenu.h"
#include "qt/Twips.h"
#include "qt/TypedCharacter.h"

namespace ventaro::lite {

// The order is fixed: controls and menus first, then the presenter, then its SetUp, which writes
// to them. The settings, dialogs, screen and host are held by reference and must outlive the
// window.
CalculatorWindow::CalculatorWindow(settings::Settings& settings, platform::Dialogs& dialogs,
                                   platform::Screen& screen, CalculatorHost& host,
                                   CalculatorServices services)
    : screen_(screen) {
  host.PlayPipSound();
  setObjectName("frmMinorCalc");
  setWindowTitle("Ventaro Lite");
  setWindowIcon(WindowIcon());
  // CustomizeWindowHint drops the default title bar buttons, so naming only the title and the
  // close button leaves out minimise and maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFont(qt::SansFont(8.25));
  BuildControls();
  BuildMenus();
  logic_ = std::make_unique<CalculatorPresenter>(*this, settings, dialogs, screen, host,
                                                 std::move(services));
  // Kept apart from the presenter's construction because filling the basis boxes raises
  // textChanged, whose handlers call through logic_; the pointer has to be assigned by then.
  logic_->SetUp();
  RefreshRecentProjects();
  setAcceptDrops(true);
  // The window is not shown yet, so Qt remembers this box and gives it the focus once the window
  // becomes active.
  BoxWidget(Box::InputB)->setFocus();
}

// Asks the presenter for the list afresh, at construction and again whenever the submenu is about
// to open, so projects opened in between appear.
void CalculatorWindow::RefreshRecentProjects() {
  qt::FillRecentMenu(*mnuFileRecent_, "mnuFileRecent", logic_->RecentProjects(), *this);
}

void CalculatorWindow::RecentFileChosen(const std::string& path) {
  logic_->RecentProjectCommand(path);
}

// Qt delivers the drop only if the drag was accepted on entry, so other files are turned away here
// already.
void CalculatorWindow::dragEnterEvent(QDragEnterEvent* event) {
  const auto file = qt::DroppedLocalFile(event->mimeData());
  if (file && IsDroppedProject(*file)) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void CalculatorWindow::dropEvent(QDropEvent* event) {
  const auto file = qt::DroppedLocalFile(event->mimeData());
  // Checked again because the drop carries its own data and ProjectDropped expects a name that has
  // passed IsDroppedProject.
  if (!file || !IsDroppedProject(*file)) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  logic_->ProjectDropped(*file);
}

CalculatorWindow::~CalculatorWindow() = default;

QRect CalculatorWindow::Place(double left, double top, double width, double height) const {
  return qt::TwipRect(screen_, left, top, width, height);
}

// The labels, boxes and buttons are children of client, which belongs to the window through
// central, so Qt deletes them and the raw pointers kept here own nothing. Places are in twips,
// measured from the corner of client.
void CalculatorWindow::BuildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  // The client area proper: it ends just below cmdMoreInfo while the window is collapsed, so
  // the basis section is cut off there, yet its controls stay on screen for the focus.
  auto* client = new QWidget(central);
  client->setObjectName("client");
  client_ = client;

  auto label = [&](const char* name, const QString& caption, QRect place) {
    auto* l = new QLabel(caption, client);
    l->setObjectName(name);
    l->setGeometry(place);
    return l;
  };
  // The event filter is what brings a box's keys and focus to the presenter. The box is stored
  // under its Box value, and BoxWidget reads that slot unchecked, so each Box must be built here
  // before the presenter runs.
  auto box = [&](Box which, QRect place) {
    auto* t = new QLineEdit(client);
    t->setObjectName(ControlName(which));
    t->setGeometry(place);
    t->installEventFilter(this);
    boxes_[static_cast<size_t>(which)] = t;
    return t;
  };
  auto picture = [&](const char* name, const QPixmap& pixmap, QRect place) {
    auto* p = new QLabel(client);
    p->setObjectName(name);
    p->setPixmap(pixmap);
    p->setAlignment(Qt::AlignCenter);
    p->setGeometry(place);
    return p;
  };

  // Input B, the height, stands above input A. Both captions are placeholders that SetUp replaces,
  // and the buddy makes the caption's mnemonic, such as Alt+H for "&Height (mm)", move the focus
  // to the box.
  lblInputB_ = label("lblInputB", "Input B", Place(120, 120, 1935, 255));
  lblInputB_->setBuddy(box(Box::InputB, Place(2160, 120, 1095, 285)));
  lblInputA_ = label("lblInputA", "Input A", Place(120, 480, 1935, 255));
  lblInputA_->setBuddy(box(Box::InputA, Place(2160, 480, 1095, 285)));

  auto* line = new QFrame(client);
  line->setObjectName("Line1");
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setForegroundRole(QPalette::Light);
  line->setGeometry(Place(0, 840, 3515, 15));
  // Keeps the line at one pixel, whatever 15 twips come to on this screen.
  line->setFixedHeight(1);

  picture("picWidth(0)", WidthIcon(), Place(600, 1020, 255, 255));
  picture("picHeight", HeightIcon(), Place(1320, 1020, 255, 255));
  picture("picVelocity", VelocityIcon(), Place(2040, 1020, 255, 255));
  auto* pam = label("lblPam", "Pa/m", Place(2640, 1005, 495, 255));
  pam->setAlignment(Qt::AlignCenter);
  picture("picWider", WiderIcon(), Place(0, 1320, 255, 255));
  auto* scale = picture("picScale", QPixmap::fromImage(ScaleImage()), Place(240, 1320, 135, 1215));
  scale->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  picture("picTaller", TallerIcon(), Place(0, 2280, 255, 255));
  picture("picRound", RoundIcon(), Place(0, 2640, 255, 255));

  // Row boundaries in whole pixels, so the five rows fill the grid's 1215 twips.
  std::vector<int> rowHeights;
  // Each height is the difference of two converted boundaries, so the five add up to the converted
  // 1215 twips. At 15 twips a pixel that is 81 pixels, whereas a row converted alone is 16.2
  // pixels, and five rows of 16 would leave the grid one pixel short.
  for (int row = 0; row < 5; ++row) {
    rowHeights.push_back(qt::ToPixelsY(screen_, 243.0 * (row + 1)) -
                         qt::ToPixelsY(screen_, 243.0 * row));
  }
  grid_ = std::make_unique<qt::QtResultsGrid>(5, 4, client);
  grid_->Widget()->setObjectName("grdMinorCalc");
  grid_->Widget()->setGeometry(Place(360, 1320, 2895, 1215));
  for (int row = 0; row < 5; ++row) grid_->SetRowHeight(row, rowHeights[static_cast<size_t>(row)]);
  otherShapes_ = std::make_unique<qt::QtResultsGrid>(1, 4, client);
  otherShapes_->Widget()->setObjectName("grdOtherShapes");
  otherShapes_->Widget()->setGeometry(Place(240, 2640, 3015, 255));
  // Must follow setGeometry, since the single row takes the widget's height in pixels.
  otherShapes_->SetRowHeight(0, otherShapes_->Widget()->height());

  std::vector<QLabel*> markerLabels;
  for (int i = 0; i < 5; ++i) {
    auto* marker = label(qPrintable(QString("lblRatio(%1)").arg(i)), QString(),
                         Place(3250, 1320 + 243 * i, 330, i == 0 ? 243 : 240));
    ratios_[static_cast<size_t>(i)] = marker;
    markerLabels.push_back(marker);
    // The button shares its place with the ratio marker: the label spans 3250 to 3580 twips and
    // the button 3300 to 3530, so it is raised above the label. Captions count from 1 and rows
    // from 0, so "&1", or Alt+1, logs row 0.
    auto* log = new QPushButton(QString("&%1").arg(i + 1), client);
    log->setObjectName(QString("cmdLog(%1)").arg(i));
    log->setGeometry(Place(3300, 1320 + 243 * i, 230, 243));
    log->raise();
    connect(log, &QPushButton::clicked, this, [this, i] { logic_->LogButtonClicked(i); });
    logButtons_[static_cast<size_t>(i)] = log;
  }
  markers_ = std::make_unique<qt::QtRatioMarkers>(markerLabels);

  cmdMoreInfo_ = new QPushButton("&More", client);
  cmdMoreInfo_->setObjectName("cmdMoreInfo");
  cmdMoreInfo_->setGeometry(Place(2520, 3000, 735, 255));
  connect(cmdMoreInfo_, &QPushButton::clicked, this, [this] { logic_->MoreInfoClicked(); });

  label("lblCalcBasis", "Calculation Basis", Place(120, 3270, 1935, 255));
  const char* captions[] = {"Loss Per Metre (&Pa)", "&Velocity (m/s)", "&Capped (Pa/m, m/s)",
                            "&Analyse Duct (L/s)", "&Analyse Duct (m/s)"};
  const double optionTops[] = {3630, 3990, 4350, 4710, 5040};
  // The options share one parent, so Qt keeps them exclusive. Choosing one raises toggled twice,
  // off for the old option and on for the new, and only the second selects a basis. While
  // checkingOption_ is set, neither does, because SelectBasis makes that call itself.
  for (int i = 0; i < 5; ++i) {
    auto* option = new QRadioButton(captions[i], client);
    option->setObjectName(QString("optCalcBasis(%1)").arg(i));
    option->setGeometry(Place(120, optionTops[i], 1935, 255));
    connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on && !checkingOption_) logic_->BasisSelected(i);
    });
    options_[static_cast<size_t>(i)] = option;
  }
  // Each basis box beside its option; the velocity cap shares the capped basis's line.
  const std::pair<Box, QRect> basisPlaces[] = {
      {Box::LossTarget, Place(2040, 3630, 1215, 285)},
      {Box::VelocityTarget, Place(2040, 3990, 1215, 285)},
      {Box::CappedLoss, Place(2040, 4350, 600, 285)},
      {Box::AnalysedFlow, Place(2040, 4710, 1215, 285)},
      {Box::AnalysedVelocity, Place(2040, 5040, 1215, 285)},
      {Box::CappedVelocity, Place(2655, 4350, 600, 285)}};
  // The signal comes for typing and for SetText alike, so values written by the presenter pass
  // through BasisBoxChanged too. Inputs A and B have no such connection; for them the results are
  // cleared in CharacterTyped.
  for (const auto& [which, place] : basisPlaces) {
    connect(box(which, place), &QLineEdit::textChanged, this,
            [this, which] { logic_->BasisBoxChanged(which); });
  }

  // Tab order as designed; pictures, labels and grids take no part in it.
  QWidget* order[] = {BoxWidget(Box::InputB),
                      BoxWidget(Box::InputA),
                      cmdMoreInfo_,
                      options_[0],
                      options_[1],
                      BoxWidget(Box::VelocityTarget),
                      options_[2],
                      BoxWidget(Box::CappedLoss),
                      BoxWidget(Box::CappedVelocity),
                      options_[3],
                      BoxWidget(Box::AnalysedFlow),
                      options_[4],
                      BoxWidget(Box::AnalysedVelocity),
                      BoxWidget(Box::LossTarget),
                      logButtons_[0],
                      logButtons_[1],
                      logButtons_[2],
                      logButtons_[3],
                      logButtons_[4]};
  // Qt takes the tab order as pairs, so each widget is linked to the one before it and the pairs
  // must run from first to last. Whether Tab stops at a box is a separate matter, decided by
  // SetTabStop.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  // A click on a grid leaves the keyboard focus in the text box, so typing can go on there.
  grid_->Widget()->setFocusPolicy(Qt::NoFocus);
  otherShapes_->Widget()->setFocusPolicy(Qt::NoFocus);
}

void CalculatorWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("mnuFile");
  // Connects with the window as context, so the handler goes when the window does. The handlers
  // reach logic_ through this when they run, which is why the menus can be built before the
  // presenter exists.
  auto add = [this](QMenu* menu, const char* name, const QString& text, auto slot) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  add(file, "mnuFileMajor", "&Project Solver", [this] { logic_->ProjectSolverCommand(); });
  mnuFileRecent_ = file->addMenu("Recent &Projects");
  mnuFileRecent_->setObjectName("mnuFileRecent");
  // Qt does not show the tool tips of menu entries unless asked to.
  mnuFileRecent_->setToolTipsVisible(true);
  connect(mnuFileRecent_, &QMenu::aboutToShow, this, [this] { RefreshRecentProjects(); });
  file->addSeparator();
  // The action is kept because SetRecordLogEnabled switches it with the state of the log.
  mnuFileLog_ = add(file, "mnuFileLog", "&Record Log", [this] { logic_->RecordLogCommand(); });
  add(file, "mnuFileLogOpen", "&Open Log", [this] { logic_->OpenLogCommand(); });
  file->addSeparator();
  add(file, "mnuFileExit", "E&xit", [this] { logic_->ExitCommand(); });

  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->setObjectName("mnuEdit");
  add(edit, "mnuEditOptions", "&Options", [this] { logic_->OptionsCommand(); });

  QMenu* view = menuBar()->addMenu("View");
  view->setObjectName("mnuView");
  mnuViewOnTop_ = add(view, "mnuViewOnTop", "Always On &Top", [this] {
    // Qt has already turned the check mark over; the logic turns it over itself.
    mnuViewOnTop_->setChecked(!mnuViewOnTop_->isChecked());
    // From an unchecked mark, Qt checks it, the line above unchecks it, and ToggleOnTop then reads
    // unchecked and checks it. Without that step a click would end with the mark and the window as
    // they were.
    logic_->ToggleOnTop();
  });
  mnuViewOnTop_->setCheckable(true);

  QMenu* help = menuBar()->addMenu("Help");
  help->setObjectName("mnuHelp");
  QAction* helpNote = add(help, "mnuHelpHelp", "&Help!", [this] { logic_->HelpCommand(); });
  helpNote->setShortcut(Qt::Key_F1);
  add(help, "mnuHelpManual", "User &Manual", [this] { logic_->ManualCommand(); });
  help->addSeparator();
  add(help, "mnuHelpAbout", "&About Ventaro", [this] { logic_->AboutCommand(); });
}

QLineEdit* CalculatorWindow::BoxWidget(Box box) const {
  return boxes_[static_cast<size_t>(box)];
}

// Compares pointers over the boxes. A widget that is none of them comes out as InputA, so the
// answer means something only for a text box, and the event filter is installed on nothing else.
Box CalculatorWindow::BoxOf(QObject* widget) const {
  for (const BoxEntry& entry : kBoxes) {
    if (widget == BoxWidget(entry.box)) return entry.box;
  }
  return Box::InputA;
}

std::string CalculatorWindow::Text(Box box) const {
  return BoxWidget(box)->text().toStdString();
}

// Qt raises textChanged only when the text differs, so writing the text a box already holds clears
// no results.
void CalculatorWindow::SetText(Box box, const std::string& text) {
  BoxWidget(box)->setText(QString::fromStdString(text));
}

void CalculatorWindow::SelectAll(Box box) {
  BoxWidget(box)->selectAll();
}

// A box that gains the focus comes back through eventFilter as FocusArrived. One that already has
// it gets no new event, so a caller that wants the text selected in that case has to call
// SelectAll as well.
void CalculatorWindow::Focus(Box box) {
  BoxWidget(box)->setFocus(Qt::OtherFocusReason);
}

void CalculatorWindow::SetEnabled(Box box, bool enabled) {
  BoxWidget(box)->setEnabled(enabled);
}

bool CalculatorWindow::Enabled(Box box) const {
  return BoxWidget(box)->isEnabled();
}

// ClickFocus takes the box out of the Tab chain but still lets a click or Focus reach it.
void CalculatorWindow::SetTabStop(Box box, bool inTabOrder) {
  BoxWidget(box)->setFocusPolicy(inTabOrder ? Qt::StrongFocus : Qt::ClickFocus);
}

void CalculatorWindow::SetCaption(Caption which, const std::string& text) {
  const QString caption = QString::fromStdString(text);
  switch (which) {
    case Caption::InputA:
      lblInputA_->setText(caption);
      break;
    case Caption::InputB:
      lblInputB_->setText(caption);
      break;
    case Caption::MoreInfo:
      cmdMoreInfo_->setText(caption);
      break;
  }
}

// setChecked raises toggled before it returns, for the option going off as well as the one going
// on, so holding the flag around this one call is enough. The index must be 0 to 4, as it is not
// checked here.
void CalculatorWindow::CheckOption(int index) {
  checkingOption_ = true;
  options_[static_cast<size_t>(index)]->setChecked(true);
  checkingOption_ = false;
}

platform::ResultsGrid& CalculatorWindow::Grid() {
  return *grid_;
}
platform::ResultsGrid& CalculatorWindow::OtherShapes() {
  return *otherShapes_;
}
platform::RatioMarkers& CalculatorWindow::Markers() {
  return *markers_;
}

void CalculatorWindow::SetCurrentCell(int row, int col) {
  grid_->SetCurrentCell(row, col);
}
int CalculatorWindow::CurrentRow() const {
  return grid_->CurrentRow();
}
int CalculatorWindow::CurrentCol() const {
  return grid_->CurrentCol();
}

void CalculatorWindow::SetColumnWidthsTwips(double grid, double otherShapes) {
  for (int col = 0; col < 4; ++col) {
    grid_->SetColumnWidth(col, qt::ToPixelsX(screen_, grid));
    otherShapes_->SetColumnWidth(col, qt::ToPixelsX(screen_, otherShapes));
  }
}

// False until the window is first shown, which keeps BasisSelected from moving the focus during
// SetUp. Qt also counts a covered or minimised window as visible.
bool CalculatorWindow::IsOnScreen() const {
  return isVisible();
}

// Measures the same height that PlaceWindow and SetOuterHeightTwips set, so IsCollapsed compares
// like with like. What comes back may differ from the twips asked for by the rounding to whole
// pixels.
double CalculatorWindow::OuterHeightTwips() const {
  return qt::ToTwipsY(screen_, height());
}
double CalculatorWindow::OuterLeftTwips() const {
  return qt::ToTwipsX(screen_, x());
}
double CalculatorWindow::OuterTopTwips() const {
  return qt::ToTwipsY(screen_, y());
}
double CalculatorWindow::OuterWidthTwips() const {
  return qt::ToTwipsX(screen_, width());
}

// The fixed size keeps the user from resizing the window. FitClient comes last because it works
// from the new height.
void CalculatorWindow::PlaceWindow(double left, double top, double width, double height) {
  setFixedSize(qt::ToPixelsX(screen_, width), qt::ToPixelsY(screen_, height));
  move(qt::ToPixelsX(screen_, left), qt::ToPixelsY(screen_, top));
  FitClient();
}

void CalculatorWindow::SetOuterHeightTwips(double height) {
  // The width stays in pixels as it is; taking it through twips and back could change it by
  // rounding.
  setFixedSize(width(), qt::ToPixelsY(screen_, height));
  FitClient();
}

void CalculatorWindow::FitClient() {
  // The designed window frame (title bar, menu bar and borders) takes 650 twips of the outer
  // height: 3950 leaves the client area ending just below cmdMoreInfo, 6050 shows all of it.
  constexpr double kFrameTwips = 650;
  // Collapsed, 3950 - 650 leaves 3300 twips, and cmdMoreInfo ends at 3000 + 255 = 3255. Expanded,
  // 6050 - 650 leaves 5400, and the lowest box ends at 5040 + 285 = 5325. Controls moved below
  // these limits would be cut off.
  client_->setGeometry(0, 0, width(), qt::ToPixelsY(screen_, OuterHeightTwips() - kFrameTwips));
}

void CalculatorWindow::SetTopmost(bool topmost, int left, int top, int width, int height) {
  QWindow* native = windowHandle();
  // There is no native window handle until Qt has created the window, so both conditions are
  // needed. On this path the place and size passed in go unused, since the window stays where it
  // is.
  if (isVisible() && native) {
    // The hint goes to the window the user sees. setWindowFlag would re-create it: the new
    // window lost the keyboard focus, and a window manager placed its client area where the
    // old frame's corner was, a title bar higher at each toggle.
    overrideWindowFlags(windowFlags().setFlag(Qt::WindowStaysOnTopHint, topmost));
    // Changes the live window, while the call above only records the flag in the widget. Both are
    // needed to keep windowFlags in step with what is on screen.
    native->setFlag(Qt::WindowStaysOnTopHint, topmost);
    return;
  }
  // Not on screen: the next show() creates the window with the hint anyway.
  setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
  setFixedSize(width, height);
  move(left, top);  // the frame's corner, as pos() gives it
}

// Setting the mark raises toggled but not triggered, so the menu handler that led here is not run
// again.
void CalculatorWindow::SetOnTopChecked(bool checked) {
  mnuViewOnTop_->setChecked(checked);
}
bool CalculatorWindow::OnTopChecked() const {
  return mnuViewOnTop_->isChecked();
}
void CalculatorWindow::SetRecordLogEnabled(bool enabled) {
  mnuFileLog_->setEnabled(enabled);
}

// Sees a box's events before the box does; returning true keeps an event from it. The filters are
// installed before logic_ exists, but only key and focus events use the presenter, and those come
// once the window is in use.
bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
  const Box box = BoxOf(watched);
  switch (event->type()) {
    case QEvent::KeyPress: {
      // Keys for which TypedCharacter gives nothing go straight on to the box and leave the
      // results alone.
      const auto typed = qt::TypedCharacter(*static_cast<QKeyEvent*>(event));
      // A character first clears the results, then goes into the box (Enter does not).
      if (typed && logic_->CharacterTyped(box, *typed)) return true;
      break;
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Where a held key sends repeated releases, only the real one counts, so holding an arrow
      // key changes the size once.
      if (key->isAutoRepeat()) break;
      std::int16_t code = 0;
      if (key->key() == Qt::Key_Up) code = platform::kKeyUp;
      if (key->key() == Qt::Key_Down) code = platform::kKeyDown;
      // The code stays 0 for keys other than Up and Down, and those releases do not reach the
      // presenter.
      if (code) logic_->KeyReleased(box, code);
      break;
    }
    case QEvent::FocusIn:
      // Runs before the box's own focus handling, which still follows because the event is passed
      // on below.
      logic_->FocusArrived(box);
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Closing the window counts as Exit. The event is accepted first, so the window also closes under
// a host whose Quit does nothing.
void CalculatorWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  logic_->ExitCommand();
}

}  // namespace ventaro::lite
