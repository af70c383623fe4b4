// The edits the Project Solver makes to a project, as its undo history keeps them. Each keeps
// only what it changed: a duct drawn, removed or deleted its one record, a value typed the record
// of its duct and the one field of each later duct Follow On gave it to, summed flows the records
// they changed (before and after), Clear Model the records it cleared, once. Invariants: an edit is
// undone and redone only on the project as it left it, in history order, so the duct a DuctEdit
// takes away is the one it added. Undone, an edit gives back whether the records held a solution's
// results; redone, it leaves that as the edit itself did.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "project/ProjectEdit.h"
#include "project/ProjectModel.h"

namespace ventaro::project {

// One duct added to the project or taken from it at its number: drawn at the end, the last one
// removed, or one deleted from anywhere (the ducts after it moving down by one). Undo puts the
// very record back (every field, the never-used Reserved one included) or takes it away again,
// and gives back whether the records held results; Redo makes the edit again.
class DuctEdit final : public ProjectEdit {
 public:
  enum class Made { Added, Taken };
  DuctEdit(std::string name, Made made, std::int16_t n, DuctRecord record, bool holdsBefore);
  std::string Name() const override { return name_; }
  void Undo(Project& project) override;
  void Redo(Project& project) override;
  // The duct's number, which the others around it keep or are renumbered from.
  std::int16_t Duct() const { return n_; }

 private:
  std::string name_;
  Made made_;
  std::int16_t n_;
  DuctRecord record_;
  bool holdsBefore_;
};

// "Draw Duct R7": the last duct of project, just appended; holdsBefore as the project was
// before it.
std::unique_ptr<DuctEdit> DrawnDuct(const Project& project, bool holdsBefore);
// "Remove Duct R7": the last duct of project, about to be removed.
std::unique_ptr<DuctEdit> RemovedDuct(const Project& project);
// Duct n (1 to DuctCount) of project, about to be deleted, named by DeleteDuctName.
std::unique_ptr<DuctEdit> DeletedDuct(const Project& project, std::int16_t n);
// What deleting duct n of project (as it is before the delete) is called: "Delete Duct R3
// (ducts 4 to 9 renumbered 3 to 8)", "Delete Duct R8 (duct 9 renumbered 8)", or, for the last
// duct, "Delete Duct R9".
std::string DeleteDuctName(const Project& project, std::int16_t n);

// Some records changed in place, the count of ducts the same: summed flows.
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

 private:
  std::string name_;
  std::vector<Change> changes_;
  bool holdsBefore_;
  bool holdsAfter_;
};

// The field a Duct Parameters box shows, 1 Flow to 8 Coefficient (a single, given as a double).
double BoxField(const DuctRecord& duct, int box);
void SetBoxField(DuctRecord& duct, int box, double value);

// A value committed in a Duct Parameters box: duct n's record as stored, and the later ducts
// Follow On gave the same field, each kept as the one value it had before.
class SetParameterEdit final : public ProjectEdit {
 public:
  struct Copied {
    std::int16_t number;
    double before;  // the later duct's value of the field before the copy
  };
  SetParameterEdit(const Project& project, std::int16_t n, int box, const DuctRecord& before,
                   std::vector<Copied> copied, bool holdsBefore);
  std::string Name() const override { return name_; }
  void Undo(Project& project) override;
  void Redo(Project& project) override;
  std::size_t CopiedCount() const { return copied_.size(); }

 private:
  std::string name_;
  std::int16_t number_;
  int box_;
  DuctRecord before_;
  DuctRecord after_;
  std::vector<Copied> copied_;
  bool holdsBefore_;
  bool holdsAfter_;
};

// What committing box `box` of duct n changed, given duct n's record before and the field of
// every later duct before (laterBefore[0] for duct n + 1); null when it changed nothing.
std::unique_ptr<SetParameterEdit> ParameterSet(const Project& project, std::int16_t n, int box,
                                               const DuctRecord& before,
                                               const std::vector<double>& laterBefore,
                                               bool holdsBefore);

// The project cleared: its records (as typed, when it was solved), its title and whether they
// held results go back on undo; the project comes back unsolved. The cleared project's title,
// which a save may have given it since, comes back on redo.
class ClearModelEdit final : public ProjectEdit {
 public:
  ClearModelEdit(std::vector<DuctRecord> records, std::string title, bool holdsResults);
  std::string Name() const override { return "Clear Model"; }
  void Undo(Project& project) override;
  void Redo(Project& project) override;

 private:
  // While undone the project holds the records and title, and these the cleared project's.
  std::vector<DuctRecord> records_;
  std::string title_;
  bool holdsResults_;
};

// "Set Flow of R3", "Set Flow of R3 and 4 later ducts": the committed box's field, the duct
// shown, and how many later ducts took the value too.
std::string SetParameterName(int box, const std::string& ductLabel, std::size_t laterDucts);

}  // namespace ventaro::project
