#include "report/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <atomic>
#include <charconv>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <string_view>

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

// The folder part of path with its trailing "/", or "" for a bare name.
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Temporary files are named ".pairlet-<pid>-<n>.tmp" in the folder of the file
// they replace.
constexpr char kTempPrefix[] = ".pairlet-";
constexpr char kTempSuffix[] = ".tmp";

std::string TempName(const std::string& folder) {
  static unsigned counter = 0;
  return folder + kTempPrefix + std::to_string(::getpid()) + "-" + std::to_string(++counter) +
         kTempSuffix;
}

// The process id in a name of our pattern, or 0 for any other name.
pid_t TempFileOwner(std::string_view name) {
  const std::string_view prefix = kTempPrefix, suffix = kTempSuffix;
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(suffix))
    return 0;
  name = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());  // "<pid>-<n>"
  const auto dash = name.find('-');
  if (dash == std::string_view::npos) return 0;
  const std::string_view count = name.substr(dash + 1);
  pid_t pid = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + dash, pid);
  if (ec != std::errc() || end != name.data() + dash || pid <= 0 || count.empty() ||
      count.find_first_not_of("0123456789") != std::string_view::npos)
    return 0;
  return pid;
}

// Removes the temporary files in folder that a process now gone left behind
// (one killed outright while writing, where the system offers no unnamed
// temporary files).
void RemoveStaleTempFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t owner = TempFileOwner(entry->d_name);
    if (owner == 0 || owner == ::getpid()) continue;
    if (::kill(owner, 0) != 0 && errno == ESRCH) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// The name of the temporary file of the write in progress, if it has one, for
// the signal handler to remove. Set before the file gets the name and cleared
// once the name is gone, so the handler never removes anything else.
char pendingTempPath[PATH_MAX];
std::atomic<bool> pendingTempSet{false};
int signalExitStatus = -1;

bool NoteTempPath(const std::string& path) {
  pendingTempSet = false;
  if (path.size() >= sizeof pendingTempPath) return false;
  path.copy(pendingTempPath, path.size());
  pendingTempPath[path.size()] = '\0';
  pendingTempSet = true;
  return true;
}

void ForgetTempPath() { pendingTempSet = false; }

void RemoveTempAndEnd(int signal) {
  if (pendingTempSet) ::unlink(pendingTempPath);
  if (signalExitStatus >= 0) ::_exit(signalExitStatus);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// Unnamed temporary files can be given a name once complete through
// /proc/self/fd, so a write killed outright leaves nothing behind.
bool CanNameUnnamedFiles() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

// A file being written before it replaces its target: unnamed while being
// written where the system allows it, else named from the start.
class TempFile {
 public:
  explicit TempFile(const std::string& folder) : folder_(folder) {
    if (CanNameUnnamedFiles()) {
      fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
      if (fd_ >= 0) return;
    }
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      path_ = TempName(folder);
      if (!NoteTempPath(path_)) return;
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) Discard();
  }
  ~TempFile() { Discard(); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }

  // Closes the complete file and renames it to target.
  bool Replace(const std::string& target) {
    if (path_.empty()) {  // unnamed: it gets its temporary name only now
      const std::string name = TempName(folder_);
      const std::string self = "/proc/self/fd/" + std::to_string(fd_);
      if (!NoteTempPath(name) ||
          ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        Discard();
        return false;
      }
      path_ = name;
    }
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!closed || ::rename(path_.c_str(), target.c_str()) != 0) return false;
    path_.clear();
    ForgetTempPath();
    return true;
  }

 private:
  void Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!path_.empty()) ::unlink(path_.c_str());
    path_.clear();
    ForgetTempPath();
  }

  std::string folder_;
  std::string path_;
  int fd_ = -1;
};

// The new file takes the owner, the group and the permission bits of the one
// it replaces, as far as this process may set them: another owner only for
// root, another group for a member of it.
bool TakeOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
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

}  // namespace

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

bool ReplaceFile(const std::string& path, const std::function<bool(int fd)>& write) {
  if (path.empty() || path.back() == '/') return false;
  struct stat old;
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && IsWrittenThrough(old.st_mode)) {
    const int fd = OpenWrittenThrough(path, old.st_mode);
    if (fd < 0) return false;
    const bool ok = write(fd);
    return (::close(fd) == 0) && ok;
  }
  if (exists && !S_ISREG(old.st_mode)) return false;  // a folder or a block device

  const std::string folder = FolderOf(path);
  RemoveStaleTempFiles(folder);
  TempFile temp(folder);
  if (temp.fd() < 0) return false;
  if (!write(temp.fd())) return false;
  if (exists && !TakeOwnerAndMode(temp.fd(), old)) return false;
  return temp.Replace(path);
}

void RemoveTemporaryFileOnSignals(int exitStatus) {
  signalExitStatus = exitStatus;
  struct sigaction action {};
  action.sa_handler = RemoveTempAndEnd;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

bool CopyFileReplacing(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const bool ok = ReplaceFile(to, [in](int out) {
    std::string chunk(1 << 20, '\0');
    for (;;) {
      const ssize_t n = ::read(in, chunk.data(), chunk.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      if (n == 0) return true;
      if (!WriteAll(out, chunk.data(), static_cast<std::size_t>(n))) return false;
    }
  });
  ::close(in);
  return ok;
}
