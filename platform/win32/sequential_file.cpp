#include "platform/sequential_file.h"

#include <windows.h>

#include <algorithm>

#include "platform/empty_device.h"
#include "platform/win32/file_state.h"
#include "platform/win32/wide_text.h"

SequentialFile::~SequentialFile() { Close(); }

void SequentialFile::Close() {
  if (handle_) ::CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
}

ReadStatus SequentialFile::Open(const std::string& path, ReadableKinds kinds,
                                const std::optional<FileState>& expected) {
  Close();
  state_ = FileState{};
  position_ = 0;
  changed_ = false;
  error_ = 0;
  if (path.empty()) return ReadStatus::Failed;
  // The empty device is read as the system's NUL, whichever of its names
  // was given (git's /dev/null names nothing on Windows): it ends at once.
  const bool empty = IsEmptyDevice(path);
  const std::wstring wide = empty ? std::wstring(L"\\\\.\\NUL") : win32::Widen(path);
  const HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    error_ = static_cast<int>(error);
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadStatus::Missing
                                                                          : ReadStatus::Failed;
  }
  handle_ = h;
  // A character device (NUL, CON, a serial port) is never read: one such as
  // a console or a port might never end.
  const std::optional<FileState> opened = StateOfOpen(h);
  if (!opened || (opened->kind == FileState::Kind::Other && !empty) ||
      (opened->kind == FileState::Kind::Pipe && kinds != ReadableKinds::RegularFilesAndPipes)) {
    Close();
    return ReadStatus::Failed;
  }
  path_ = path;
  state_ = empty ? EmptyDeviceState() : *opened;
  if (expected && !Unchanged(*expected, state_)) {
    changed_ = true;
    Close();
    return ReadStatus::Changed;
  }
  return ReadStatus::Read;
}

std::optional<std::size_t> SequentialFile::Read(char* into, std::size_t n) {
  DWORD got = 0;
  const DWORD want = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
  if (!::ReadFile(static_cast<HANDLE>(handle_), into, want, &got, nullptr)) {
    const DWORD error = ::GetLastError();
    if (error != ERROR_BROKEN_PIPE) return Fail(static_cast<int>(error), false);
    got = 0;  // the writer of a pipe is gone: its end
  }
  position_ += got;
  // A file that grows past its size is told at once: it might never end.
  if (regular() && state_.sizeIsLength && position_ > state_.size) return Fail(0, true);
  if (got == 0 && !EndedAsExpected()) return Fail(0, true);
  return static_cast<std::size_t>(got);
}

bool SequentialFile::Rewind() {
  LARGE_INTEGER zero{};
  if (!regular() || !::SetFilePointerEx(static_cast<HANDLE>(handle_), zero, nullptr, FILE_BEGIN))
    return false;
  position_ = 0;
  return true;
}
