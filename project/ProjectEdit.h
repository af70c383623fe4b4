// One change the user made to the project, as the undo history keeps it: its name as the Undo
// and Redo actions show it ("Draw Duct R7") and what takes it back and makes it again.
// Invariants: Undo and Redo are each other's inverse on the project as the edit left it; each
// changes only what the edit changed.
#pragma once

#include <string>

#include "project/ProjectModel.h"

namespace ventaro::project {

class ProjectEdit {
 public:
  virtual ~ProjectEdit() = default;
  virtual std::string Name() const = 0;
  virtual void Undo(Project& project) = 0;
  virtual void Redo(Project& project) = 0;
};

}  // namespace ventaro::project
