#pragma once

#include <string>
#include <string_view>

namespace zopaku {

// The folder of the running executable, from its full path: the path is cut after
// ".EXE" when the last path element holds it (upper case only), and then at its last
// separator, which is dropped. A separator in the first position does not count, so
// "C:\CAL.EXE" gives "C:" and "/cal" gives "".
std::string AppDirFromPath(std::string_view executablePath, char separator);

// A file of the program's folder: the folder and the name joined by '/'.
std::string AppFilePath(const std::string& appDir, std::string_view fileName);

}  // namespace zopaku
