#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/day_marks.h"

namespace zopaku {

// The preference file: the user's choices that are neither appearance nor day list.
// ASCII text, one "name=value" line each, CR LF line ends:
//   NationalHolidays=1    holidays as the law has them; 0: by the table and the day list
// A line of another name is passed over. A file that is missing, no regular file, longer
// than kPreferenceFileMaxBytes or unreadable counts as absent, and so does a value other
// than 0 or 1: every choice then stays at its default, off.

// Far more than the file's one line needs; a longer file is none this program wrote.
inline constexpr std::size_t kPreferenceFileMaxBytes = 4096;

struct Preferences {
  bool HolidaysByLaw = false;

  HolidaySource Holidays() const {
    return HolidaysByLaw ? HolidaySource::kLaw : HolidaySource::kTableAndList;
  }
  bool operator==(const Preferences&) const = default;
};

Preferences ReadPreferences(const std::string& path);
Preferences ParsePreferences(std::string_view fileBytes);

std::string PreferenceFileBytes(const Preferences& preferences);

// Replaces the file atomically (ReplaceFile). False when it could not be replaced; errno
// then tells why.
bool WritePreferences(const std::string& path, const Preferences& preferences);

// What the user is told when a choice could not be kept: the file and why (errno error).
std::string PreferenceSaveFailureText(const std::string& path, int error);

}  // namespace zopaku
