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
// it. Code pages that take no flags (50220 and the like) cannot report
// invalid bytes and always convert.
std::optional<std::wstring> DecodeCodePage(unsigned codePage, std::string_view bytes);

// text in code page codePage, or nothing when some character has no code in
// it (checked by converting back where the code page cannot say so itself).
std::optional<std::string> EncodeCodePage(unsigned codePage, std::wstring_view text);

}  // namespace win32
