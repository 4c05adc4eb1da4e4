#include "platform/sequential_file.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/wide_text.h"

SequentialFile::~SequentialFile() { Close(); }

void SequentialFile::Close() {
  if (handle_) ::CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
}

ReadStatus SequentialFile::Open(const std::string& path, ReadableKinds kinds) {
  Close();
  if (path.empty()) return ReadStatus::Failed;
  const HANDLE h = ::CreateFileW(win32::Widen(path).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadStatus::Missing
                                                                          : ReadStatus::Failed;
  }
  handle_ = h;
  // A character device (NUL, CON, a serial port) is never read: one such as
  // a console or a port might never end.
  const DWORD type = ::GetFileType(h);
  regular_ = type == FILE_TYPE_DISK;
  if (!regular_ && !(kinds == ReadableKinds::RegularFilesAndPipes && type == FILE_TYPE_PIPE)) {
    Close();
    return ReadStatus::Failed;
  }
  return ReadStatus::Read;
}

std::optional<std::size_t> SequentialFile::Read(char* into, std::size_t n) {
  DWORD got = 0;
  const DWORD want = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
  if (!::ReadFile(static_cast<HANDLE>(handle_), into, want, &got, nullptr)) {
    if (::GetLastError() == ERROR_BROKEN_PIPE) return 0;  // the writer of a pipe is gone
    return std::nullopt;
  }
  return static_cast<std::size_t>(got);
}

bool SequentialFile::Rewind() {
  LARGE_INTEGER zero{};
  return regular_ && ::SetFilePointerEx(static_cast<HANDLE>(handle_), zero, nullptr, FILE_BEGIN);
}
