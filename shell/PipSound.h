// The program's sound, the shipped "Pip.jpv", played in the background. Never throws: a
// missing or broken sound must never stop the calculator.
#pragma once

#include <filesystem>

#include "shell/platform/Sound.h"

namespace sound {

void PlayPipSound(platform::Sound& sound, const std::filesystem::path& soundFile) noexcept;

}  // namespace sound
