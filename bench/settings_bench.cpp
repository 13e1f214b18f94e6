#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/appearance_settings.h"
#include "settings/settings_file.h"

namespace {

using namespace zopaku;

// A full settings file in the program's own form, with texts in lines 19 to 35.
std::string SampleFile() {
  std::string bytes = " 1992 \r\n 1440 \r\n 6000 \r\n 7200 \r\n";
  for (int n = 5; n <= 18; ++n) bytes += FormatIntegerLine(-2147483643 + n) + "\r\n";
  for (int n = 19; n <= 35; ++n) bytes += (n % 3 == 0 ? std::string() : " 255 ") + "\r\n";
  return bytes;
}

class Folder {
 public:
  Folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zopaku-settings-bench-XXXXXX").string();
    // Without its own folder the benchmark would write next to the root: stop instead.
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::fprintf(stderr, "settings benchmark: cannot make a temporary folder\n");
      std::abort();
    }
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File() const { return path_ + "/ZOPAKU.DAT"; }

 private:
  std::string path_;
};

void BM_ParseNumericText(benchmark::State& state) {
  const std::string text = "-2147483633 ";
  for (auto _ : state) benchmark::DoNotOptimize(ParseNumericText(text));
}
BENCHMARK(BM_ParseNumericText);

void BM_LoadSettings(benchmark::State& state) {
  Folder folder;
  std::ofstream(folder.File(), std::ios::binary) << SampleFile();
  for (auto _ : state) {
    AppearanceSettings settings;
    SettingsFileState fileState;
    StoredSettingsWindow window;
    LoadSettings(settings, fileState, window, folder.File());
    benchmark::DoNotOptimize(window.Color(WindowColor::FormBackColor));
  }
}
BENCHMARK(BM_LoadSettings);

void BM_SettingsFileBytes(benchmark::State& state) {
  Folder folder;
  std::ofstream(folder.File(), std::ios::binary) << SampleFile();
  AppearanceSettings settings;
  SettingsFileState fileState;
  StoredSettingsWindow window;
  LoadSettings(settings, fileState, window, folder.File());
  for (auto _ : state) benchmark::DoNotOptimize(SettingsFileBytes(settings, fileState, window));
}
BENCHMARK(BM_SettingsFileBytes);

// Dominated by the flush to disk that makes the replacement safe.
void BM_SaveSettings(benchmark::State& state) {
  Folder folder;
  AppearanceSettings settings;
  SettingsFileState fileState;
  StoredSettingsWindow window;
  for (auto _ : state) SaveSettings(settings, fileState, window, folder.File());
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond);

}  // namespace
