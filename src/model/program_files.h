#pragma once

#include <string_view>

namespace zopaku {

// The program's name as its windows and messages show it.
inline constexpr std::string_view kProgramTitle = "ゾパク暦";

// The files the program keeps in its own folder.
inline constexpr std::string_view kSettingsFileName = "ZOPAKU.DAT";
inline constexpr std::string_view kDayListFileName = "ZOPAKU2.DAT";
// The choices beyond appearance and day list (preference_file.h).
inline constexpr std::string_view kPreferenceFileName = "ZOPAKU3.DAT";
// Where the editor keeps the previous day list before replacing one it could not read in
// full.
inline constexpr std::string_view kDayListBackupName = "ZOPAKU2.BAK";
// Where the previous settings file is kept before the first save replaces one that could
// not be read in full.
inline constexpr std::string_view kSettingsBackupName = "ZOPAKU.BAK";
inline constexpr std::string_view kHelpFileName = "ZP_KR.HLP";

}  // namespace zopaku
