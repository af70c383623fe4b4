// The calculation log: result rows collected from the calculator, written to a tab-separated
// text file ("vlg") and shown in the desktop's viewer. The log lives in memory only; it holds
// at most 32,767 records and every record holds readable numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Result.h"
#include "platform/Viewer.h"
#include "settings/Settings.h"

namespace ventaro::lite {

struct LogEntry {
  float Flow = 0;          // txtInputA: L/s under bases 0 to 2, the width in mm under 3 and 4
  float Width = 0;         // [mm]
  float Height = 0;        // [mm]
  float Ratio = 0;         // the larger side over the smaller, to one decimal
  float Velocity = 0;      // [m/s]
  float LossPerMetre = 0;  // [Pa/m]
  std::int16_t Basis = 0;
};

inline constexpr std::int16_t kMaxLogRecords = 32767;
inline constexpr const char* kLogFilter = "Ventaro Logs (*.vlg)|*.vlg|All Files (*.*)|*.*";

struct MinorLogState {
  std::vector<LogEntry> MinorLog;
  // How many records the log holds; the vector is the only count there is.
  std::size_t Count() const { return MinorLog.size(); }
  bool Full() const { return Count() >= static_cast<std::size_t>(kMaxLogRecords); }
  void Empty() { MinorLog.clear(); }
};

// A record from a row's values as the grid shows them, the flow box's number and the basis; or
// why the row cannot be logged: a value beyond single precision or a side not above zero. The
// calculator passes such a row over without a word, as it does a row that is not a result.
platform::Result<LogEntry> MakeLogEntry(double flow, double width, double height, double velocity,
                                        double loss, std::int16_t basis);

// The whole file: title, date (14-Mar-05), time (02:35 PM), heads, one line per record, CR LF
// after every line. The clock is read for the date line and again for the time line.
std::string LogFileText(const MinorLogState& log, const platform::Clock& clock);

// The save dialog of Record Log and the open dialog of Open Log: log files, starting in DefPath.
platform::FileDialogOptions RecordLogDialog(const settings::Settings& settings);
platform::FileDialogOptions OpenLogDialog(const settings::Settings& settings);

// Writes the log to the file at path, which the user chose. Once written, DefPath becomes the
// file's folder (unless the configuration file could not hold it: see StorableFolder) and the
// log is emptied. A failed write gives the writer's failure, naming the file, and leaves
// everything as it was. Nothing is shown here.
platform::Result<void> RecordLog(MinorLogState& log, settings::Settings& settings,
                                 const std::string& path, const platform::Clock& clock);

// Shows the log file at path, which the user chose, in the viewer; DefPath becomes its folder,
// as above. A viewer that cannot be started fails with the message for the user as its reason,
// naming the file; the folder then stays.
platform::Result<void> OpenLog(settings::Settings& settings, const std::string& path,
                               platform::Viewer& viewer);

bool OpenInViewer(platform::Viewer& viewer, const std::string& fileName);

}  // namespace ventaro::lite
