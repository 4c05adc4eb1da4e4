#include "platform/terminal.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>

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

namespace {

// A console answers for its mode; a file, a pipe and NUL do not.
bool IsConsole(DWORD handleId) {
  DWORD mode = 0;
  const HANDLE handle = ::GetStdHandle(handleId);
  return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
         ::GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

bool StandardOutputIsTerminal() { return IsConsole(STD_OUTPUT_HANDLE); }

bool StandardErrorIsTerminal() { return IsConsole(STD_ERROR_HANDLE); }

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

// 0 once all is written, else the system's error code.
int WriteToConsole(HANDLE console, std::string_view utf8) {
  const std::wstring text = win32::Widen(utf8);
  std::wstring_view rest = text;
  while (!rest.empty()) {
    DWORD written = 0;
    if (!::WriteConsoleW(console, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr))
      return static_cast<int>(::GetLastError());
    rest.remove_prefix(written);
  }
  return 0;
}

// Writes all of bytes to handle; 0 or the system's error code.
int WriteAllTo(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), piece, &written, nullptr))
      return static_cast<int>(::GetLastError());
    bytes.remove_prefix(written);
  }
  return 0;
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

// Writes to the standard stream of file, whose handle is handleId, after
// what the C library holds for it.
int WriteToStream(DWORD handleId, std::FILE* file, std::string_view utf8) {
  const HANDLE handle = ::GetStdHandle(handleId);
  if (handle == nullptr) {
    const HANDLE console = ParentConsole();
    return console != INVALID_HANDLE_VALUE ? WriteToConsole(console, utf8) : 0;
  }
  if (handle == INVALID_HANDLE_VALUE) return static_cast<int>(::GetLastError());
  std::fflush(file);
  DWORD mode = 0;
  if (::GetConsoleMode(handle, &mode)) return WriteToConsole(handle, utf8);
  return WriteAllTo(handle, utf8);
}

}  // namespace

int WriteToStandardOutput(std::string_view utf8) {
  return WriteToStream(STD_OUTPUT_HANDLE, stdout, utf8);
}

int WriteToStandardError(std::string_view utf8) {
  return WriteToStream(STD_ERROR_HANDLE, stderr, utf8);
}

namespace {

// The final path of the file behind handle, "\\?\C:\..."; empty when it has
// none.
std::string PathOfHandle(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD n = ::GetFinalPathNameByHandleW(
        handle, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
    if (n == 0) return {};
    if (n < path.size()) return win32::Narrow(std::wstring_view(path.data(), n));
    path.resize(n);  // n counts the terminating null here
  }
  return {};
}

// A new temporary file that the system deletes once its last handle is
// closed, the program's death included; INVALID_HANDLE_VALUE when none can
// be made. Other handles may open it to read while it is open.
HANDLE NewSelfDeletingFile(std::wstring& name) {
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) return INVALID_HANDLE_VALUE;
  for (UINT attempt = 1; attempt < 100; ++attempt) {
    wchar_t path[MAX_PATH];
    const UINT unique = (::GetCurrentProcessId() << 8 ^ ::GetTickCount()) + attempt;
    if (::GetTempFileNameW(folder, L"pls", unique == 0 ? 1 : unique, path) == 0)
      return INVALID_HANDLE_VALUE;
    const HANDLE file = ::CreateFileW(
        path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      name = path;
      return file;
    }
    if (::GetLastError() != ERROR_FILE_EXISTS) return INVALID_HANDLE_VALUE;
  }
  return INVALID_HANDLE_VALUE;
}

// Copies what comes from in (a pipe until its writer is gone, or a file to
// its end) into to.
bool CopyPipe(HANDLE in, HANDLE to) {
  static constexpr DWORD kPiece = 1 << 20;
  std::string piece(kPiece, '\0');
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(in, piece.data(), kPiece, &got, nullptr))
      return ::GetLastError() == ERROR_BROKEN_PIPE;  // the writer is gone: the end
    if (got == 0) return true;
    if (WriteAllTo(to, std::string_view(piece.data(), got)) != 0) return false;
  }
}

}  // namespace

StandardInputFile::StandardInputFile() {
  const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
  if (in == nullptr || in == INVALID_HANDLE_VALUE) return;
  const DWORD type = ::GetFileType(in);
  if (type == FILE_TYPE_DISK) {
    path_ = PathOfHandle(in);
    if (!path_.empty()) return;
  } else if (type != FILE_TYPE_PIPE) {
    return;  // a console or a device
  }
  // An anonymous pipe, or a file whose path the system does not tell, has
  // no name to open it by: what it brings is kept.
  std::wstring name;
  const HANDLE copy = NewSelfDeletingFile(name);
  if (copy == INVALID_HANDLE_VALUE) return;
  if (!CopyPipe(in, copy)) {
    ::CloseHandle(copy);
    return;
  }
  copy_ = copy;
  path_ = win32::Narrow(name);
}

StandardInputFile::~StandardInputFile() {
  if (copy_) ::CloseHandle(static_cast<HANDLE>(copy_));
}

struct TerminalGuard::Passer {
  std::thread thread;
  int error = 0;
};

TerminalGuard::TerminalGuard() {
  int ends[2];
  if (::_pipe(ends, 1 << 16, _O_BINARY | _O_NOINHERIT) != 0) return;
  readEnd_ = ends[0];
  writeEnd_ = ends[1];
}

TerminalGuard::~TerminalGuard() { Finish(); }

void TerminalGuard::Start(TerminalBytes bytes) {
  if (passer_ || readEnd_ < 0) return;
  passer_ = std::make_unique<Passer>();
  Passer& passer = *passer_;
  const int from = readEnd_;
  passer.thread = std::thread([&passer, from, bytes] {
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    ControlMarker marker(bytes);
    std::string shown;
    char piece[1 << 16];
    for (;;) {
      const int n = ::_read(from, piece, sizeof piece);
      shown.clear();
      if (n > 0)
        marker.Append(shown, std::string_view(piece, static_cast<std::size_t>(n)));
      else
        marker.Finish(shown);
      // Once standard output has failed, the rest is read and dropped.
      if (passer.error == 0) passer.error = WriteAllTo(out, shown);
      if (n <= 0) break;
    }
  });
}

int TerminalGuard::Finish() {
  if (writeEnd_ >= 0) ::_close(writeEnd_);
  writeEnd_ = -1;
  int error = 0;
  if (passer_) {
    passer_->thread.join();
    error = passer_->error;
    passer_.reset();
  }
  if (readEnd_ >= 0) ::_close(readEnd_);
  readEnd_ = -1;
  return error;
}
