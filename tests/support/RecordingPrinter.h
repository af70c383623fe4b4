// A printer for tests that check pages without one: a draw list on a US Letter page less a
// quarter inch all round, 11520 x 15120 twips upright (the two swapped on its side), which
// starts upright as a printer does. EndDoc fails for the documents the test names.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "support/DrawnLines.h"

using namespace ventaro;

class RecordingPrinter : public platform::DrawList {
 public:
  static constexpr double kShortSide = 11520;
  static constexpr double kLongSide = 15120;
  using Calls = ::Calls;

  // The failures EndDoc gives, by the number of the document it ends (from 1); the rest end
  // well. A failed document is listed like the others.
  std::map<int, platform::Failure> endDocFailures;

  RecordingPrinter() : DrawList(kShortSide, kLongSide) {}
  RecordingPrinter(const RecordingPrinter&) = delete;
  RecordingPrinter& operator=(const RecordingPrinter&) = delete;

  platform::Result<void> EndDoc() override {
    (void)DrawList::EndDoc();
    ++ended_;
    if (const auto failure = endDocFailures.find(ended_); failure != endDocFailures.end())
      return failure->second;
    return {};
  }

  // The lines of each document, its EndDoc the last; lines after the last EndDoc are left out.
  std::vector<Calls> Documents() const {
    std::vector<Calls> documents;
    Calls current;
    for (const auto& call : Lines(*this)) {
      current.push_back(call);
      if (call == "EndDoc") {
        documents.push_back(current);
        current.clear();
      }
    }
    return documents;
  }

  // The lines of each page of a document, split at its NewPage lines (which are left out).
  static std::vector<Calls> Pages(const Calls& document) {
    std::vector<Calls> pages(1);
    for (const auto& call : document) {
      if (call == "NewPage")
        pages.emplace_back();
      else
        pages.back().push_back(call);
    }
    return pages;
  }

  // The texts printed in lines, without their positions and fonts.
  static Calls Texts(const Calls& of) {
    Calls texts;
    for (const auto& call : of) {
      if (call.rfind("Text ", 0) != 0) continue;
      const auto open = call.find(" \"", call.find('"', call.find('"') + 1) + 1);
      texts.push_back(call.substr(open + 2, call.size() - open - 3));
    }
    return texts;
  }

 private:
  int ended_ = 0;
};
