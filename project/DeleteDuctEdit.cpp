#include "project/DeleteDuctEdit.h"

namespace ventaro::project {

std::string DeleteDuctName(const Project& project, std::int16_t n) {
  std::string name = "Delete Duct " + DuctLabel(project, n);
  const int last = project.DuctCount();
  if (n >= last) return name;
  const std::string from = std::to_string(n + 1);
  const std::string to = std::to_string(n);
  if (n + 1 == last) return name + " (duct " + from + " renumbered " + to + ")";
  return name + " (ducts " + from + " to " + std::to_string(last) + " renumbered " + to + " to " +
         std::to_string(last - 1) + ")";
}

DeleteDuctEdit::DeleteDuctEdit(const Project& project, std::int16_t n)
    : n_(n),
      record_(project.Ducts.at(static_cast<std::size_t>(n))),
      heldResults_(project.HoldsResults),
      name_(DeleteDuctName(project, n)) {}

void DeleteDuctEdit::Undo(Project& project) {
  if (project.InsertDuct(n_, record_)) project.HoldsResults = heldResults_;
}

void DeleteDuctEdit::Redo(Project& project) {
  project.DeleteDuct(n_);
}

}  // namespace ventaro::project
