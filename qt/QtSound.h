// The sound port on Qt. A wave file plays through QSoundEffect, which loads it on its own
// thread and reads the data, not the file's extension, so "Pip.jpv" plays as the wave it is.
// One sound at a time: a request while one is loading or playing is dropped, as a busy sound
// device would drop it.
#pragma once

#include <QObject>
#include <QPointer>
#include <string>

#include "platform/Sound.h"

class QSoundEffect;

namespace ventaro::qt {

// The desktop's beep, which tests replace to hear it.
class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void Beep() = 0;
};

class QtSound final : public platform::Sound {
 public:
  // beeper outlives the sound; without one the beep is QApplication's.
  explicit QtSound(Beeper* beeper = nullptr);
  ~QtSound() override;

  void PlayFileAsync(const std::string& path) override;
  void Beep() override;

  // The file now loading or playing, empty when the device is free.
  std::string Playing() const { return playing_; }

 private:
  void Finished();

  Beeper* beeper_;
  QObject owner_;  // parent of the effect, so that it goes with this object
  QPointer<QSoundEffect> effect_;
  std::string playing_;
};

}  // namespace ventaro::qt
