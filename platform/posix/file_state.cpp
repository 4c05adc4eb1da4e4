/*
 * Turns what stat(2) or fstat(2) reports into a FileState, so that a file's facts taken before
 * reading can be compared with those taken after.
 */
#include "platform/posix/file_state.h"

FileState StateOf(const struct stat& st) {
  FileState state;
  state.kind = S_ISREG(st.st_mode)    ? FileState::Kind::Regular
               : S_ISFIFO(st.st_mode) ? FileState::Kind::Pipe
                                      : FileState::Kind::Other;
  state.size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
  state.writeTime = st.st_mtim.tv_sec;
  state.writeTimeNanos = static_cast<std::uint32_t>(st.st_mtim.tv_nsec);
  state.device = static_cast<std::uint64_t>(st.st_dev);
  state.file = static_cast<std::uint64_t>(st.st_ino);
  // A file that reports no allocated blocks does not have its st_size trusted as its length.
  state.sizeIsLength = st.st_blocks > 0;
  return state;
}

std::optional<FileState> StateOfOpen(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return StateOf(st);
}
