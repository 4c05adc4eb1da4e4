/*
 * Quotes one argument by counting each run of backslashes, and writes the run out only once the
 * next character shows whether it must be doubled.
 */
#include "platform/win32/command_line.h"

namespace win32 {

std::wstring QuoteArgument(const std::wstring& arg) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // For a\"b the single backslash before the quote becomes three, followed by the quote.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

}  // namespace win32
