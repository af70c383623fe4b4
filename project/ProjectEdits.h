// The edits the Project Solver makes to a project, as its undo history keeps them. Each keeps
// only what it changed: a drawn or removed duct its one record, a change of parameters the
// records it changed (before and after), Clear Model the records it cleared, once.
// Invariants: an edit is undone and redone only on the project as it left it, in history order,
// so the last duct a DrawDuctEdit undoes is the one it drew. Undone, an edit gives back whether
// the records held a solution's results; redone, it leaves that as the edit itself did.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "project/ProjectEdit.h"
#include "project/ProjectModel.h"

namespace ventaro::project {

// A duct drawn at the end of the project.
class DrawDuctEdit final : public ProjectEdit {
 public:
  // Taken just after the duct was appended; holdsResults as the project was before.
  DrawDuctEdit(const Project& project, bool holdsResults);
  std::string Name() const override;
  void Undo(Project& project) override;
  void Redo(Project& project) override;

 private:
  DuctRecord duct_;
  std::int16_t number_;
  bool holdsResults_;
};

// The last duct removed.
class RemoveDuctEdit final : public ProjectEdit {
 public:
  // Taken just before the duct goes.
  explicit RemoveDuctEdit(const Project& project);
  std::string Name() const override;
  void Undo(Project& project) override;
  void Redo(Project& project) override;

 private:
  DuctRecord duct_;
  std::int16_t number_;
  bool holdsResults_;
};

// Some records changed in place, the count of ducts the same: a parameter typed (with its
// Follow On copies), summed flows.
class ChangeRecordsEdit final : public ProjectEdit {
 public:
  struct Change {
    std::int16_t number;
    DuctRecord before;
    DuctRecord after;
  };
  ChangeRecordsEdit(std::string name, std::vector<Change> changes, bool holdsBefore,
                    bool holdsAfter);
  std::string Name() const override { return name_; }
  void Undo(Project& project) override;
  void Redo(Project& project) override;
  const std::vector<Change>& Changes() const { return changes_; }
  // Named once what it changed is known.
  void Rename(std::string name) { name_ = std::move(name); }

 private:
  std::string name_;
  std::vector<Change> changes_;
  bool holdsBefore_;
  bool holdsAfter_;
};

// The records from duct `first` on that differ from `before` (the same records as they were
// before the change), as a named edit; null when none differs. holdsBefore is whether the
// records held results before the change.
std::unique_ptr<ChangeRecordsEdit> RecordsChanged(std::string name, const Project& project,
                                                  std::int16_t first,
                                                  const std::vector<DuctRecord>& before,
                                                  bool holdsBefore);

// The project cleared: its records (as typed, when it was solved), its title and whether they
// held results go back on undo; the project comes back unsolved.
class ClearModelEdit final : public ProjectEdit {
 public:
  ClearModelEdit(std::vector<DuctRecord> records, std::string title, bool holdsResults);
  std::string Name() const override { return "Clear Model"; }
  void Undo(Project& project) override;
  void Redo(Project& project) override;

 private:
  // While undone the project holds the records and this the empty project's.
  std::vector<DuctRecord> records_;
  std::string title_;
  bool holdsResults_;
};

// "Set Flow of R3", "Set Flow of R3 and 4 later ducts": the committed box's field, the duct
// shown, and how many later ducts took the value too.
std::string SetParameterName(int box, const std::string& ductLabel, std::size_t laterDucts);

}  // namespace ventaro::project
