/*
 * Derives the program folder from the executable's path and joins file names onto it.
 */
#include "model/app_dir.h"

namespace zopaku {

namespace {

// Zero-based index of the last separator after the first character, or 0.
std::size_t LastSeparator(std::string_view text, char separator) {
  // A text of fewer than two characters has no separator after its first character.
  if (text.size() < 2) return 0;
  const std::size_t found = text.find_last_of(separator);
  return found == std::string_view::npos || found == 0 ? 0 : found;
}

}  // namespace

std::string AppDirFromPath(std::string_view executablePath, char separator) {
  std::string_view kept = executablePath;
  // The search starts at the last separator, so only the last path element counts:
  // "C:\D\CAL.EXE.BAK" is cut to "C:\D\CAL.EXE", then at its last '\' to "C:\D".
  const std::size_t exe = executablePath.find(".EXE", LastSeparator(executablePath, separator));
  if (exe != std::string_view::npos) kept = executablePath.substr(0, exe + 4);
  return std::string(kept.substr(0, LastSeparator(kept, separator)));
}

std::string AppFilePath(const std::string& appDir, std::string_view fileName) {
  return appDir + "/" + std::string(fileName);
}

}  // namespace zopaku
