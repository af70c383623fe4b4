// The Project Solver's undo history on the toolkit's undo stack: each command owns one edit of
// the project, already made when it is pushed, so pushing it does not make it again.
#pragma once

#include <QUndoStack>
#include <memory>
#include <string>

#include "solver/EditHistory.h"

namespace ventaro::solver {

class UndoStackHistory final : public EditHistory {
 public:
  UndoStackHistory();
  ~UndoStackHistory() override;
  UndoStackHistory(const UndoStackHistory&) = delete;
  UndoStackHistory& operator=(const UndoStackHistory&) = delete;

  void Push(std::unique_ptr<project::ProjectEdit> edit) override;
  void Undo(project::Project& project) override;
  void Redo(project::Project& project) override;
  bool CanUndo() const override { return stack_.canUndo(); }
  bool CanRedo() const override { return stack_.canRedo(); }
  std::string UndoName() const override { return stack_.undoText().toStdString(); }
  std::string RedoName() const override { return stack_.redoText().toStdString(); }
  void MarkClean() override { stack_.setClean(); }
  bool IsClean() const override { return stack_.isClean(); }
  void Clear() override { stack_.clear(); }

 private:
  class Command;
  QUndoStack stack_;
  // The project the stack's undo or redo under way works on; none outside them.
  project::Project* working_ = nullptr;
};

}  // namespace ventaro::solver
