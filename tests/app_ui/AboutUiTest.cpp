// Drives the real About window offscreen.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <string>
#include <vector>

#include "app/AboutWindow.h"
#include "qt/CanvasWidget.h"

using namespace ventaro;

namespace {

// Fixed metrics, so the pixel figures below don't depend on the machine's display: at 15 twips per
// pixel, 5370 x 4890 twips come out as 358 x 326 pixels.
class AboutScreen : public platform::Screen {
 public:
  double WidthTwips() const override { return 1920 * 15.0; }
  double HeightTwips() const override { return 1080 * 15.0; }
  double TwipsPerPixelX() const override { return 15; }
  double TwipsPerPixelY() const override { return 15; }
  void SetBusyPointer(bool) override {}
};

// Keeps each path in order, so the length of the list is the number of plays.
class CountingSound : public platform::Sound {
 public:
  std::vector<std::string> played;
  void PlayFileAsync(const std::string& path) override { played.push_back(path); }
  void Beep() override {}
};

const char* const kSoundFile = "/nowhere/Pip.jpv";

}  // namespace

class AboutUiTest : public QObject {
  Q_OBJECT

 private:
  AboutScreen screen;
  CountingSound sound;
  // Turns null by itself when the window is deleted, which is how the closing test sees the
  // deletion and why cleanup() can run after it.
  QPointer<app::AboutWindow> window;

  // Clears the list before the window exists, so counts start with its own intro. The window has
  // no parent and is owned through the pointer alone: a second call needs the first window gone
  // already.
  void Open() {
    sound.played.clear();
    window = new app::AboutWindow(screen, sound, kSoundFile);
    window->show();
    QCoreApplication::processEvents();
  }
  // Ends the whole run when the name or type doesn't match, so callers use the result without a
  // null check.
  template <typename T>
  T* Find(const char* name) {
    auto* widget = window->findChild<T*>(name);
    if (!widget) qFatal("no control %s", name);
    return widget;
  }
  QString Text(const char* label) { return Find<QLabel>(label)->text(); }

 private slots:
  // Qt Test calls this after each test function; deleting a null pointer does nothing.
  void cleanup() { delete window.data(); }

  void isAFixedWindowOfTheDesignedSizeWithItsControlsHiddenAtFirst() {
    // Built without Open(), since showing the window would already reveal the controls.
    window = new app::AboutWindow(screen, sound, kSoundFile);
    QCOMPARE(window->windowTitle(), QString("About Ventaro"));
    QCOMPARE(window->size(), QSize(358, 326));  // 5370 x 4890 twips
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const auto flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                       Qt::WindowContextHelpButtonHint)));
    // isHidden() and not !isVisible(): children of a window not yet shown are invisible anyway,
    // even when nobody hid them.
    for (const char* name : {"picPip", "lblVentaro", "lblCR", "lblStuff"})
      QVERIFY2(Find<QWidget>(name)->isHidden(), name);
    QCOMPARE(Find<QWidget>("picPip")->geometry(), QRect(14, 14, 71, 64));
    QCOMPARE(Find<QWidget>("lblStuff")->geometry(), QRect(14, 84, 329, 208));
    QCOMPARE(Find<QWidget>("canvas")->geometry(), QRect(0, 0, 358, 326));
  }

  void theFirstShowPlaysTheIntroAndRevealsTheTexts() {
    Open();
    for (const char* name : {"picPip", "lblVentaro", "lblCR", "lblStuff"})
      QVERIFY2(Find<QWidget>(name)->isVisible(), name);
    QCOMPARE(Text("lblVentaro"), QString(" Ventaro v1.02"));
    QVERIFY(Find<QLabel>("lblVentaro")->font().bold());
    QVERIFY(!Text("lblCR").isEmpty());
    QVERIFY(Text("lblStuff").contains("develop & support it."));
    // A label without a buddy draws ampersands as they are, so a doubled one would show as two.
    QVERIFY(!Text("lblStuff").contains("&&"));
    QCOMPARE(sound.played, std::vector<std::string>{kSoundFile});
    // Whatever font stands in, every hand-broken line shows whole.
    for (const char* name : {"lblCR", "lblStuff"}) {
      auto* label = Find<QLabel>(name);
      const QFontMetrics metrics(label->font());
      const QStringList lines = label->text().split('\n');
      for (const QString& line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= label->contentsRect().width(),
                 qPrintable(line));
      QVERIFY(metrics.lineSpacing() * lines.size() <= label->height());
    }

    const QImage& image = Find<qt::CanvasWidget>("canvas")->Image();
    QCOMPARE(image.size(), QSize(358, 326));
    // The middle of the canvas: 358 / 2 = 179 and 326 / 2 = 163.
    QCOMPARE(image.pixelColor(179, 163), QColor(Qt::black));
    // Outside the last rectangle only the coloured lines remain.
    bool coloured = false;
    // Searches only the outer six pixels on each side and stops at the first one that isn't black.
    for (int x = 0; x < image.width() && !coloured; ++x)
      for (int y = 0; y < image.height() && !coloured; ++y)
        if (x < 6 || y < 6 || x >= image.width() - 6 || y >= image.height() - 6)
          coloured = image.pixelColor(x, y) != QColor(Qt::black);
    QVERIFY(coloured);
  }

  void laterActivationsLeaveThePictureAndTheSoundAlone() {
    Open();
    // A deep copy, so later painting can't change the picture compared against.
    const QImage before = Find<qt::CanvasWidget>("canvas")->Image().copy();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window, &activate);
    // Hidden rather than closed, because closing would delete the window.
    window->hide();
    window->show();
    QCoreApplication::processEvents();
    QCOMPARE(sound.played.size(), size_t{1});
    QCOMPARE(Find<qt::CanvasWidget>("canvas")->Image(), before);
  }

  void clickingThePicturePlaysThePipEachTime() {
    Open();
    auto* picture = Find<QWidget>("picPip");
    QTest::mouseClick(picture, Qt::LeftButton);
    QTest::mouseClick(picture, Qt::LeftButton);
    // One play from the intro and two from the clicks.
    QCOMPARE(sound.played.size(), size_t{3});
    QCOMPARE(sound.played.back(), std::string(kSoundFile));
  }

  void closingAModelessBoxDeletesItSoTheNextOnePlaysAgain() {
    Open();
    window->close();
    // Deletion is only queued by the close, so it is carried out here before the pointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    Open();
    QCOMPARE(sound.played.size(), size_t{1});
  }

  void aModalBoxOnTheStackSurvivesBeingClosed() {
    app::AboutWindow box(screen, sound, kSoundFile);
    // Fires once exec() runs its event loop; called directly, close() would come before the box is
    // open.
    QTimer::singleShot(0, &box, [&box] { box.close(); });
    QCOMPARE(box.exec(), int(QDialog::Rejected));
    // Runs any queued deletion while the box is still in scope: an object on the stack must not be
    // deleted by its own close.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(box.isHidden());
  }
};

QTEST_MAIN(AboutUiTest)
#include "AboutUiTest.moc"
