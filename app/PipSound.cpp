#include "app/PipSound.h"

#include <new>

namespace ventaro::app {

void PlayPipSound(platform::Sound& sound, const std::filesystem::path& soundFile) noexcept {
  try {
    sound.PlayFileAsync(soundFile.string());
  } catch (const std::bad_alloc&) {
    // A pip that could not start is no reason to disturb the user.
  }
}

}  // namespace ventaro::app
