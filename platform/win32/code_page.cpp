#include "platform/win32/code_page.h"

#include <windows.h>

namespace win32 {
namespace {

// Code pages for which both conversion functions refuse every flag and the
// default character (the ISO-2022 family, UTF-7 and the ISCII pages).
bool TakesNoFlags(unsigned codePage) {
  return (codePage >= 50220 && codePage <= 50229) || codePage == 52936 || codePage == 54936 ||
         (codePage >= 57002 && codePage <= 57011) || codePage == CP_UTF7 || codePage == 42;
}

}  // namespace

std::optional<std::wstring> DecodeCodePage(unsigned codePage, std::string_view bytes) {
  if (bytes.empty()) return std::wstring();
  const DWORD flags = TakesNoFlags(codePage) ? 0 : MB_ERR_INVALID_CHARS;
  const int size = static_cast<int>(bytes.size());
  const int n = ::MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::wstring text(static_cast<std::size_t>(n), L'\0');
  if (::MultiByteToWideChar(codePage, flags, bytes.data(), size, text.data(), n) != n)
    return std::nullopt;
  return text;
}

std::optional<std::string> EncodeCodePage(unsigned codePage, std::wstring_view text) {
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  DWORD flags = 0;
  BOOL usedDefault = FALSE;
  BOOL* usedDefaultOut = nullptr;
  if (codePage == CP_UTF8) {
    flags = WC_ERR_INVALID_CHARS;
  } else if (!TakesNoFlags(codePage)) {
    flags = WC_NO_BEST_FIT_CHARS;
    usedDefaultOut = &usedDefault;
  }
  const int n = ::WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0, nullptr,
                                      usedDefaultOut);
  if (n <= 0 || usedDefault) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(n), '\0');
  if (::WideCharToMultiByte(codePage, flags, text.data(), size, bytes.data(), n, nullptr,
                            usedDefaultOut) != n ||
      usedDefault)
    return std::nullopt;
  // Where the code page cannot report a missing character, a round trip can.
  if (TakesNoFlags(codePage) && DecodeCodePage(codePage, bytes) != std::wstring(text))
    return std::nullopt;
  return bytes;
}

}  // namespace win32
