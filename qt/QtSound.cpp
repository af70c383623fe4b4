#include "qt/QtSound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace ventaro::qt {

QtSound::QtSound(Beeper* beeper) : beeper_(beeper) {}

QtSound::~QtSound() {
  // Qt's sample cache, torn down at exit, waits for its loader thread, which may be waiting
  // for the cache: a sound still loading must finish loading first (it takes milliseconds).
  QDeadlineTimer deadline(2000);
  while (effect_ && effect_->status() == QSoundEffect::Loading && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  // An effect still playing stops as it goes and says so, when this object is half gone.
  for (QObject* effect : owner_.children()) QObject::disconnect(effect, nullptr, nullptr, nullptr);
}

void QtSound::Beep() {
  if (beeper_)
    beeper_->Beep();
  else
    QApplication::beep();
}

void QtSound::PlayFileAsync(const std::string& path) {
  // Checked here rather than left to the loader, so that a missing file beeps at once and
  // beeps even while another sound plays.
  const QFileInfo file(QString::fromStdString(path));
  if (!file.isFile() || !file.isReadable()) {
    Beep();
    return;
  }
  if (effect_) return;

  auto* effect = new QSoundEffect(&owner_);
  effect_ = effect;
  playing_ = path;
  QObject::connect(effect, &QSoundEffect::statusChanged, effect, [this, effect] {
    if (effect != effect_) return;
    if (effect->status() == QSoundEffect::Error) {
      Finished();
      Beep();
    } else if (effect->status() == QSoundEffect::Ready && effect->audioDevice().isNull()) {
      // Without an output device QSoundEffect reports "playing" for ever; nothing can be
      // heard, so the device counts as free again.
      Finished();
    }
  });
  QObject::connect(effect, &QSoundEffect::playingChanged, effect, [this, effect] {
    if (effect == effect_ && !effect->isPlaying() && effect->status() == QSoundEffect::Ready)
      Finished();
  });
  effect->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
  effect->play();
}

// The effect is deleted later because it is still emitting the signal that ended it.
void QtSound::Finished() {
  if (effect_) effect_->deleteLater();
  effect_ = nullptr;
  playing_.clear();
}

}  // namespace ventaro::qt
