// The key codes and characters the windows' handlers tell apart, as the keyboard reports them.
#pragma once

namespace ventaro::platform {

inline constexpr int kKeyUp = 38;     // key code of the Up arrow
inline constexpr int kKeyDown = 40;   // key code of the Down arrow
inline constexpr int kBackspace = 8;  // the character Backspace types
inline constexpr int kEnter = 13;     // the character Enter types
inline constexpr int kEscape = 27;    // the character Escape types

}  // namespace ventaro::platform
