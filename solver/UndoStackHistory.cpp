#include "solver/UndoStackHistory.h"

#include <QString>
#include <utility>

namespace ventaro::solver {

class UndoStackHistory::Command final : public QUndoCommand {
 public:
  Command(UndoStackHistory& history, std::unique_ptr<project::ProjectEdit> edit)
      : QUndoCommand(QString::fromStdString(edit->Name())),
        history_(history),
        edit_(std::move(edit)) {}
  void undo() override {
    if (history_.working_) edit_->Undo(*history_.working_);
  }
  // The stack makes each command as it takes it, with no project to work on: the edit is made
  // already.
  void redo() override {
    if (history_.working_) edit_->Redo(*history_.working_);
  }

 private:
  UndoStackHistory& history_;
  std::unique_ptr<project::ProjectEdit> edit_;
};

UndoStackHistory::UndoStackHistory() = default;

UndoStackHistory::~UndoStackHistory() = default;

void UndoStackHistory::Push(std::unique_ptr<project::ProjectEdit> edit) {
  if (!edit) return;
  stack_.push(new Command(*this, std::move(edit)));
}

namespace {

// The project an undo or redo works on, for as long as it runs however it ends.
class Working {
 public:
  Working(project::Project*& working, project::Project& project) : working_(working) {
    working_ = &project;
  }
  ~Working() { working_ = nullptr; }
  Working(const Working&) = delete;
  Working& operator=(const Working&) = delete;

 private:
  project::Project*& working_;
};

}  // namespace

void UndoStackHistory::Undo(project::Project& project) {
  const Working working(working_, project);
  stack_.undo();
}

void UndoStackHistory::Redo(project::Project& project) {
  const Working working(working_, project);
  stack_.redo();
}

}  // namespace ventaro::solver
