#include "platform/private_profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/codepage.h"
#include "platform/private_profile_text.h"

namespace {

enum class ReadOutcome { Read, Missing, Failed };

// Reads the whole file into bytes. A path where nothing is is Missing; a path
// that is there but cannot be read as a regular file (or, with fifoToo, as a
// FIFO or pipe) is Failed.
ReadOutcome ReadFileBytes(const std::string& path, std::string& bytes, bool fifoToo = false) {
  bytes.clear();
  struct stat st;
  if (path.empty()) return ReadOutcome::Failed;
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
  if (!S_ISREG(st.st_mode) && !(fifoToo && S_ISFIFO(st.st_mode))) return ReadOutcome::Failed;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ReadOutcome::Failed;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return ReadOutcome::Failed;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ReadOutcome::Read;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The file a write lands in: a symbolic link is followed, so the link stays
// and its target gets the new content.
std::string ResolveTarget(const std::string& path) {
  std::error_code ec;
  const auto resolved = std::filesystem::canonical(path, ec);
  return ec ? path : resolved.string();
}

// Writes bytes to a new file beside target and renames it over target, so the
// file is always either the old one or the whole new one. An existing file
// keeps its permission bits; a new one gets 0666 less the umask.
bool ReplaceFile(const std::string& target, const std::string& bytes, const struct stat* old) {
  static unsigned counter = 0;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes);
  // The owner and the group stay as far as this process may set them.
  if (ok && old && ::fchown(fd, old->st_uid, old->st_gid) != 0)
    (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
  if (ok && old) ok = ::fchmod(fd, old->st_mode & 07777) == 0;
  if (ok) ok = ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace

std::optional<ProfileLines> ReadPrivateProfile(const std::string& path) {
  std::string bytes;
  if (ReadFileBytes(path, bytes, true) != ReadOutcome::Read) return std::nullopt;
  return SplitProfileLines(bytes);
}

std::optional<std::string> FindProfileString(const ProfileLines& lines, const std::string& section,
                                             const std::string& key) {
  const auto value = FindProfileValue(lines, cp932::FromUtf8(section), cp932::FromUtf8(key));
  if (!value) return std::nullopt;
  return cp932::ToUtf8(*value);
}

std::optional<std::string> FindPrivateProfileString(const std::string& section,
                                                    const std::string& key,
                                                    const std::string& path) {
  std::string bytes;
  if (ReadFileBytes(path, bytes) != ReadOutcome::Read) return std::nullopt;
  return FindProfileString(SplitProfileLines(bytes), section, key);
}

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& path,
                                    std::size_t maxBytes) {
  std::string bytes;
  std::optional<std::string> value;
  if (ReadFileBytes(path, bytes) == ReadOutcome::Read)
    value = FindProfileValue(SplitProfileLines(bytes), cp932::FromUtf8(section),
                             cp932::FromUtf8(key));
  if (!value) value = cp932::FromUtf8(defaultValue);
  if (maxBytes != 0) *value = CutToBytes(*value, maxBytes - 1);
  return cp932::ToUtf8(*value);
}

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& path) {
  return WritePrivateProfileStrings({ProfileWrite{section, key, value}}, path);
}

bool WritePrivateProfileStrings(const std::vector<ProfileWrite>& writes, const std::string& path) {
  const std::string target = ResolveTarget(path);
  std::string bytes;
  const ReadOutcome outcome = ReadFileBytes(target, bytes);
  if (outcome == ReadOutcome::Failed) return false;
  struct stat old;
  const bool exists = outcome == ReadOutcome::Read && ::stat(target.c_str(), &old) == 0;
  // A file marked read-only is left alone, as the system's own functions do.
  if (exists && ::access(target.c_str(), W_OK) != 0) return false;

  ProfileLines lines = SplitProfileLines(bytes);
  bool allStored = true;
  bool anyStored = false;
  for (const auto& write : writes) {
    const std::string section = cp932::FromUtf8(write.section);
    const std::string key = cp932::FromUtf8(write.key);
    if (!IsValidProfileSection(section) || !IsValidProfileKey(key)) {
      allStored = false;
      continue;
    }
    // A value is one line of the file; a line break would start new entries.
    SetProfileValue(lines, section, key, FirstLineOf(cp932::FromUtf8(write.value)));
    anyStored = true;
  }
  if (!anyStored) return writes.empty();  // nothing to store: the file stays as it is
  return ReplaceFile(target, JoinProfileLines(lines), exists ? &old : nullptr) && allStored;
}
