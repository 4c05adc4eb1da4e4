#include "platform/file_io.h"

#include "platform/file_facts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// Writes all of data to fd, resuming after interruptions.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Closes a file descriptor when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads from fd to its end into bytes, which holds room for the expected size.
bool ReadToEnd(int fd, ByteBuffer& bytes) {
  for (;;) {
    if (bytes.size() == bytes.capacity()) bytes.reserve(bytes.capacity() * 2);
    const std::size_t filled = bytes.size();
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.capacity() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    bytes.resize(filled + static_cast<std::size_t>(got));
  }
  return true;
}

// Opens a new, uniquely named file in folder; returns its descriptor (or -1)
// and its path in tempPath.
int CreateTempFile(const std::string& folder, std::string& tempPath) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = folder + ".pairlet-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) +
               ".tmp";
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

ReadStatus ReadWholeFile(const std::string& path, ByteBuffer& bytes, ReadableKinds kinds) {
  bytes = ByteBuffer();
  if (path.empty()) return ReadStatus::Failed;
  FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
  struct stat st;
  if (::fstat(file.get(), &st) != 0 || S_ISDIR(st.st_mode)) return ReadStatus::Failed;
  if (kinds == ReadableKinds::RegularFiles && !S_ISREG(st.st_mode)) return ReadStatus::Failed;
  // The reads below wait as usual.
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
    return ReadStatus::Failed;
  // One byte more than the size, so that a file that has not grown is read to
  // its end in one call and the next read sees the end at once.
  bytes = ByteBuffer(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096);
  if (!ReadToEnd(file.get(), bytes)) {
    bytes = ByteBuffer();
    return ReadStatus::Failed;
  }
  return ReadStatus::Read;
}

ReadStatus ReadWholeFile(const std::string& path, std::string& bytes, ReadableKinds kinds) {
  ByteBuffer read;
  const ReadStatus status = ReadWholeFile(path, read, kinds);
  bytes.assign(read.view());
  return status;
}

BufferedOutput::BufferedOutput(int fd) : fd_(fd) { buffer_.reserve(kBufferSize + (1 << 16)); }

bool BufferedOutput::Flush() {
  if (ok_ && !buffer_.empty()) ok_ = WriteAll(fd_, buffer_.data(), buffer_.size());
  buffer_.clear();
  return ok_;
}

std::string ResolveTarget(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;  // a dangling link is replaced itself
  std::string target(real);
  std::free(real);
  return target;
}

bool IsReadOnlyFile(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool ReplaceFile(const std::string& path, const std::function<bool(int fd)>& write,
                 SyncPolicy sync) {
  if (path.empty() || path.back() == '/') return false;
  const std::string target = ResolveTarget(path);
  std::string tempPath;
  const int fd = CreateTempFile(FolderOf(target), tempPath);
  if (fd < 0) return false;

  bool ok = write(fd);
  struct stat old;
  if (ok && ::stat(target.c_str(), &old) == 0) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  if (ok && sync == SyncPolicy::SyncBeforeRename) ok = ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(tempPath.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(tempPath.c_str());
  return ok;
}

bool ReplaceFileWith(const std::string& path, std::string_view bytes, SyncPolicy sync) {
  return ReplaceFile(
      path, [bytes](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); }, sync);
}

bool CopyFileReplacing(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const bool ok = ReplaceFile(
      to,
      [in](int out) {
        std::string chunk(1 << 20, '\0');
        for (;;) {
          const ssize_t n = ::read(in, chunk.data(), chunk.size());
          if (n < 0 && errno == EINTR) continue;
          if (n < 0) return false;
          if (n == 0) return true;
          if (!WriteAll(out, chunk.data(), static_cast<std::size_t>(n))) return false;
        }
      },
      SyncPolicy::NoSync);
  ::close(in);
  return ok;
}
