// The program's sound, the shipped "Pip.jpv", played in the background. Never throws: a
// missing or broken sound must never stop the calculator. The sound port itself beeps for a
// file it cannot play, so the one failure left is short memory while it starts the sound.
#pragma once

#include <filesystem>

#include "platform/Sound.h"

namespace ventaro::app {

void PlayPipSound(platform::Sound& sound, const std::filesystem::path& soundFile) noexcept;

}  // namespace ventaro::app
