#include "settings/Config.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/NumberText.h"
#include "platform/SafeFile.h"
#include "platform/ShownText.h"
#include "settings/OptionsPresenter.h"

namespace ventaro::settings {
namespace {

using platform::Where;

// The longest configuration file read. Its nine lines are a folder, which a path of PATH_MAX
// (4096 bytes) bounds, and eight short numbers; 64 KiB leaves room for any hand edit and
// keeps an endless or mistaken file from being read whole.
constexpr std::size_t kLongestFile = std::size_t{64} << 10;

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// A number item. A value the program could not write back is refused as out of range.
platform::ParsedNumber ReadNumber(const std::string& line) {
  return platform::ParseNumber(line, Where::File);
}

// An integer item: a number rounded half to even that fits 16 bits.
std::optional<std::int16_t> ReadInteger(const std::string& line) {
  const auto read = ReadNumber(line);
  if (read.refusal != platform::Refusal::None) return std::nullopt;
  const double rounded = std::nearbyint(read.value);
  if (rounded < -32768 || rounded > 32767) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

std::string ReadQuoted(const std::string& line) {
  std::string text = line;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.erase(0, 1);
  if (text.empty() || text.front() != '"') {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
  }
  const auto close = text.find('"', 1);
  return text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

}  // namespace

Settings DefaultSettings(const std::filesystem::path& programDir) {
  Settings s;
  s.DefPath = programDir.string();
  s.ConfigFile = kDefaultConfigFile;
  return s;
}

std::string SettingsFileText(const Settings& s) {
  const std::string end = "\r\n";
  std::string out;
  out += "\"" + s.DefPath + "\"" + end;
  out += std::to_string(s.CalcBasis) + end;
  out += platform::Shortest(s.MaxLPM, Where::File) + end;
  out += platform::Shortest(s.MaxVelocity, Where::File) + end;
  out += platform::Shortest(s.AnalysisWidth, Where::File) + end;
  out += std::to_string(s.RoundOff) + end;
  out += platform::Shortest(s.FluidTemp, Where::File) + end;
  out += platform::Shortest(s.SurfaceRoughness1, Where::File) + end;
  out += platform::Shortest(s.SurfaceRoughness2, Where::File) + end;
  return out;
}

platform::Result<Settings> ReadSettingsFile(const std::filesystem::path& file) {
  auto text = platform::ReadWholeFile(file, kLongestFile);
  // The reader's failure names the file already.
  if (!text) return text.error();
  return ReadSettingsText(*text, file);
}

platform::Result<Settings> ReadSettingsText(const std::string& text,
                                            const std::filesystem::path& file) {
  const auto lines = SplitLines(text);
  if (lines.size() < 9) {
    return platform::Fail("the file has " + std::to_string(lines.size()) + " lines, 9 expected",
                          file.string());
  }
  Settings s;
  s.ConfigFile = file.filename().string();
  s.DefPath = ReadQuoted(lines[0]);
  auto bad = [&](int line, const char* what) {
    return platform::Fail(
        std::string(what) + " expected, found \"" +
            platform::ShownText(lines[static_cast<size_t>(line - 1)], platform::TextBytes::Utf8) +
            "\"",
        file.string(), line);
  };
  const auto basis = ReadInteger(lines[1]);
  if (!basis) return bad(2, "an integer");
  s.CalcBasis = *basis;
  // Lines 3 to 9 hold what the Options dialog's number boxes edit, and are held to what those
  // boxes take: a hand-edited value the dialog would refuse is a fault of the file.
  double* const fields[] = {&s.MaxLPM,    &s.MaxVelocity,       &s.AnalysisWidth,    nullptr,
                            &s.FluidTemp, &s.SurfaceRoughness1, &s.SurfaceRoughness2};
  static_assert(std::size(fields) == std::size(kNumberBoxes));
  for (size_t i = 0; i < std::size(kNumberBoxes); ++i) {
    const Box box = kNumberBoxes[i];
    const int number = static_cast<int>(3 + i);
    const std::string& line = lines[static_cast<size_t>(number - 1)];
    const bool roundOff = box == Box::RoundOff;
    const auto read = ReadNumber(line);
    const std::string shown = "\"" + platform::ShownText(line, platform::TextBytes::Utf8) + "\"";
    if (read.refusal == platform::Refusal::NotANumber) {
      return bad(number, roundOff ? "an integer" : "a number");
    }
    if (read.refusal == platform::Refusal::OutOfRange) {
      return platform::Fail(
          std::string(Caption(box)) + ": " + shown + " " + platform::RefusalText(read.refusal),
          file.string(), number);
    }
    if (const auto range = OutOfRange(box, read.value, Where::File)) {
      return platform::Fail(std::string(Caption(box)) + " must be " + *range + ", found " + shown,
                            file.string(), number);
    }
    if (roundOff) {
      s.RoundOff = static_cast<std::int16_t>(std::nearbyint(read.value));
    } else {
      *fields[i] = read.value;
    }
  }
  return s;
}

std::string FindConfigFile(const std::filesystem::path& programDir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(programDir, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.' || name.size() < 4) continue;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::error_code typeError;
    if (ext == ".cfg" && it->is_regular_file(typeError)) names.push_back(name);
  }
  if (names.empty()) return {};
  // User.cfg comes first, so that an unreadable file of another name never leads the defaults
  // path to overwrite a good User.cfg; the others in alphabetical order, letter case ignored.
  auto key = [](const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::make_pair(lower != "user.cfg", lower);
  };
  return *std::min_element(
      names.begin(), names.end(),
      [&](const std::string& x, const std::string& y) { return key(x) < key(y); });
}

LoadOutcome LoadSettings(Settings& settings, const std::filesystem::path& programDir) {
  settings.ConfigFile = FindConfigFile(programDir);
  if (!settings.ConfigFile.empty()) {
    if (auto read = ReadSettingsFile(programDir / settings.ConfigFile)) {
      settings = std::move(*read);
      return {};
    }
  }

  const Settings defaults = DefaultSettings(programDir);
  settings = defaults;
  settings.ConfigFile.clear();
  LoadOutcome outcome{
      true, platform::WriteFileSafely(programDir / kDefaultConfigFile, SettingsFileText(defaults))};
  settings.ConfigFile = kDefaultConfigFile;
  return outcome;
}

platform::Result<void> SaveSettings(const Settings& settings,
                                    const std::filesystem::path& programDir) {
  const auto file = programDir / settings.ConfigFile;
  // Written, such a folder would come back cut short or with the items after it shifted.
  if (!StorableFolder(settings.DefPath)) {
    return platform::Fail("the default file path contains a double quote or a line break",
                          file.string());
  }
  return platform::WriteFileSafely(file, SettingsFileText(settings));
}

}  // namespace ventaro::settings
