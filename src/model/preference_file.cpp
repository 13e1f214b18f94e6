/*
 * Reads and writes the preference file: ReadPreferences takes the bytes through ReadDataFile with
 * the size cap and ParsePreferences scans their lines, while WritePreferences replaces the file
 * with the one line PreferenceFileBytes builds.
 */
#include "model/preference_file.h"

#include "model/file_io.h"

namespace zopaku {

namespace {

constexpr std::string_view kHolidaysByLawName = "NationalHolidays";

}  // namespace

Preferences ReadPreferences(const std::string& path) {
  const FileRead read = ReadDataFile(path, kPreferenceFileMaxBytes);
  if (read.Outcome != FileReadOutcome::kWhole || !read.Bytes) return {};
  return ParsePreferences(*read.Bytes);
}

Preferences ParsePreferences(std::string_view fileBytes) {
  Preferences preferences;
  LineReader reader(fileBytes);
  std::string_view line;
  while (reader.ReadLine(line)) {
    const std::size_t equals = line.find('=');
    // The name must match exactly up to the first '=', so a line such as "NationalHolidays = 1" is
    // passed over, and a later matching line overrides an earlier one.
    if (equals == std::string_view::npos || line.substr(0, equals) != kHolidaysByLawName) continue;
    const std::string_view value = line.substr(equals + 1);
    if (value == "1") {
      preferences.HolidaysByLaw = true;
    } else if (value == "0") {
      preferences.HolidaysByLaw = false;
    } else {
      // Returning the defaults here also drops what earlier lines set.
      return {};  // no value this program writes: the file says nothing it can trust
    }
  }
  return preferences;
}

std::string PreferenceFileBytes(const Preferences& preferences) {
  return std::string(kHolidaysByLawName) + (preferences.HolidaysByLaw ? "=1" : "=0") + "\r\n";
}

bool WritePreferences(const std::string& path, const Preferences& preferences) {
  return ReplaceFile(path, PreferenceFileBytes(preferences));
}

std::string PreferenceSaveFailureText(const std::string& path, int error) {
  return "祝日の表示方法を保存できませんでした。次に起動したときは元の表示に戻ります。\r" + path +
         "\r" + FileErrorText(error);
}

}  // namespace zopaku
