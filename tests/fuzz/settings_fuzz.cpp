// Arbitrary bytes as the settings file: loaded into a window, the bytes a save would write
// after it must be 35 lines that read back to the same values and write the same bytes.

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

StoredSettingsWindow StartWindow() {
  StoredSettingsWindow window;
  window.SetGeometry(WindowGeometry::Left, 1200.0f);
  window.SetGeometry(WindowGeometry::Top, 900.0f);
  window.SetGeometry(WindowGeometry::Height, 6000.0f);
  window.SetGeometry(WindowGeometry::Width, 7200.0f);
  for (int n = 5; n <= 18; ++n) {
    window.SetColor(ColorOfLine(n), static_cast<std::int32_t>(0x80000000u + 3u * n));
  }
  return window;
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

  AppearanceSettings settings;
  SettingsFileState fileState;
  StoredSettingsWindow window = StartWindow();
  LoadSettingsFromBytes(settings, fileState, window, input);
  const std::string written = SettingsFileBytes(settings, fileState, window);
  Check(std::count(written.begin(), written.end(), '\r') == 35, "not 35 lines");
  Check(written.size() >= 2 && written.compare(written.size() - 2, 2, "\r\n") == 0,
        "last line without CR LF");

  AppearanceSettings again;
  SettingsFileState againState;
  StoredSettingsWindow againWindow = StartWindow();
  LoadSettingsFromBytes(again, againState, againWindow, written);
  for (int n = 19; n <= 35; ++n) {
    Check(again.Line(n)->WrittenForm() == settings.Line(n)->WrittenForm(), "value changed");
  }
  if (fileState.ReadNotApplied == SettingsFileState{}.ReadNotApplied &&
      againState.ReadNotApplied == SettingsFileState{}.ReadNotApplied) {
    // Both files applied in full (or not at all): the window gets back its colours.
    for (int n = 5; n <= 18; ++n) {
      Check(againWindow.Color(ColorOfLine(n)) == window.Color(ColorOfLine(n)), "colour changed");
    }
  }
  Check(SettingsFileBytes(again, againState, againWindow) == written, "bytes changed");
  return 0;
}
