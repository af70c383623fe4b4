#include "lite/CalculationLog.h"

#include <cmath>
#include <filesystem>
#include <utility>

#include "calc/Rounding.h"
#include "platform/NumberText.h"
#include "platform/SafeFile.h"

namespace ventaro::lite {
namespace {

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string TwoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

std::optional<float> Single(double value) {
  if (std::fabs(value) > 3.4028234663852886e38) return std::nullopt;
  return static_cast<float>(value);
}

platform::FileDialogOptions LogDialog(const settings::Settings& settings, bool saving) {
  platform::FileDialogOptions options;
  options.filter = kLogFilter;
  options.defaultExt = "vlg";
  options.initialDir = settings.DefPath;
  options.confirmReplace = saving;
  return options;
}

std::string FolderOf(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

// The file's folder becomes the dialogs' default, unless the configuration file could not
// hold it; the default then stays where it was.
void KeepFolder(settings::Settings& settings, const std::string& path) {
  std::string folder = FolderOf(path);
  if (settings::StorableFolder(folder)) settings.DefPath = std::move(folder);
}

}  // namespace

platform::Result<LogEntry> MakeLogEntry(double flow, double width, double height, double velocity,
                                        double loss, std::int16_t basis) {
  const auto f = Single(flow), w = Single(width), h = Single(height), v = Single(velocity),
             l = Single(loss);
  if (!f || !w || !h || !v || !l) return platform::Fail("a value is beyond single precision");
  if (!(*w > 0) || !(*h > 0)) return platform::Fail("a side of the duct is not above zero");
  LogEntry entry{*f, *w, *h, 0, *v, *l, basis};
  const float wide = *w / *h;
  const float tall = *h / *w;
  const float larger = tall >= wide ? tall : wide;
  // To one decimal as its text shows it.
  entry.Ratio = static_cast<float>(calc::RoundToPattern(larger, 1));
  return entry;
}

std::string LogFileText(const MinorLogState& log, const platform::Clock& clock) {
  const std::string end = "\r\n";
  std::string text = "Ventaro Minor Calculation Log" + end;
  const auto date = clock.Now();
  text += TwoDigits(date.day) + "-" + kMonths[(date.month + 11) % 12] + "-" +
          TwoDigits(date.year % 100) + end;
  const auto time = clock.Now();
  const int hour = time.hour % 12 == 0 ? 12 : time.hour % 12;
  text += TwoDigits(hour) + ":" + TwoDigits(time.minute) + (time.hour < 12 ? " AM" : " PM") + end;
  text += "Flow\tWidth\tHeight\tRatio\tVel\tPa/m\tCalculation Basis" + end;
  for (const LogEntry& e : log.MinorLog) {
    for (float value : {e.Flow, e.Width, e.Height, e.Ratio, e.Velocity, e.LossPerMetre}) {
      text += platform::ShortestSingle(value) + "\t";
    }
    text += std::to_string(e.Basis) + end;
  }
  return text;
}

platform::FileDialogOptions RecordLogDialog(const settings::Settings& settings) {
  return LogDialog(settings, true);
}

platform::FileDialogOptions OpenLogDialog(const settings::Settings& settings) {
  return LogDialog(settings, false);
}

platform::Result<void> RecordLog(MinorLogState& log, settings::Settings& settings,
                                 const std::string& path, const platform::Clock& clock) {
  auto written = platform::WriteFileSafely(path, LogFileText(log, clock));
  if (!written) return written;
  KeepFolder(settings, path);
  log.Empty();
  return {};
}

platform::Result<void> OpenLog(settings::Settings& settings, const std::string& path,
                               platform::Viewer& viewer) {
  if (!OpenInViewer(viewer, path)) return platform::FailNaming(platform::NoViewerText(path), path);
  KeepFolder(settings, path);
  return {};
}

bool OpenInViewer(platform::Viewer& viewer, const std::string& fileName) {
  return viewer.OpenInViewer(fileName);
}

}  // namespace ventaro::lite
