#include "platform/sequential_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/empty_device.h"
#include "platform/posix/file_state.h"
#include "platform/posix/pipe_writer.h"

SequentialFile::~SequentialFile() { Close(); }

void SequentialFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

ReadStatus SequentialFile::Open(const std::string& path, ReadableKinds kinds,
                                const std::optional<FileState>& expected) {
  Close();
  state_ = FileState{};
  position_ = 0;
  changed_ = false;
  error_ = 0;
  if (path.empty()) return ReadStatus::Failed;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    error_ = errno;
    return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
  }
  // The empty device is read as itself: it ends at once.
  const bool empty = IsEmptyDevice(path);
  const auto takes = [kinds, empty](mode_t mode) {
    return S_ISREG(mode) || (kinds == ReadableKinds::RegularFilesAndPipes && S_ISFIFO(mode)) ||
           (empty && S_ISCHR(mode));
  };
  if (!takes(st.st_mode)) return ReadStatus::Failed;
  // Opened without waiting, so that a FIFO without a writer cannot hang here
  // (it is waited for below when the program asked for that).
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) {
    error_ = errno;
    return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
  }
  // Checked again on what was opened, in case the path changed in between.
  const int flags = ::fcntl(fd_, F_GETFL);
  if (::fstat(fd_, &st) != 0 || !takes(st.st_mode) || flags < 0 ||
      ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0 || !AwaitWriterOf(fd_, st.st_mode)) {
    error_ = errno;
    Close();
    return ReadStatus::Failed;
  }
  path_ = path;
  state_ = empty ? EmptyDeviceState() : StateOf(st);
  if (expected && !Unchanged(*expected, state_)) {
    changed_ = true;
    Close();
    return ReadStatus::Changed;
  }
#ifdef POSIX_FADV_SEQUENTIAL
  if (regular()) (void)::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
  return ReadStatus::Read;
}

std::optional<std::size_t> SequentialFile::Read(char* into, std::size_t n) {
  for (;;) {
    const ssize_t got = ::read(fd_, into, n);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Fail(errno, false);
    position_ += static_cast<std::uint64_t>(got);
    // A file that grows past its size is told at once: it might never end.
    if (regular() && state_.sizeIsLength && position_ > state_.size) return Fail(0, true);
    if (got == 0 && !EndedAsExpected()) return Fail(0, true);
    return static_cast<std::size_t>(got);
  }
}

bool SequentialFile::Rewind() {
  if (!regular() || ::lseek(fd_, 0, SEEK_SET) != 0) return false;
  position_ = 0;
  return true;
}
