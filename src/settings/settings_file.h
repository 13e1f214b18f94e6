#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/program_files.h"
#include "settings/appearance_settings.h"

namespace zopaku {

// The settings file in the program's folder. Format: exactly 35 lines, each ending in
// CR LF, nothing before line 1; a reader ignores anything after line 35.
//   1-4   window Left, Top, Height, Width in twips (single precision): " 1992 "
//   5-18  the colours of the main window, its labels and its grid: " 16777152 ",
//         "-2147483633 " (system colours are negative)
//   19-35 AppearanceSettings as held: a number as for 5-18, a text verbatim, unset empty
// A line is everything up to the next CR; one LF right after the CR belongs to the line
// end, a LF anywhere else is part of the line. A file holding no CR at all (edited with a
// tool that writes LF alone) is read by its LFs. The file's name is kSettingsFileName.

// Reading stops after this many bytes: 35 lines of at most a few dozen bytes fit a
// thousand times, and a longer file is none the program wrote.
inline constexpr std::size_t kSettingsFileMaxBytes = 64 * 1024;

// The window geometry that lines 1 to 4 record, in file order.
enum class WindowGeometry { Left, Top, Height, Width };

// The colours that lines 5 to 18 record, in file order. "Grid" is the main month grid
// MSFlexGrid1(0); Label1 and Label2 are the main window's year and month labels.
enum class WindowColor {
  GridBackColor,       // 5
  GridBackColorBkg,    // 6
  GridBackColorFixed,  // 7
  GridBackColorSel,    // 8
  GridForeColor,       // 9
  GridForeColorFixed,  // 10
  GridForeColorSel,    // 11
  GridGridColor,       // 12
  GridGridColorFixed,  // 13
  Label1ForeColor,     // 14
  Label1BackColor,     // 15
  Label2ForeColor,     // 16
  Label2BackColor,     // 17
  FormBackColor,       // 18
};

// File line of a colour, 5 to 18, and back.
int LineOf(WindowColor color);
WindowColor ColorOfLine(int line);

// What LoadSettings and SaveSettings read and set on the main window. Colours are
// OLE_COLOR values (0x00BBGGRR, or 0x800000nn for system colour nn).
class SettingsWindow {
 public:
  virtual ~SettingsWindow() = default;

  // Twips. The main window reports its normal (restored) geometry even while minimized
  // or maximized; setting Height or Width runs its resize handling.
  virtual float Geometry(WindowGeometry which) const = 0;
  virtual void SetGeometry(WindowGeometry which, float twips) = 0;

  virtual std::int32_t Color(WindowColor which) const = 0;
  virtual void SetColor(WindowColor which, std::int32_t color) = 0;
};

// A SettingsWindow that only keeps the values it is given: for a window not yet built
// and for tests.
class StoredSettingsWindow : public SettingsWindow {
 public:
  float Geometry(WindowGeometry which) const override;
  void SetGeometry(WindowGeometry which, float twips) override;
  std::int32_t Color(WindowColor which) const override;
  void SetColor(WindowColor which, std::int32_t color) override;

  bool operator==(const StoredSettingsWindow& other) const {
    return geometry_ == other.geometry_ && colors_ == other.colors_;
  }

 private:
  std::array<float, 4> geometry_{};
  std::array<std::int32_t, 14> colors_{};
};

// What LoadSettings learnt about the file that SaveSettings needs. A file that was read
// only in part (too short, or a colour line that is no number) leaves some of lines 5 to
// 18 read but not applied to the window; those are written back from the values read,
// not from the window's designed colours, so the user's colours survive the run. The
// window owner keeps one instance next to the AppearanceSettings.
struct SettingsFileState {
  // Indexed by file line; only 5 to 18 are used.
  std::array<bool, 19> ReadNotApplied{};
  // The file exists but was not read in full: fewer than 35 lines, longer than
  // kSettingsFileMaxBytes, or not readable at all. Its bytes are kept as ZOPAKU.BAK
  // before a save replaces it.
  bool ReadInPart = false;

  bool operator==(const SettingsFileState&) const = default;
};

// An option sets value n (5 to 35) to a number. A value of lines 5 to 18 is from then on
// written from the window again, which the caller sets to the same number. False, and
// nothing changed, for n outside 5 to 35.
bool SetOptionValue(AppearanceSettings& settings, SettingsFileState& fileState, int line,
                    std::int32_t number);

// Reads settingsFile into values 5 to 35, then applies lines 5 to 18 and 1 to 4 to the
// window in that order, stopping at the first line that is no number. A file of fewer
// than 35 lines changes only the values read; nothing reaches the window. Reports
// nothing: a file that cannot be opened or read changes nothing.
void LoadSettings(AppearanceSettings& settings, SettingsFileState& fileState,
                  SettingsWindow& window, const std::string& settingsFile);

// The same over the file's bytes; unset stands for a file that cannot be read.
void LoadSettingsFromBytes(AppearanceSettings& settings, SettingsFileState& fileState,
                           SettingsWindow& window, std::optional<std::string_view> fileBytes);

// The 35 lines SaveSettings writes, each with its CR LF.
std::string SettingsFileBytes(const AppearanceSettings& settings,
                              const SettingsFileState& fileState, const SettingsWindow& window);

// What the user is told when the settings could not be saved at the end of a run in which
// they changed something: the file and why (errno error).
std::string SettingsSaveFailureText(const std::string& settingsFile, int error);

// Replaces settingsFile with SettingsFileBytes: a temporary file in the same folder,
// flushed to disk, renamed over the old one. A file read only in part is first kept as
// ZOPAKU.BAK beside it; when that copy cannot be made nothing is written. False, errno
// telling why, when the file was not replaced; the old file then stays whole.
bool SaveSettings(const AppearanceSettings& settings, const SettingsFileState& fileState,
                  const SettingsWindow& window, const std::string& settingsFile);

}  // namespace zopaku
