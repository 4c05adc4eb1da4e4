#include "platform/file_io.h"

#include "platform/empty_device.h"
#include "platform/file_facts.h"
#include "platform/posix/file_state.h"
#include "platform/posix/pipe_writer.h"
#include "platform/temp_file.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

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

// The new file takes the owner, the group and the permission bits of the one
// it replaces, as far as this process may set them: another owner only for
// root, another group for a member of it.
bool TakeOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0)
    (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Special files that a write goes straight into: a terminal, /dev/null, a
// FIFO another program reads, a socket another program listens on.
bool IsWrittenThrough(mode_t mode) { return S_ISCHR(mode) || S_ISFIFO(mode) || S_ISSOCK(mode); }

// Opens the special file at path for writing; -1 when it cannot be.
int OpenWrittenThrough(const std::string& path, mode_t mode) {
  if (!S_ISSOCK(mode)) return ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return -1;
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether kinds takes a file of the given type.
bool Takes(ReadableKinds kinds, mode_t mode) {
  return S_ISREG(mode) || (kinds == ReadableKinds::RegularFilesAndPipes && S_ISFIFO(mode));
}

FileError SystemError(const std::string& path, int code) {
  return {path, FileError::Kind::System, code};
}

// Looks at what is at path, into st, without opening it: why it would not be
// read, or nothing when it is of a kind that kinds takes. Any other kind is
// refused before it is opened: opening a device can have effects of its own,
// and one such as /dev/zero would never end.
std::optional<FileError> CheckKindToRead(const std::string& path, ReadableKinds kinds,
                                         struct stat& st) {
  if (path.empty()) return SystemError(path, ENOENT);
  if (::stat(path.c_str(), &st) != 0) return SystemError(path, errno);
  if (S_ISDIR(st.st_mode)) return SystemError(path, EISDIR);
  if (!Takes(kinds, st.st_mode)) return FileError{path, FileError::Kind::NotAFile, 0};
  return std::nullopt;
}

// Why path cannot be written through: it is a symbolic link that leads to
// nothing, or in a loop. Nothing for any other path.
std::optional<FileError> CheckLinkLeadsSomewhere(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
  char* real = ::realpath(path.c_str(), nullptr);
  if (real) {
    std::free(real);
    return std::nullopt;
  }
  if (errno == ENOENT) return FileError{path, FileError::Kind::DanglingLink, ENOENT};
  return SystemError(path, errno);
}

}  // namespace

std::optional<FileError> CheckReadable(const std::string& path, ReadableKinds kinds) {
  if (IsEmptyDevice(path)) return std::nullopt;
  struct stat st;
  if (auto error = CheckKindToRead(path, kinds, st)) return error;
  if (S_ISFIFO(st.st_mode)) {
    if (::access(path.c_str(), R_OK) != 0) return SystemError(path, errno);
    return std::nullopt;
  }
  const FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) return SystemError(path, errno);
  return std::nullopt;
}

namespace {

// ReadWholeFile, and with expected the checks that the file stayed as its
// state says.
ReadStatus ReadWhole(const std::string& path, ByteBuffer& bytes, ReadableKinds kinds,
                     const FileState* expected) {
  bytes = ByteBuffer();
  if (path.empty()) return ReadStatus::Failed;
  if (IsEmptyDevice(path))
    return expected && !Unchanged(*expected, EmptyDeviceState()) ? ReadStatus::Changed
                                                                 : ReadStatus::Read;
  struct stat st;
  if (const auto error = CheckKindToRead(path, kinds, st))
    return error->kind == FileError::Kind::System && error->code == ENOENT ? ReadStatus::Missing
                                                                           : ReadStatus::Failed;
  FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
  // Checked again on what was opened, in case the path changed in between.
  if (::fstat(file.get(), &st) != 0 || !Takes(kinds, st.st_mode)) return ReadStatus::Failed;
  const FileState opened = StateOf(st);
  if (expected && !Unchanged(*expected, opened)) return ReadStatus::Changed;
  // The reads below wait as usual.
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0 ||
      !AwaitWriterOf(file.get(), st.st_mode))
    return ReadStatus::Failed;
  // One byte more than the size, so that a file that has not grown is read to
  // its end in one call and the next read sees the end at once.
  bytes = ByteBuffer(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096);
  if (!ReadToEnd(file.get(), bytes)) {
    bytes = ByteBuffer();
    return ReadStatus::Failed;
  }
  // A regular file cut short or grown while it was read, written to, or no
  // longer the file at its path, was not read as it is anywhere.
  if (expected && opened.kind == FileState::Kind::Regular) {
    const std::optional<FileState> now = FileStateOf(path);
    if (!ReadAsLong(opened, bytes.size()) || !now || !Unchanged(opened, *now)) {
      bytes = ByteBuffer();
      return ReadStatus::Changed;
    }
  }
  return ReadStatus::Read;
}

}  // namespace

ReadStatus ReadWholeFile(const std::string& path, ByteBuffer& bytes, ReadableKinds kinds) {
  return ReadWhole(path, bytes, kinds, nullptr);
}

ReadStatus ReadWholeFile(const std::string& path, ByteBuffer& bytes, ReadableKinds kinds,
                         const FileState& expected) {
  return ReadWhole(path, bytes, kinds, &expected);
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t size = bytes.size();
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

BufferedOutput::BufferedOutput(int fd) : fd_(fd) { buffer_.reserve(kBufferSize + (1 << 16)); }

std::string ResolveTarget(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;  // a link that leads nowhere, which ReplaceFile refuses
  std::string target(real);
  std::free(real);
  return target;
}

bool IsReadOnlyFile(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool MayWriteFile(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

std::optional<FileError> CheckReplaceable(const std::string& path) {
  if (path.empty()) return SystemError(path, ENOENT);
  if (path.back() == '/') return SystemError(path, EISDIR);
  if (auto error = CheckLinkLeadsSomewhere(path)) return error;
  const std::string target = ResolveTarget(path);
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return SystemError(path, EISDIR);
    if (IsWrittenThrough(st.st_mode)) return std::nullopt;
    if (!S_ISREG(st.st_mode)) return FileError{path, FileError::Kind::NotAFile, 0};
    if (IsReadOnlyFile(target)) return SystemError(path, EACCES);
  } else if (errno != ENOENT) {
    return SystemError(path, errno);
  }
  const TempFile probe(FolderOf(target));
  if (probe.fd() < 0) return SystemError(path, errno);
  return std::nullopt;
}

bool ReplaceFile(const std::string& path, const std::function<bool(int fd)>& write,
                 SyncPolicy sync) {
  if (path.empty() || path.back() == '/') return false;
  if (CheckLinkLeadsSomewhere(path)) return false;
  const std::string target = ResolveTarget(path);
  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && IsWrittenThrough(old.st_mode)) {
    const int fd = OpenWrittenThrough(target, old.st_mode);
    if (fd < 0) return false;
    const bool ok = write(fd);
    return (::close(fd) == 0) && ok;
  }
  if (exists && !S_ISREG(old.st_mode)) return false;  // a folder or a block device

  TempFile temp(FolderOf(target));
  if (temp.fd() < 0 || !write(temp.fd())) return false;
  if (exists && !TakeOwnerAndMode(temp.fd(), old)) return false;
  if (sync == SyncPolicy::SyncBeforeRename && ::fsync(temp.fd()) != 0) return false;
  return temp.Replace(target);
}

bool CopyFileReplacing(const std::string& from, const std::string& to) {
  const FileHandle in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return false;
  return ReplaceFile(
      to,
      [&in](int out) {
        std::string chunk(1 << 20, '\0');
        for (;;) {
          const ssize_t n = ::read(in.get(), chunk.data(), chunk.size());
          if (n < 0 && errno == EINTR) continue;
          if (n < 0) return false;
          if (n == 0) return true;
          if (!WriteAll(out, std::string_view(chunk.data(), static_cast<std::size_t>(n))))
            return false;
        }
      },
      SyncPolicy::NoSync);
}
