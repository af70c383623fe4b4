#include "solver/EditHistory.h"

#include <utility>

namespace ventaro::solver {

EditRecorder& NullEditRecorder() {
  class Dropping final : public EditRecorder {
   public:
    void Record(std::unique_ptr<project::ProjectEdit>) override {}
  };
  static Dropping dropping;
  return dropping;
}

void EditList::Push(std::unique_ptr<project::ProjectEdit> edit) {
  if (!edit) return;
  edits_.resize(done_);
  if (clean_ && *clean_ > done_) clean_.reset();
  edits_.push_back(std::move(edit));
  ++done_;
}

void EditList::Undo(project::Project& project) {
  if (!CanUndo()) return;
  // An edit that cannot be undone (memory running out) stays made.
  edits_[done_ - 1]->Undo(project);
  --done_;
}

void EditList::Redo(project::Project& project) {
  if (!CanRedo()) return;
  edits_[done_]->Redo(project);
  ++done_;
}

std::string EditList::UndoName() const {
  return CanUndo() ? edits_[done_ - 1]->Name() : std::string();
}

std::string EditList::RedoName() const {
  return CanRedo() ? edits_[done_]->Name() : std::string();
}

void EditList::Clear() {
  edits_.clear();
  done_ = 0;
  clean_ = 0;
}

std::string WindowTitle(const std::string& projectTitle, bool changed) {
  return (projectTitle.empty() ? std::string("Untitled") : projectTitle) + (changed ? "*" : "") +
         " \u2014 Ventaro";
}

std::string UndoText(const std::string& name) {
  return name.empty() ? std::string("Undo") : "Undo " + name;
}

std::string RedoText(const std::string& name) {
  return name.empty() ? std::string("Redo") : "Redo " + name;
}

}  // namespace ventaro::solver
