#include "platform/system_reason.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace {

// The system's message for code in the language langId; empty when it has
// none in that language.
std::wstring MessageIn(DWORD code, DWORD langId) {
  wchar_t* text = nullptr;
  const DWORD n = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, langId, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = n > 0 && text ? std::wstring(text, n) : std::wstring();
  ::LocalFree(text);
  // The system's texts end with a line break.
  while (!message.empty() &&
         (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
    message.pop_back();
  return message;
}

}  // namespace

std::string SystemReason(int code, ReasonLanguage language) {
  const DWORD langId = language == ReasonLanguage::Japanese
                           ? MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN)
                           : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  std::wstring message = MessageIn(static_cast<DWORD>(code), langId);
  // A system without that language's resources answers in its own.
  if (message.empty()) message = MessageIn(static_cast<DWORD>(code), 0);
  if (message.empty()) return "error " + std::to_string(code);
  return win32::Narrow(message);
}
