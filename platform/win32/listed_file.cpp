#include "platform/listed_file.h"

#include <windows.h>

#include "platform/win32/file_state.h"
#include "platform/win32/wide_text.h"

ListedFile::~ListedFile() {
  if (handle_) ::CloseHandle(handle_);
}

ReadStatus ListedFile::Open(const std::string& path, const FileState& listed) {
  // The listing gives no file's number to hold the file to: the open
  // handle's identity is the one it is held to.
  if (listed.kind != FileState::Kind::Regular) return ReadStatus::Failed;
  const HANDLE h = ::CreateFileW(win32::WidenPath(path).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD code = ::GetLastError();
    error_ = static_cast<int>(code);
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? ReadStatus::Missing
                                                                         : ReadStatus::Failed;
  }
  handle_ = h;
  const std::optional<FileState> state = StateOfOpen(h);
  if (!state) {
    error_ = static_cast<int>(::GetLastError());
    return ReadStatus::Failed;
  }
  // The file opened is held to the size and last write the listing found,
  // so that one that changed since then fails as changed as it is read.
  state_ = *state;
  state_.size = listed.size;
  state_.writeTime = listed.writeTime;
  state_.writeTimeNanos = listed.writeTimeNanos;
  return state_.kind == FileState::Kind::Regular ? ReadStatus::Read : ReadStatus::Failed;
}

std::optional<std::size_t> ListedFile::Fail(int error, bool changed) {
  error_ = error;
  changed_ = changed;
  return std::nullopt;
}

bool ListedFile::StillAsOpened() {
  const std::optional<FileState> now = StateOfOpen(static_cast<HANDLE>(handle_));
  return now && Unchanged(state_, *now);
}

std::optional<std::size_t> ListedFile::Read(char* into, std::size_t n) {
  if (position_ == state_.size) return StillAsOpened() ? std::optional<std::size_t>(0) : Fail(0, true);
  const DWORD ask = n > 0x40000000 ? 0x40000000 : static_cast<DWORD>(n);
  DWORD got = 0;
  if (!::ReadFile(static_cast<HANDLE>(handle_), into, ask, &got, nullptr))
    return Fail(static_cast<int>(::GetLastError()), false);
  position_ += got;
  if (position_ > state_.size) return Fail(0, true);
  if (got == 0 && !StillAsOpened()) return Fail(0, true);
  return static_cast<std::size_t>(got);
}
