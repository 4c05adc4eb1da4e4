#include "platform/temp_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <string_view>

namespace {

constexpr char kTempPrefix[] = ".pairlet-";
constexpr char kTempSuffix[] = ".tmp";

std::string TempName(const std::string& folder) {
  // Threads may make temporary files at once: each takes its own number.
  static std::atomic<unsigned> counter = 0;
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

}  // namespace

TempFile::TempFile(const std::string& folder) : folder_(folder) {
  RemoveStaleTempFiles(folder);
  if (CanNameUnnamedFiles()) {
    fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0) return;
  }
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    path_ = TempName(folder);
    if (!NoteTempPath(path_)) break;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    // Callers read errno for why no file could be made.
    const int error = errno;
    Discard();
    errno = error;
  }
}

TempFile::~TempFile() { Discard(); }

bool TempFile::Replace(const std::string& target) {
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

void TempFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!path_.empty()) ::unlink(path_.c_str());
  path_.clear();
  ForgetTempPath();
}

void RemoveTemporaryFileOnSignals(int exitStatus) {
  signalExitStatus = exitStatus;
  struct sigaction action {};
  action.sa_handler = RemoveTempAndEnd;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}
