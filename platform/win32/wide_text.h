// UTF-8 texts (how the program holds paths and texts) to and from the UTF-16
// texts of the Windows "W" functions.
#pragma once

#include <string>
#include <string_view>

namespace win32 {

// UTF-8 to UTF-16; a malformed byte becomes U+FFFD.
std::wstring Widen(std::string_view utf8);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view utf16);

// A UTF-8 path as UTF-16 with "\" between its folders: the file functions take
// "/" as well, but the shell and the programs it starts take only "\".
std::wstring WidenPath(std::string_view utf8Path);

}  // namespace win32
