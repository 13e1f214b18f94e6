/*
 * Times the settings path with Google Benchmark: parsing one numeric text, reading SampleFile's
 * content back from a temporary folder, formatting settings as file bytes, and saving default
 * settings. Saving is reported in microseconds.
 */
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/appearance_settings.h"
#include "settings/settings_file.h"
#include "support/temp_folder.h"

namespace {

using namespace zopaku;

// A full settings file in the program's own form, with texts in lines 19 to 35.
std::string SampleFile() {
  std::string bytes = " 1992 \r\n 1440 \r\n 6000 \r\n 7200 \r\n";
  // Entries 5 to 18 come from FormatIntegerLine; for example, entry 5 gives -2147483638 and entry
  // 18 gives -2147483625.
  for (int n = 5; n <= 18; ++n) bytes += FormatIntegerLine(-2147483643 + n) + "\r\n";
  // Of entries 19 to 35, those whose number is a multiple of 3 (21, 24, 27, 30 and 33) stay empty,
  // and the rest hold " 255 ".
  for (int n = 19; n <= 35; ++n) bytes += (n % 3 == 0 ? std::string() : " 255 ") + "\r\n";
  return bytes;
}

void BM_ParseNumericText(benchmark::State& state) {
  const std::string text = "-2147483633 ";
  for (auto _ : state) benchmark::DoNotOptimize(ParseNumericText(text));
}
BENCHMARK(BM_ParseNumericText);

void BM_LoadSettings(benchmark::State& state) {
  TempFolder folder("zopaku-settings-bench");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the first read.
  std::ofstream(folder.File("ZOPAKU.DAT"), std::ios::binary) << SampleFile();
  for (auto _ : state) {
    const AppearanceSettings settings = ReadSettingsFile(folder.File("ZOPAKU.DAT"));
    benchmark::DoNotOptimize(settings.ShownColour(Setting::FormBackColor));
  }
}
BENCHMARK(BM_LoadSettings);

void BM_SettingsFileBytes(benchmark::State& state) {
  TempFolder folder("zopaku-settings-bench");
  std::ofstream(folder.File("ZOPAKU.DAT"), std::ios::binary) << SampleFile();
  const AppearanceSettings settings = ReadSettingsFile(folder.File("ZOPAKU.DAT"));
  for (auto _ : state) benchmark::DoNotOptimize(SettingsFileBytes(settings));
}
BENCHMARK(BM_SettingsFileBytes);

// Dominated by the flush to disk that makes the replacement safe.
void BM_SaveSettings(benchmark::State& state) {
  TempFolder folder("zopaku-settings-bench");
  const AppearanceSettings settings;
  for (auto _ : state) SaveSettings(settings, folder.File("ZOPAKU.DAT"));
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond);

}  // namespace
