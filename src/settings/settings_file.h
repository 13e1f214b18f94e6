#pragma once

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

// The appearance a settings file's bytes give; unset stands for a file that cannot be
// read, which gives the designed appearance. Lines 5 to 35 are kept as read. Colours 5
// to 18 are then applied in that order and lines 1 to 4 after them, stopping at the first
// line that is no number; a file of fewer than 35 lines applies nothing and is read in part.
AppearanceSettings ReadSettingsBytes(std::optional<std::string_view> fileBytes);

// The same from the file: one longer than kSettingsFileMaxBytes, or not readable, is read
// in part. Reports nothing.
AppearanceSettings ReadSettingsFile(const std::string& settingsFile);

// The 35 lines a save writes, each with its CR LF. A colour of lines 5 to 18 that the
// program never set is written as designed; a value read is written as read (a number
// in the program's own form); geometry not told is an empty line.
std::string SettingsFileBytes(const AppearanceSettings& settings);

// Whether a save that fails at the end of a run loses something the user should hear of:
// the settings now would write other bytes than the settings as loaded, or the file was
// read only in part and stays so.
bool CloseMustSave(const AppearanceSettings& loaded, const AppearanceSettings& now);

// What the user is told when the settings could not be saved at the end of a run in which
// they changed something: the file and why (errno error).
std::string SettingsSaveFailureText(const std::string& settingsFile, int error);

// Replaces settingsFile with SettingsFileBytes: a temporary file in the same folder,
// flushed to disk, renamed over the old one. A file read only in part is first kept as
// ZOPAKU.BAK beside it; when that copy cannot be made nothing is written. False, errno
// telling why, when the file was not replaced; the old file then stays whole.
bool SaveSettings(const AppearanceSettings& settings, const std::string& settingsFile);

}  // namespace zopaku
