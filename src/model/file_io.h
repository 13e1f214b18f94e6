#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zopaku {

// The program's one way to its data files: whole-file reads, atomic replaces, and the
// line rule that both data files share.

// Reads a whole file. Unset when it cannot be opened or read; missing tells whether it
// does not exist at all.
std::optional<std::string> ReadFileBytes(const std::string& path, bool* missing = nullptr);

// Replaces the file at path with bytes: a temporary file beside it, flushed to disk and
// renamed over it, so a reader sees the old file or the complete new one and a failure
// anywhere leaves the old one whole. The new file keeps the old one's permissions; a
// symbolic link keeps pointing at the replaced file. An existing file that cannot be
// opened for writing is left alone (false). Where the folder takes no temporary file but
// the file itself is writable, the file is rewritten in place.
// False when the file could not be replaced; errno then tells why.
bool ReplaceFile(const std::string& path, std::string_view bytes);

// Cuts file bytes into lines: a line ends at a CR, and one LF right after that CR belongs
// to the line end; a LF anywhere else is part of the line. At the end of the bytes, what
// is left is the last line, if anything is left. Lines point into the bytes given.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : bytes_(bytes) {}

  bool AtEnd() const { return pos_ >= bytes_.size(); }

  // Gives false, reading nothing, when the end has been reached.
  bool ReadLine(std::string_view& line);

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace zopaku
