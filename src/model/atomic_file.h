#pragma once

#include <string>
#include <string_view>

namespace zopaku {

// Replaces the file at path with bytes: a temporary file beside it, flushed to disk and
// renamed over it, so a reader sees the old file or the complete new one and a failure
// anywhere leaves the old one whole. The new file keeps the old one's permissions; a
// symbolic link keeps pointing at the replaced file. An existing file that cannot be
// opened for writing is left alone (false). Where the folder takes no temporary file but
// the file itself is writable, the file is rewritten in place.
// False when the file could not be replaced; errno then tells why.
bool ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace zopaku
