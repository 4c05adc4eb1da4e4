/*
 * Converts text between UTF-8 and UTF-16 with the Windows code-page functions. Each conversion
 * makes two calls: one with no buffer to learn the length, then one to fill a string of exactly
 * that length. WidenPath then turns each "/" into "\".
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <algorithm>

namespace win32 {

std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  // n counts UTF-16 units, not characters, so a character outside the Basic Multilingual Plane
  // takes two of them.
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
  return wide;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = static_cast<int>(utf16.size());
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(), n, nullptr, nullptr);
  return narrow;
}

std::wstring WidenPath(std::string_view utf8Path) {
  std::wstring path = Widen(utf8Path);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}

}  // namespace win32
