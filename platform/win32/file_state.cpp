/*
 * Builds a FileState from an open handle. Pipes are known by their handle type alone. Disk handles
 * also give size, write time, volume serial number and file index. Other handle types come back
 * with their default fields.
 */
#include "platform/win32/file_state.h"

#include <cstdint>

namespace {

// Seconds between 1601-01-01 (the start of FILETIME) and 1970-01-01.
constexpr std::int64_t kFileTimeEpochSeconds = 11644473600;

}  // namespace

std::optional<FileState> StateOfOpen(HANDLE h) {
  FileState state;
  const DWORD type = ::GetFileType(h);
  if (type == FILE_TYPE_PIPE) {
    state.kind = FileState::Kind::Pipe;
    return state;
  }
  if (type != FILE_TYPE_DISK) return state;  // Other: a console, a port, NUL
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(h, &info)) return std::nullopt;
  // A folder opened with backup semantics reports as a disk handle, so the directory attribute is
  // what marks it Other.
  state.kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileState::Kind::Other
                                                                  : FileState::Kind::Regular;
  state.size = static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
  const std::uint64_t ticks = static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime)
                                  << 32 |
                              info.ftLastWriteTime.dwLowDateTime;  // 100 ns since 1601
  // Whole seconds since 1970: ticks of 116444736000000000 divide to 11644473600, which gives 0.
  state.writeTime = static_cast<std::time_t>(static_cast<std::int64_t>(ticks / 10000000) -
                                             kFileTimeEpochSeconds);
  // The remainder is the sub-second part in 100 ns units; a remainder of 1234567 gives 123456700
  // ns.
  state.writeTimeNanos = static_cast<std::uint32_t>(ticks % 10000000) * 100;
  // The volume serial number and file index together let a later state tell whether the path still
  // names the same file.
  state.device = info.dwVolumeSerialNumber;
  state.file = static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
  return state;
}
