#include "platform/private_profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/codepage.h"
#include "platform/private_profile_text.h"
#include "platform/text_encoding.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The form of a profile file's text: CP932, or UTF-8 when the file starts
// with a UTF-8 byte-order mark (which is not part of its first line).
struct ProfileForm {
  bool utf8 = false;
  std::string Encode(const std::string& text) const {
    return utf8 ? text : cp932::FromUtf8(text);
  }
  std::string Decode(const std::string& bytes) const {
    return utf8 ? bytes : cp932::ToUtf8(bytes);
  }
};

// Drops the byte-order mark from bytes and tells the form it announced.
ProfileForm TakeMark(std::string& bytes) {
  if (!bytes.starts_with(kUtf8Mark)) return {};
  bytes.erase(0, kUtf8Mark.size());
  return ProfileForm{true};
}

// True when CP932 holds text exactly, so that it reads back the same.
bool FitsCp932(const std::string& text) { return cp932::ToUtf8(cp932::FromUtf8(text)) == text; }

enum class ReadOutcome { Read, Missing, Failed };

// Reads the whole file into bytes. A path where nothing is is Missing; a path
// that is there but cannot be read as a regular file is Failed.
ReadOutcome ReadFileBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  struct stat st;
  if (path.empty()) return ReadOutcome::Failed;
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
  if (!S_ISREG(st.st_mode)) return ReadOutcome::Failed;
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
  if (ok && old) ok = ::fchmod(fd, old->st_mode & 07777) == 0;
  if (ok) ok = ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace

std::optional<std::string> FindPrivateProfileString(const std::string& section,
                                                    const std::string& key,
                                                    const std::string& path) {
  std::string bytes;
  if (ReadFileBytes(path, bytes) != ReadOutcome::Read) return std::nullopt;
  const ProfileForm form = TakeMark(bytes);
  const auto value =
      FindProfileValue(SplitProfileLines(bytes), form.Encode(section), form.Encode(key));
  if (!value) return std::nullopt;
  return form.Decode(*value);
}

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& path,
                                    std::size_t maxBytes) {
  std::string bytes;
  std::optional<std::string> value;
  ProfileForm form;
  if (ReadFileBytes(path, bytes) == ReadOutcome::Read) {
    form = TakeMark(bytes);
    value = FindProfileValue(SplitProfileLines(bytes), form.Encode(section), form.Encode(key));
  }
  if (!value) value = form.Encode(defaultValue);
  if (maxBytes != 0) *value = CutToBytes(*value, maxBytes - 1);
  return form.Decode(*value);
}

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& path) {
  return WritePrivateProfileStrings({ProfileWrite{section, key, value}}, path);
}

bool WritePrivateProfileStrings(const std::vector<ProfileWrite>& writes, const std::string& path,
                                bool utf8WhenNeeded) {
  const std::string target = ResolveTarget(path);
  std::string bytes;
  const ReadOutcome outcome = ReadFileBytes(target, bytes);
  if (outcome == ReadOutcome::Failed) return false;
  struct stat old;
  const bool exists = outcome == ReadOutcome::Read && ::stat(target.c_str(), &old) == 0;
  // A file marked read-only is left alone, as the system's own functions do.
  if (exists && ::access(target.c_str(), W_OK) != 0) return false;

  ProfileForm form = TakeMark(bytes);
  // A CP932 file that is to hold a text CP932 cannot becomes a UTF-8 file with
  // a mark, rather than storing "?" in its place.
  if (!form.utf8 && utf8WhenNeeded && std::any_of(writes.begin(), writes.end(), [](const ProfileWrite& w) {
        return !FitsCp932(w.section) || !FitsCp932(w.key) || !FitsCp932(w.value);
      })) {
    bytes = DecodeToUtf8(bytes, TextEncoding::Cp932);
    form.utf8 = true;
  }
  ProfileLines lines = SplitProfileLines(bytes);
  bool allStored = true;
  bool anyStored = false;
  for (const auto& write : writes) {
    const std::string section = form.Encode(write.section);
    const std::string key = form.Encode(write.key);
    if (!IsValidProfileSection(section) || !IsValidProfileKey(key)) {
      allStored = false;
      continue;
    }
    // A value is one line of the file; a line break would start new entries.
    SetProfileValue(lines, section, key, FirstLineOf(form.Encode(write.value)));
    anyStored = true;
  }
  if (!anyStored) return writes.empty();  // nothing to store: the file stays as it is
  const std::string text = (form.utf8 ? std::string(kUtf8Mark) : std::string()) + JoinProfileLines(lines);
  return ReplaceFile(target, text, exists ? &old : nullptr) && allStored;
}
