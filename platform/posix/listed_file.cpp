#include "platform/listed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/file_state.h"

ListedFile::~ListedFile() {
  if (fd_ >= 0) ::close(fd_);
}

ReadStatus ListedFile::Open(const std::string& path, const FileState& listed) {
  if (listed.kind != FileState::Kind::Regular) return ReadStatus::Failed;
  // The listing looked at the file a moment ago; whether it is still that
  // file is seen once, at its end.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) {
    error_ = errno;
    return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
  }
  state_ = listed;
  return ReadStatus::Read;
}

std::optional<std::size_t> ListedFile::Fail(int error, bool changed) {
  error_ = error;
  changed_ = changed;
  return std::nullopt;
}

bool ListedFile::StillAsOpened() {
  const std::optional<FileState> now = StateOfOpen(fd_);
  return now && Unchanged(state_, *now);
}

std::optional<std::size_t> ListedFile::Read(char* into, std::size_t n) {
  // A file read up to its size needs no read to find its end, only a look
  // that it did not change meanwhile.
  if (state_.sizeIsLength && position_ == state_.size)
    return StillAsOpened() ? std::optional<std::size_t>(0) : Fail(0, true);
  for (;;) {
    const ssize_t got = ::read(fd_, into, n);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Fail(errno, false);
    position_ += static_cast<std::uint64_t>(got);
    if (state_.sizeIsLength && position_ > state_.size) return Fail(0, true);
    if (got == 0 && !(ReadAsLong(state_, position_) && StillAsOpened())) return Fail(0, true);
    return static_cast<std::size_t>(got);
  }
}
