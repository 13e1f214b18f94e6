#include "settings/settings_file.h"

#include <array>

#include "model/file_io.h"

namespace zopaku {

namespace {

constexpr int kFirstColourLine = AppearanceSettings::kFirstValueLine;
constexpr int kLastColourLine = AppearanceSettings::kLastWindowColourLine;
constexpr char kLineEnd[] = "\r\n";

// A colour line as a save writes it. A value read keeps its content: a numeric one in
// the form the program writes, so the next run reads the same colour and writes the same
// bytes, anything else verbatim. A colour never read nor chosen is the designed one.
std::string ColourLine(const AppearanceSettings& settings, int line) {
  const SettingValue& value = *settings.Line(line);
  if (value.IsUnset()) return FormatIntegerLine(LineInfo(SettingOfLine(line)).Designed);
  if (const std::optional<std::int32_t> number = value.Numeric()) {
    return FormatIntegerLine(*number);
  }
  return value.WrittenForm();
}

}  // namespace

AppearanceSettings ReadSettingsFile(const std::string& settingsFile) {
  const FileRead read = ReadDataFile(settingsFile, kSettingsFileMaxBytes);
  AppearanceSettings settings = ReadSettingsBytes(read.Bytes);
  if (read.Outcome == FileReadOutcome::kCut || read.Outcome == FileReadOutcome::kUnreadable) {
    settings.ReadInPart = true;
  }
  return settings;
}

AppearanceSettings ReadSettingsBytes(std::optional<std::string_view> fileBytes) {
  AppearanceSettings settings;
  if (!fileBytes) return settings;
  std::array<std::string_view, 4> geometryText;
  LineReader reader(*fileBytes);
  std::string_view line;
  for (int n = 1; n <= kSettingLineCount; ++n) {
    // A short file keeps the values read so far and applies nothing.
    if (!reader.ReadLine(line)) {
      settings.ReadInPart = true;
      return settings;
    }
    if (n < kFirstColourLine) {
      geometryText[static_cast<std::size_t>(n - 1)] = line;
      continue;
    }
    *settings.Line(n) = SettingValue::FromText(std::string(line));
    if (n <= kLastColourLine) settings.ReadNotApplied[static_cast<std::size_t>(n)] = true;
  }

  for (int n = kFirstColourLine; n <= kLastColourLine; ++n) {
    if (!settings.Line(n)->AsColor()) return settings;
    settings.ReadNotApplied[static_cast<std::size_t>(n)] = false;
  }
  for (std::size_t i = 0; i < geometryText.size(); ++i) {
    const std::optional<float> twips = ParseSingleText(std::string(geometryText[i]));
    if (!twips) return settings;
    settings.Geometry[i] = *twips;
  }
  return settings;
}

std::string SettingsFileBytes(const AppearanceSettings& settings) {
  std::string bytes;
  for (const std::optional<float>& twips : settings.Geometry) {
    if (twips) bytes += FormatSingleLine(*twips);
    bytes += kLineEnd;
  }
  for (int n = kFirstColourLine; n <= kLastColourLine; ++n) {
    bytes += ColourLine(settings, n);
    bytes += kLineEnd;
  }
  for (int n = kLastColourLine + 1; n <= kSettingLineCount; ++n) {
    bytes += settings.Line(n)->WrittenForm();
    bytes += kLineEnd;
  }
  return bytes;
}

bool CloseMustSave(const AppearanceSettings& loaded, const AppearanceSettings& now) {
  return now.ReadInPart || SettingsFileBytes(now) != SettingsFileBytes(loaded);
}

std::string SettingsSaveFailureText(const std::string& settingsFile, int error) {
  return "色・書体・ウィンドウの位置の変更を保存できませんでした。\r" + settingsFile + "\r" +
         FileErrorText(error);
}

bool SaveSettings(const AppearanceSettings& settings, const std::string& settingsFile) {
  // What the short file held beyond its last line read would vanish with the rewrite.
  if (settings.ReadInPart &&
      !KeepBackup(settingsFile, SiblingPath(settingsFile, kSettingsBackupName))) {
    return false;
  }
  return ReplaceFile(settingsFile, SettingsFileBytes(settings));
}

}  // namespace zopaku
