// The configuration file reader on any bytes: it reads nine items or says which line is at
// fault, in a message that quotes only a short, harmless prefix of it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "platform/NumberText.h"
#include "settings/Config.h"

using namespace ventaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto read = settings::ReadSettingsText(text, "/fuzz/User.cfg");
  if (!read) {
    const platform::Failure& failure = read.error();
    FUZZ_CHECK(failure.line >= 0 && failure.line <= 9);
    FUZZ_CHECK(Presentable(platform::FailureText(failure), 200));
    return 0;
  }
  FUZZ_CHECK(read->ConfigFile == "User.cfg");
  // What is saved reads back; only the folder may differ (its file text has no escapes). The
  // reader refuses any number whose 15-digit text would not read back, so none is skipped.
  const auto again =
      settings::ReadSettingsText(settings::SettingsFileText(*read), "/fuzz/User.cfg");
  FUZZ_CHECK(again.ok());
  FUZZ_CHECK(again->CalcBasis == read->CalcBasis && again->RoundOff == read->RoundOff);
  for (double settings::Settings::*field :
       {&settings::Settings::MaxLPM, &settings::Settings::MaxVelocity,
        &settings::Settings::AnalysisWidth, &settings::Settings::FluidTemp,
        &settings::Settings::SurfaceRoughness1, &settings::Settings::SurfaceRoughness2}) {
    FUZZ_CHECK(platform::Shortest(*again.*field, platform::Where::File) ==
               platform::Shortest(*read.*field, platform::Where::File));
  }
  return 0;
}
