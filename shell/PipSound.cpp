#include "shell/PipSound.h"

namespace sound {

void PlayPipSound(platform::Sound& sound, const std::filesystem::path& soundFile) noexcept {
  try {
    sound.PlayFileAsync(soundFile.string());
  } catch (...) {
    // A missing sound is no reason to disturb the user.
  }
}

}  // namespace sound
