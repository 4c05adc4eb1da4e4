// File facts through the wide-character Win32 functions.
#include "platform/file_facts.h"

#include <windows.h>

#include "platform/empty_device.h"
#include "platform/local_time.h"
#include "platform/win32/file_state.h"
#include "platform/win32/wide_text.h"

namespace {

// The attributes, size and times of the file or folder at path; false when
// there is nothing there or it cannot be examined. "*" and "?" are refused
// here, as no name on Windows holds them.
bool QueryAttributes(const std::string& path, WIN32_FILE_ATTRIBUTE_DATA& data) {
  if (path.empty() || path.find_first_of("*?") != std::string::npos) return false;
  return ::GetFileAttributesExW(win32::Widen(path).c_str(), GetFileExInfoStandard, &data) != 0;
}

bool IsDirectory(const WIN32_FILE_ATTRIBUTE_DATA& data) {
  return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Seconds between 1601-01-01 (the start of FILETIME) and 1970-01-01.
constexpr std::int64_t kFileTimeEpochSeconds = 11644473600;

// A named pipe's path: \\.\pipe\name, with either separator.
bool IsPipeName(const std::string& path) {
  if (path.size() < 9) return false;
  std::string start = path.substr(0, 9);
  for (char& c : start) {
    if (c == '/') c = '\\';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return start == "\\\\.\\pipe\\";
}

}  // namespace

std::string FindFileName(const std::string& path) {
  // The name as the folder stores it, which may differ from the typed one in
  // letter case. No Windows name holds "*" or "?", so a path with one names
  // no file rather than a pattern.
  if (path.empty() || path.find_first_of("*?") != std::string::npos) return {};
  if (IsEmptyDevice(path)) return NameOf(path);
  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileW(win32::Widen(path).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return {};
  ::FindClose(search);
  if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return {};
  return win32::Narrow(found.cFileName);
}

bool FileExists(const std::string& path) {
  if (IsEmptyDevice(path)) return true;
  WIN32_FILE_ATTRIBUTE_DATA data;
  return QueryAttributes(path, data) && !IsDirectory(data);
}

bool DirectoryExists(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return QueryAttributes(path, data) && IsDirectory(data);
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
  if (IsEmptyDevice(path)) return 0;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!QueryAttributes(path, data)) return std::nullopt;
  return static_cast<std::uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

std::optional<std::time_t> FileWriteTime(const std::string& path) {
  if (IsEmptyDevice(path)) return EmptyDeviceState().writeTime;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!QueryAttributes(path, data)) return std::nullopt;
  const std::uint64_t ticks = static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32 |
                              data.ftLastWriteTime.dwLowDateTime;  // 100 ns since 1601
  return static_cast<std::time_t>(static_cast<std::int64_t>(ticks / 10000000) - kFileTimeEpochSeconds);
}

std::optional<FileState> FileStateOf(const std::string& path) {
  if (path.empty() || path.find_first_of("*?") != std::string::npos) return std::nullopt;
  if (IsEmptyDevice(path)) return EmptyDeviceState();
  // Opening a named pipe would connect to it, taking an instance from its
  // server: it is known by its name alone.
  if (IsPipeName(path)) {
    FileState pipe;
    pipe.kind = FileState::Kind::Pipe;
    return pipe;
  }
  // Only the attributes are asked for, and a folder may be opened too; no
  // one is kept from the file meanwhile.
  const HANDLE h = ::CreateFileW(win32::Widen(path).c_str(), FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  const std::optional<FileState> state = StateOfOpen(h);
  ::CloseHandle(h);
  return state;
}

std::tm LocalTime(std::time_t t) {
  std::tm tm{};
  localtime_s(&tm, &t);
  return tm;
}
