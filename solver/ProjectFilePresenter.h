// The Project Solver's file actions as the user meets them: the file dialogs, the questions
// before them and the messages after them, around the project file's reads and writes, which
// themselves tell nobody anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Dialogs.h"
#include "project/ProjectFile.h"
#include "project/ProjectModel.h"
#include "settings/Settings.h"

namespace ventaro::solver {

inline constexpr const char* kProjectFilter = "Ventaro Projects (*.vpj)|*.vpj|All Files (*.*)|*.*";
inline constexpr const char* kSavedMessage = "Ventaro Project Saved";
inline constexpr const char* kClearQuestion = "Clear Existing Project?";

// What the Project Solver window does around a load. A load with no window around it passes
// NullLoadWindow.
class LoadWindow {
 public:
  virtual ~LoadWindow() = default;
  virtual void HideParameters() = 0;  // the Duct Parameters dialog, its scroll bar to 1
  virtual void RedrawGrid() = 0;
  virtual void ShowDuctParameters(std::int16_t n) = 0;  // duct DuctCount after a load
  virtual bool ParametersWanted() = 0;                  // chkParam is checked
  virtual void ShowParameters() = 0;
  // Whether the project in memory may go for the one a load brings: by default asks "Clear
  // Existing Project?" when it has ducts.
  virtual bool MayDiscard(const project::Project& project, platform::Dialogs& dialogs);
  // The file the project was just read from, by its path as the load had it.
  virtual void Loaded(const std::string& /*path*/) {}

 protected:
  LoadWindow() = default;
  LoadWindow(const LoadWindow&) = default;
  LoadWindow& operator=(const LoadWindow&) = default;
};

class NullLoadWindow final : public LoadWindow {
 public:
  void HideParameters() override {}
  void RedrawGrid() override {}
  void ShowDuctParameters(std::int16_t) override {}
  bool ParametersWanted() override { return false; }
  void ShowParameters() override {}
};

// Asks for a file and writes the project to it. The title becomes the chosen name; on success
// DefPath becomes its folder, the saved message shows, SolveAborted is cleared and the path
// written is returned. A cancel writes nothing; a failed write is told of in the Save box
// where it happens. Either gives no path.
std::optional<std::string> SaveProject(project::Project& project, settings::Settings& settings,
                                       platform::Dialogs& dialogs);

// Asks (through the window's MayDiscard) whether to clear the project, then for a file, and
// replaces the project by the file's records only when all of them were read. Returns true when
// loaded. Given a path, that file is read without the open dialog, after the same question; a
// file that cannot be read is reported by its name and the project stays as it was.
bool LoadProject(project::Project& project, settings::Settings& settings,
                 platform::Dialogs& dialogs, LoadWindow& window,
                 const std::optional<std::string>& path = std::nullopt);

// Writes the project as SolvedCopyName(ProjectTitle) into projectFolder (the folder of the
// project file just saved). Silent on success; a failure is reported and returns false.
bool SaveSolvedCopy(const project::Project& project, const std::string& projectFolder,
                    platform::Dialogs& dialogs);

}  // namespace ventaro::solver
