// Strict conversions between Windows code pages and UTF-16, on top of
// MultiByteToWideChar and WideCharToMultiByte. Strict: a byte sequence the code
// page does not define, or a character it has no code for, is a failure, never
// a replacement or a look-alike ("best fit") character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win32 {

// bytes in code page codePage as UTF-16, or nothing when they are not valid in
// it. For code pages that report invalid bytes (932, 20932, 65001; not the
// ISO-2022 family, which takes no flags).
std::optional<std::wstring> DecodeCodePage(unsigned codePage, std::string_view bytes);

// text in a double-byte code page (932, 20932), or nothing when some
// character has no code in it.
std::optional<std::string> EncodeCodePage(unsigned codePage, std::wstring_view text);

}  // namespace win32
