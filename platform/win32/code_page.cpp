/*
 * Converts between a code page's bytes and UTF-16 in two passes: each function first asks the
 * system for the output length with no buffer, then allocates exactly that many units and converts
 * again. A second count that differs from the first is a failure.
 */
#include "platform/win32/code_page.h"

#include <windows.h>

namespace win32 {

std::optional<std::wstring> DecodeCodePage(unsigned codePage, std::string_view bytes) {
  // Empty input returns an empty result at once, because the system call reports a length of zero
  // for it, which would otherwise be taken as failure.
  if (bytes.empty()) return std::wstring();
  const int size = static_cast<int>(bytes.size());
  const int n =
      ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::wstring text(static_cast<std::size_t>(n), L'\0');
  if (::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, text.data(), n) !=
      n)
    return std::nullopt;
  return text;
}

std::optional<std::string> EncodeCodePage(unsigned codePage, std::wstring_view text) {
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  BOOL usedDefault = FALSE;
  const int n = ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr, 0,
                                      nullptr, &usedDefault);
  // usedDefault is set when some character had no code and the default character stood in for it.
  // With best-fit mapping off, this makes any unmappable character a failure.
  if (n <= 0 || usedDefault) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(n), '\0');
  if (::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), size, bytes.data(), n,
                            nullptr, &usedDefault) != n ||
      usedDefault)
    return std::nullopt;
  return bytes;
}

}  // namespace win32
