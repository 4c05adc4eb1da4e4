#include "platform/terminal.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>

#include "platform/win32/wide_text.h"

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> args;
  args.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) args.push_back(win32::Narrow(wide[i]));
  ::LocalFree(wide);
  return args;
}

void UseBinaryStandardStreams() {
  std::fflush(stdout);
  std::fflush(stderr);
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
}

bool StandardOutputIsTerminal() {
  // A console answers for its mode; a file, a pipe and NUL do not.
  DWORD mode = 0;
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  return out != INVALID_HANDLE_VALUE && out != nullptr && ::GetConsoleMode(out, &mode) != 0;
}

std::string TerminalCodeset() {
  const UINT codePage = ::GetConsoleOutputCP();
  switch (codePage) {
    case 0:
      return {};
    case CP_UTF8:
      return "utf-8";
    default:
      return "cp" + std::to_string(codePage);
  }
}

namespace {

void WriteToConsole(HANDLE console, std::string_view utf8) {
  const std::wstring text = win32::Widen(utf8);
  DWORD written = 0;
  ::WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// The console of the command prompt that started a window program, which
// gets no standard streams of its own; INVALID_HANDLE_VALUE when it was
// started from elsewhere (the desktop has no console).
HANDLE ParentConsole() {
  static const HANDLE console = [] {
    if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return INVALID_HANDLE_VALUE;
    return ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  }();
  return console;
}

// Writes to the standard stream of file, whose handle is handleId.
void WriteToStream(DWORD handleId, std::FILE* file, std::string_view utf8) {
  const HANDLE handle = ::GetStdHandle(handleId);
  if (handle == nullptr) {
    const HANDLE console = ParentConsole();
    if (console != INVALID_HANDLE_VALUE) WriteToConsole(console, utf8);
    return;
  }
  DWORD mode = 0;
  if (handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode)) {
    std::fflush(file);
    WriteToConsole(handle, utf8);
    return;
  }
  std::fwrite(utf8.data(), 1, utf8.size(), file);
}

}  // namespace

void WriteToStandardOutput(std::string_view utf8) {
  WriteToStream(STD_OUTPUT_HANDLE, stdout, utf8);
}

void WriteToStandardError(std::string_view utf8) { WriteToStream(STD_ERROR_HANDLE, stderr, utf8); }
