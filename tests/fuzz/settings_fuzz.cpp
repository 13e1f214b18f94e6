// Arbitrary bytes as the settings file: LoadSettings into a window, SaveSettings after it,
// and the written file must read back to the same values and write the same bytes again.

#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "settings/settings_file.h"

namespace {

using namespace zopaku;

// Never destroyed, so the exit handler that removes the folder can still name it.
const std::string& Folder() {
  static const std::string* const folder = [] {
    // Memory-backed when available: every run syncs the file it writes.
    std::error_code missing;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", missing)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "zopaku-settings-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return new std::string(pattern);
  }();
  static const bool cleanup = std::atexit([] {
                                std::error_code ignored;
                                std::filesystem::remove_all(*folder, ignored);
                              }) == 0;
  (void)cleanup;
  return *folder;
}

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

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "settings_fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = Folder() + "/input.dat";
  const std::string settingsFile = Folder() + "/ZOPAKU.DAT";
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  AppearanceSettings settings;
  SettingsFileState fileState;
  StoredSettingsWindow window = StartWindow();
  LoadSettings(settings, fileState, window, input);
  SaveSettings(settings, fileState, window, settingsFile);
  const std::string written = ReadBytes(settingsFile);
  Check(written == SettingsFileBytes(settings, fileState, window), "file differs from its bytes");
  Check(std::count(written.begin(), written.end(), '\r') == 35, "not 35 lines");
  Check(written.size() >= 2 && written.compare(written.size() - 2, 2, "\r\n") == 0,
        "last line without CR LF");

  AppearanceSettings again;
  SettingsFileState againState;
  StoredSettingsWindow againWindow = StartWindow();
  LoadSettings(again, againState, againWindow, settingsFile);
  for (int n = 19; n <= 35; ++n) {
    Check(again.Line(n)->WrittenForm() == settings.Line(n)->WrittenForm(), "value changed");
  }
  if (fileState == SettingsFileState{} && againState == SettingsFileState{}) {
    // Both files applied in full (or not at all): the window gets back its colours.
    for (int n = 5; n <= 18; ++n) {
      Check(againWindow.Color(ColorOfLine(n)) == window.Color(ColorOfLine(n)), "colour changed");
    }
  }
  Check(SettingsFileBytes(again, againState, againWindow) == written, "bytes changed");
  return 0;
}
