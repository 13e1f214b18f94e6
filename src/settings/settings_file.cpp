#include "settings/settings_file.h"

#include "model/file_io.h"

namespace zopaku {

namespace {

constexpr int kLineCount = 35;
constexpr int kFirstColorLine = 5;
constexpr int kLastColorLine = 18;
constexpr char kLineEnd[] = "\r\n";

std::size_t Index(WindowGeometry which) { return static_cast<std::size_t>(which); }
std::size_t Index(WindowColor which) { return static_cast<std::size_t>(which); }

// A colour line that was read but never applied keeps the value read. A numeric one is
// written as the window would have written it once applied, so the next run applies it
// and writes the same bytes; anything else goes back verbatim.
std::string HeldBackForm(const SettingValue& value) {
  if (const std::optional<std::int32_t> number = value.Numeric()) {
    return FormatIntegerLine(*number);
  }
  return value.WrittenForm();
}

}  // namespace

int LineOf(WindowColor color) { return kFirstColorLine + static_cast<int>(color); }

WindowColor ColorOfLine(int line) { return static_cast<WindowColor>(line - kFirstColorLine); }

float StoredSettingsWindow::Geometry(WindowGeometry which) const { return geometry_[Index(which)]; }

void StoredSettingsWindow::SetGeometry(WindowGeometry which, float twips) {
  geometry_[Index(which)] = twips;
}

std::int32_t StoredSettingsWindow::Color(WindowColor which) const { return colors_[Index(which)]; }

void StoredSettingsWindow::SetColor(WindowColor which, std::int32_t color) {
  colors_[Index(which)] = color;
}

bool SetOptionValue(AppearanceSettings& settings, SettingsFileState& fileState, int line,
                    std::int32_t number) {
  SettingValue* value = settings.Line(line);
  if (value == nullptr) return false;
  *value = SettingValue::FromNumber(number);
  if (line <= kLastColorLine) fileState.ReadNotApplied[static_cast<std::size_t>(line)] = false;
  return true;
}

void LoadSettings(AppearanceSettings& settings, SettingsFileState& fileState,
                  SettingsWindow& window, const std::string& settingsFile) {
  const FileRead read = ReadDataFile(settingsFile, kSettingsFileMaxBytes);
  LoadSettingsFromBytes(settings, fileState, window, read.Bytes);
  if (read.Outcome == FileReadOutcome::kCut || read.Outcome == FileReadOutcome::kUnreadable) {
    fileState.ReadInPart = true;
  }
}

void LoadSettingsFromBytes(AppearanceSettings& settings, SettingsFileState& fileState,
                           SettingsWindow& window, std::optional<std::string_view> fileBytes) {
  fileState = SettingsFileState{};
  if (!fileBytes) return;
  std::array<std::string_view, 4> geometryText;
  LineReader reader(*fileBytes);
  std::string_view line;
  for (int n = 1; n <= kLineCount; ++n) {
    // A short file keeps the values read so far and applies nothing.
    if (!reader.ReadLine(line)) {
      fileState.ReadInPart = true;
      return;
    }
    if (n < kFirstColorLine) {
      geometryText[static_cast<std::size_t>(n - 1)] = line;
      continue;
    }
    *settings.Line(n) = SettingValue::FromText(std::string(line));
    if (n <= kLastColorLine) fileState.ReadNotApplied[static_cast<std::size_t>(n)] = true;
  }

  for (int n = kFirstColorLine; n <= kLastColorLine; ++n) {
    const std::optional<std::int32_t> color = settings.Line(n)->AsColor();
    if (!color) return;
    window.SetColor(ColorOfLine(n), *color);
    fileState.ReadNotApplied[static_cast<std::size_t>(n)] = false;
  }
  for (const WindowGeometry which :
       {WindowGeometry::Left, WindowGeometry::Top, WindowGeometry::Height, WindowGeometry::Width}) {
    const std::optional<float> twips = ParseSingleText(std::string(geometryText[Index(which)]));
    if (!twips) return;
    window.SetGeometry(which, *twips);
  }
}

std::string SettingsFileBytes(const AppearanceSettings& settings,
                              const SettingsFileState& fileState, const SettingsWindow& window) {
  std::string bytes;
  for (const WindowGeometry which :
       {WindowGeometry::Left, WindowGeometry::Top, WindowGeometry::Height, WindowGeometry::Width}) {
    bytes += FormatSingleLine(window.Geometry(which));
    bytes += kLineEnd;
  }
  for (int n = kFirstColorLine; n <= kLastColorLine; ++n) {
    bytes += fileState.ReadNotApplied[static_cast<std::size_t>(n)]
                 ? HeldBackForm(*settings.Line(n))
                 : FormatIntegerLine(window.Color(ColorOfLine(n)));
    bytes += kLineEnd;
  }
  for (int n = kLastColorLine + 1; n <= kLineCount; ++n) {
    bytes += settings.Line(n)->WrittenForm();
    bytes += kLineEnd;
  }
  return bytes;
}

std::string SettingsSaveFailureText(const std::string& settingsFile, int error) {
  return "色・書体・ウィンドウの位置の変更を保存できませんでした。\r" + settingsFile + "\r" +
         FileErrorText(error);
}

bool SaveSettings(const AppearanceSettings& settings, const SettingsFileState& fileState,
                  const SettingsWindow& window, const std::string& settingsFile) {
  // What the short file held beyond its last line read would vanish with the rewrite.
  if (fileState.ReadInPart &&
      !KeepBackup(settingsFile, SiblingPath(settingsFile, kSettingsBackupName))) {
    return false;
  }
  return ReplaceFile(settingsFile, SettingsFileBytes(settings, fileState, window));
}

}  // namespace zopaku
