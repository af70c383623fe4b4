// Deleting one duct from anywhere in the project, as an edit that can be taken back: the ducts
// after it move down by one, and its name tells the user so.
// Invariants: Undo puts the very record back at its number (every field, the never-used Reserved
// one included) and the project's results flag as it was; Redo erases it again.
#pragma once

#include <cstdint>
#include <string>

#include "project/ProjectEdit.h"
#include "project/ProjectModel.h"

namespace ventaro::project {

// What deleting duct n of project (as it is before the delete) is called: "Delete Duct R3 (ducts 4
// to 9 renumbered 3 to 8)", "Delete Duct R8 (duct 9 renumbered 8)", or, for the last duct,
// "Delete Duct R9".
std::string DeleteDuctName(const Project& project, std::int16_t n);

class DeleteDuctEdit final : public ProjectEdit {
 public:
  // The delete of duct n (1 to DuctCount) of project as it is now; Redo makes it.
  DeleteDuctEdit(const Project& project, std::int16_t n);

  std::string Name() const override { return name_; }
  void Undo(Project& project) override;
  void Redo(Project& project) override;
  // The number the deleted duct had, and has again once undone.
  std::int16_t Duct() const { return n_; }

 private:
  std::int16_t n_;
  DuctRecord record_;
  bool heldResults_;
  std::string name_;
};

}  // namespace ventaro::project
