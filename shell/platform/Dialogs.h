// What the system asks of its platform's dialogs: message boxes and the input box.
// Production binds the Qt adapter; tests answer from a script.
#pragma once

#include <string>

namespace platform {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Yes, No };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Blocks until the user answers and returns the button pressed.
  virtual Answer MessageBox(const std::string& prompt, const std::string& title, Buttons buttons,
                            Icon icon) = 0;
  // Returns the typed text; empty text on Cancel.
  virtual std::string InputBox(const std::string& prompt, const std::string& title) = 0;
};

}  // namespace platform
