// Command lines of Windows programs: a program gets one text, which its C
// runtime splits into arguments.
#pragma once

#include <string>

namespace win32 {

// arg as one argument of a command line, read back whole by the C runtime and
// CommandLineToArgvW: in double quotes, a quote in it escaped with a
// backslash, and the backslashes before an escaped quote or the closing quote
// doubled.
std::wstring QuoteArgument(const std::wstring& arg);

}  // namespace win32
