#pragma once

#include <string>
#include <string_view>

namespace zopaku {

// The program's strings are UTF-8; the day-list file is code page 932. Every read and
// write of that file converts through this pair and nothing else.

// Bytes that code page 932 does not define become U+FFFD, one for each byte that could
// not be converted, so a damaged line still shows and the rest of it stays readable.
std::string Cp932ToUtf8(std::string_view bytes);

// A character that code page 932 cannot hold, or a byte that is not valid UTF-8,
// becomes "?", the way the platform's own conversion writes it.
std::string Utf8ToCp932(std::string_view text);

// Whether the system has the code page 932 converter; without it nothing is written.
bool Cp932Available();

}  // namespace zopaku
