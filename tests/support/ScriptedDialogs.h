// Dialogs that answer from a script and record every message shown.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "shell/platform/Clock.h"
#include "shell/platform/Dialogs.h"

struct ShownMessage {
  std::string prompt;
  std::string title;
  platform::Buttons buttons;
  platform::Icon icon;
};

class ScriptedDialogs : public platform::Dialogs {
 public:
  std::deque<platform::Answer> answers;  // taken in order; Ok when empty
  std::deque<std::string> inputs;
  std::vector<ShownMessage> shown;

  platform::Answer MessageBox(const std::string& prompt, const std::string& title,
                              platform::Buttons buttons, platform::Icon icon) override {
    shown.push_back({prompt, title, buttons, icon});
    if (answers.empty()) return platform::Answer::Ok;
    const auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::string InputBox(const std::string& prompt, const std::string& title) override {
    shown.push_back({prompt, title, platform::Buttons::OkCancel, platform::Icon::None});
    if (inputs.empty()) return {};
    auto text = inputs.front();
    inputs.pop_front();
    return text;
  }
};

class FixedClock : public platform::Clock {
 public:
  platform::LocalTime now;
  platform::LocalTime Now() const override { return now; }
};
