// Dialogs that answer from a script and record every message shown.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
// Beside this header, for the benchmarks that include it by its path from the top.
#include "LentPrinter.h"

using namespace ventaro;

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
  // File dialogs answer with these paths in order; an empty path, or none left, is a Cancel.
  std::deque<std::string> files;
  std::vector<platform::FileDialogOptions> fileDialogs;
  std::deque<int> copies;  // print dialog answers; none left is a Cancel
  // The printer an answer hands out: one from printers when set, else one that draws on the
  // printer lent, which the test reads afterwards. With neither, every answer is a Cancel.
  std::function<std::unique_ptr<platform::Printer>()> printers;
  platform::Printer* lent = nullptr;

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
  std::optional<platform::FileChoice> SaveFile(const platform::FileDialogOptions& o) override {
    return Choose(o);
  }
  std::optional<platform::FileChoice> OpenFile(const platform::FileDialogOptions& o) override {
    return Choose(o);
  }
  platform::ChosenPrinter ChoosePrinter() override {
    if (copies.empty() || (!printers && !lent)) return {};
    const int n = copies.front();
    copies.pop_front();
    if (printers) return {printers(), n};
    return {std::make_unique<LentPrinter>(*lent), n};
  }

 private:
  std::optional<platform::FileChoice> Choose(const platform::FileDialogOptions& o) {
    fileDialogs.push_back(o);
    if (files.empty()) return std::nullopt;
    const std::string path = files.front();
    files.pop_front();
    if (path.empty()) return std::nullopt;
    return platform::FileChoice{path, std::filesystem::path(path).filename().string()};
  }
};

class FixedClock : public platform::Clock {
 public:
  platform::LocalTime now;
  platform::LocalTime Now() const override { return now; }
};
