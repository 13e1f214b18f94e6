// Arbitrary bytes as the settings file: loaded, with the main window's geometry where the
// file gave none, the bytes a save would write must be 35 lines that read back to the same
// values and write the same bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/settings_file.h"

namespace {

using namespace zopaku;

// The settings as the main window leaves them at the end: its own design where the file
// gave no place or size.
AppearanceSettings WithWindowGeometry(AppearanceSettings settings) {
  constexpr float kDesign[] = {1200.0f, 900.0f, 6000.0f, 7200.0f};
  for (std::size_t i = 0; i < 4; ++i) {
    if (!settings.Geometry[i]) settings.Geometry[i] = kDesign[i];
  }
  return settings;
}

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "settings_fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const AppearanceSettings settings = WithWindowGeometry(ReadSettingsBytes(input));
  const std::string written = SettingsFileBytes(settings);
  Check(std::count(written.begin(), written.end(), '\r') == 35, "not 35 lines");
  Check(written.size() >= 2 && written.compare(written.size() - 2, 2, "\r\n") == 0,
        "last line without CR LF");

  const AppearanceSettings again = WithWindowGeometry(ReadSettingsBytes(written));
  for (int n = 19; n <= 35; ++n) {
    Check(again.Line(n)->WrittenForm() == settings.Line(n)->WrittenForm(), "value changed");
  }
  const AppearanceSettings applied;
  if (settings.ReadNotApplied == applied.ReadNotApplied &&
      again.ReadNotApplied == applied.ReadNotApplied) {
    // Both files applied in full (or not at all): the windows get back their colours.
    for (int n = 5; n <= 18; ++n) {
      Check(again.ShownColour(SettingOfLine(n)) == settings.ShownColour(SettingOfLine(n)),
            "colour changed");
    }
  }
  Check(SettingsFileBytes(again) == written, "bytes changed");
  return 0;
}
