// A check of an installed program, for its tests: with VENTARO_QUIT_AFTER_START=1 in the
// environment the program starts as usual, writes every message its start-up shows to stderr
// ("ventaro: message: ...") and answers it with the default button, and once the calculator is
// on screen reports the folders it uses ("ventaro: program directory: ...", "ventaro: sound:
// ...", with " (missing)" when the sound is not there) and quits, with status 0 when the
// sound was found, 1 when not. Nothing changes without the variable.
#pragma once

#include <filesystem>

namespace ventaro::app {

class Program;

bool QuitAfterStartRequested();

// Call before Program::Start(): the messages of the start-up are modal and shown inside it.
void QuitAfterStart(Program& program, std::filesystem::path programDir,
                    std::filesystem::path soundFile);

}  // namespace ventaro::app
