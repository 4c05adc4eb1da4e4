#include "platform/sequential_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/pipe_writer.h"

SequentialFile::~SequentialFile() { Close(); }

void SequentialFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

ReadStatus SequentialFile::Open(const std::string& path, ReadableKinds kinds) {
  Close();
  if (path.empty()) return ReadStatus::Failed;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0)
    return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
  const auto takes = [kinds](mode_t mode) {
    return S_ISREG(mode) || (kinds == ReadableKinds::RegularFilesAndPipes && S_ISFIFO(mode));
  };
  if (!takes(st.st_mode)) return ReadStatus::Failed;
  // Opened without waiting, so that a FIFO without a writer cannot hang here
  // (it is waited for below when the program asked for that).
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
  // Checked again on what was opened, in case the path changed in between.
  const int flags = ::fcntl(fd_, F_GETFL);
  if (::fstat(fd_, &st) != 0 || !takes(st.st_mode) || flags < 0 ||
      ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0 || !AwaitWriterOf(fd_, st.st_mode)) {
    Close();
    return ReadStatus::Failed;
  }
  regular_ = S_ISREG(st.st_mode);
#ifdef POSIX_FADV_SEQUENTIAL
  if (regular_) (void)::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
  return ReadStatus::Read;
}

std::optional<std::size_t> SequentialFile::Read(char* into, std::size_t n) {
  for (;;) {
    const ssize_t got = ::read(fd_, into, n);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return std::nullopt;
  }
}

bool SequentialFile::Rewind() { return regular_ && ::lseek(fd_, 0, SEEK_SET) == 0; }
