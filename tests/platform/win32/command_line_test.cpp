// Windows command lines: every argument the program quotes comes back whole
// when the command line is split the way programs split it.
#include "platform/win32/command_line.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/wide_text.h"

namespace {

std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine) {
  int count = 0;
  wchar_t** args = ::CommandLineToArgvW(commandLine.c_str(), &count);
  std::vector<std::wstring> split(args, args + (args ? count : 0));
  ::LocalFree(args);
  return split;
}

TEST(CommandLine, QuotedArgumentsComeBackWhole) {
  const std::wstring args[] = {
      L"plain",
      L"",
      L"two  blanks",
      L"tab\there",
      L"C:\\Program Files\\Pairlet\\Result.txt",
      L"C:\\folder with blank\\",  // a trailing backslash would escape the closing quote
      L"C:\\folder\\\\",
      L"say \"hi\"",
      L"backslash before a quote\\\"",
      L"\\\\server\\share\\x.txt",
      L"%PATH% & echo ^ | < >",
      win32::Widen("結果 ファイル.txt"),
  };
  for (const std::wstring& arg : args) {
    const std::wstring commandLine =
        win32::QuoteArgument(L"C:\\bin\\edit.exe") + L" " + win32::QuoteArgument(arg);
    const std::vector<std::wstring> split = SplitCommandLine(commandLine);
    ASSERT_EQ(split.size(), 2u) << win32::Narrow(commandLine);
    EXPECT_EQ(split[0], L"C:\\bin\\edit.exe");
    EXPECT_EQ(split[1], arg) << win32::Narrow(commandLine);
  }
}

}  // namespace
