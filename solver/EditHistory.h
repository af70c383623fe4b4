// The undo history of the Project Solver's edits, as the window's logic sees it: edits already
// made are taken on, undone and redone in order, and a clean point marks the project as last
// saved or opened. The Qt window keeps it on the toolkit's undo stack; EditList keeps it in
// memory for a window with no toolkit around it.
// Invariants: an edit taken on is never run again by taking it; taking one after an undo drops
// the edits that were undone, and with them a clean point among them (the saved state can then
// not be reached again).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "project/ProjectEdit.h"
#include "project/ProjectModel.h"

namespace ventaro::solver {

class EditHistory {
 public:
  virtual ~EditHistory() = default;
  // An edit just made to the project.
  virtual void Push(std::unique_ptr<project::ProjectEdit> edit) = 0;
  // Each does nothing when there is nothing to undo or redo.
  virtual void Undo(project::Project& project) = 0;
  virtual void Redo(project::Project& project) = 0;
  virtual bool CanUndo() const = 0;
  virtual bool CanRedo() const = 0;
  // The name of the edit the next Undo or Redo takes back or makes again; "" when none.
  virtual std::string UndoName() const = 0;
  virtual std::string RedoName() const = 0;
  // The project as it stands now is the saved one.
  virtual void MarkClean() = 0;
  virtual bool IsClean() const = 0;
  // No edits, and the project as it stands is the clean one.
  virtual void Clear() = 0;
};

// Where an edit just made goes: the window's logic, which keeps it on its history.
class EditRecorder {
 public:
  virtual ~EditRecorder() = default;
  virtual void Record(std::unique_ptr<project::ProjectEdit> edit) = 0;
};

// Drops every edit, for a presenter with no window's logic around it.
EditRecorder& NullEditRecorder();

class EditList final : public EditHistory {
 public:
  void Push(std::unique_ptr<project::ProjectEdit> edit) override;
  void Undo(project::Project& project) override;
  void Redo(project::Project& project) override;
  bool CanUndo() const override { return done_ > 0; }
  bool CanRedo() const override { return done_ < edits_.size(); }
  std::string UndoName() const override;
  std::string RedoName() const override;
  void MarkClean() override { clean_ = done_; }
  bool IsClean() const override { return clean_ == done_; }
  void Clear() override;

 private:
  std::vector<std::unique_ptr<project::ProjectEdit>> edits_;
  std::size_t done_ = 0;  // edits_[0, done_) are made, the rest undone
  std::optional<std::size_t> clean_ = 0;
};

// The window's title: "Office.vpj* — Ventaro", "Untitled — Ventaro"; the "*" while changed.
std::string WindowTitle(const std::string& projectTitle, bool changed);
// The Undo and Redo actions' texts: "Undo Draw Duct R7", or "Undo" alone when there is none.
std::string UndoText(const std::string& name);
std::string RedoText(const std::string& name);

}  // namespace ventaro::solver
