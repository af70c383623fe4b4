#include "project/ProjectEdits.h"

#include <cstring>
#include <utility>

namespace ventaro::project {

DuctEdit::DuctEdit(std::string name, Made made, std::int16_t n, DuctRecord record, bool holdsBefore)
    : name_(std::move(name)), made_(made), n_(n), record_(record), holdsBefore_(holdsBefore) {}

void DuctEdit::Undo(Project& project) {
  const bool undone =
      (made_ == Made::Added ? project.DeleteDuct(n_) : project.InsertDuct(n_, record_)).ok();
  if (undone) project.HoldsResults = holdsBefore_;
}

void DuctEdit::Redo(Project& project) {
  if (made_ == Made::Added) {
    (void)project.InsertDuct(n_, record_);
  } else {
    (void)project.DeleteDuct(n_);
  }
}

std::unique_ptr<DuctEdit> DrawnDuct(const Project& project, bool holdsBefore) {
  const std::int16_t n = project.DuctCount();
  return std::make_unique<DuctEdit>("Draw Duct " + DuctLabel(project, n), DuctEdit::Made::Added, n,
                                    project.Ducts.back(), holdsBefore);
}

std::unique_ptr<DuctEdit> RemovedDuct(const Project& project) {
  const std::int16_t n = project.DuctCount();
  return std::make_unique<DuctEdit>("Remove Duct " + DuctLabel(project, n), DuctEdit::Made::Taken,
                                    n, project.Ducts.back(), project.HoldsResults);
}

std::unique_ptr<DuctEdit> DeletedDuct(const Project& project, std::int16_t n) {
  return std::make_unique<DuctEdit>(DeleteDuctName(project, n), DuctEdit::Made::Taken, n,
                                    project.Ducts.at(static_cast<std::size_t>(n)),
                                    project.HoldsResults);
}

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

ChangeRecordsEdit::ChangeRecordsEdit(std::string name, std::vector<Change> changes,
                                     bool holdsBefore, bool holdsAfter)
    : name_(std::move(name)),
      changes_(std::move(changes)),
      holdsBefore_(holdsBefore),
      holdsAfter_(holdsAfter) {}

void ChangeRecordsEdit::Undo(Project& project) {
  for (const Change& change : changes_)
    project.Ducts[static_cast<std::size_t>(change.number)] = change.before;
  project.HoldsResults = holdsBefore_;
}

void ChangeRecordsEdit::Redo(Project& project) {
  for (const Change& change : changes_)
    project.Ducts[static_cast<std::size_t>(change.number)] = change.after;
  project.HoldsResults = holdsAfter_;
}

double BoxField(const DuctRecord& duct, int box) {
  if (box >= 1 && box <= 7) return duct.*kBoxFields[box - 1];
  return box == 8 ? duct.Coefficient : 0;
}

void SetBoxField(DuctRecord& duct, int box, double value) {
  if (box >= 1 && box <= 7) duct.*kBoxFields[box - 1] = value;
  if (box == 8) duct.Coefficient = static_cast<float>(value);  // exact: it was a single
}

SetParameterEdit::SetParameterEdit(const Project& project, std::int16_t n, int box,
                                   const DuctRecord& before, std::vector<Copied> copied,
                                   bool holdsBefore)
    : name_(SetParameterName(box, DuctLabel(project, n), copied.size())),
      number_(n),
      box_(box),
      before_(before),
      after_(project.Ducts[static_cast<std::size_t>(n)]),
      copied_(std::move(copied)),
      holdsBefore_(holdsBefore),
      holdsAfter_(project.HoldsResults) {}

void SetParameterEdit::Undo(Project& project) {
  project.Ducts[static_cast<std::size_t>(number_)] = before_;
  for (const Copied& copy : copied_)
    SetBoxField(project.Ducts[static_cast<std::size_t>(copy.number)], box_, copy.before);
  project.HoldsResults = holdsBefore_;
}

void SetParameterEdit::Redo(Project& project) {
  project.Ducts[static_cast<std::size_t>(number_)] = after_;
  // Follow On handed every one of them duct n's value.
  const double value = BoxField(after_, box_);
  for (const Copied& copy : copied_)
    SetBoxField(project.Ducts[static_cast<std::size_t>(copy.number)], box_, value);
  project.HoldsResults = holdsAfter_;
}

std::unique_ptr<SetParameterEdit> ParameterSet(const Project& project, std::int16_t n, int box,
                                               const DuctRecord& before,
                                               const std::vector<double>& laterBefore,
                                               bool holdsBefore) {
  std::vector<SetParameterEdit::Copied> copied;
  for (std::size_t i = 0; i < laterBefore.size(); ++i) {
    const std::size_t k = static_cast<std::size_t>(n) + 1 + i;
    if (k >= project.Ducts.size()) break;
    // Compared bit for bit: a NaN typed over a NaN is no change, and -0 over 0 is one.
    const double now = BoxField(project.Ducts[k], box);
    if (std::memcmp(&now, &laterBefore[i], sizeof now) == 0) continue;
    copied.push_back({static_cast<std::int16_t>(k), laterBefore[i]});
  }
  if (copied.empty() && project.Ducts[static_cast<std::size_t>(n)] == before) return nullptr;
  copied.shrink_to_fit();
  return std::make_unique<SetParameterEdit>(project, n, box, before, std::move(copied),
                                            holdsBefore);
}

ClearModelEdit::ClearModelEdit(std::vector<DuctRecord> records, std::string title,
                               bool holdsResults)
    : records_(std::move(records)), title_(std::move(title)), holdsResults_(holdsResults) {}

// The title is swapped as the records are: the cleared project may have been saved under a
// name of its own since, and its redo gives that name back.
void ClearModelEdit::Undo(Project& project) {
  project.Ducts.swap(records_);
  project.ProjectTitle.swap(title_);
  project.ProjectSolved = false;
  project.HoldsResults = holdsResults_;
}

void ClearModelEdit::Redo(Project& project) {
  project.Ducts.swap(records_);
  project.ProjectTitle.swap(title_);
  project.ProjectSolved = false;
  project.HoldsResults = false;
}

std::string SetParameterName(int box, const std::string& ductLabel, std::size_t laterDucts) {
  static const char* const kFieldNames[9] = {
      "",           "Flow",     "Width",          "Height",
      "Length",     "Velocity", "Loss per Metre", "Equivalent Diameter",
      "Coefficient"};
  const char* field = box >= 1 && box <= 8 ? kFieldNames[box] : "Parameters";
  std::string name = std::string("Set ") + field + " of " + ductLabel;
  if (laterDucts == 1) name += " and 1 later duct";
  if (laterDucts > 1) name += " and " + std::to_string(laterDucts) + " later ducts";
  return name;
}

}  // namespace ventaro::project
