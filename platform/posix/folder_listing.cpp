// Folder listings through opendir(3) and fstatat(2), relative to the open
// folder so that each entry's path is not looked up from the root again.
#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/file_state.h"

namespace {

// Maps a stat mode to the listing's kinds; sockets, devices and FIFOs all become Other.
EntryKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::File;
  if (S_ISDIR(mode)) return EntryKind::Folder;
  if (S_ISLNK(mode)) return EntryKind::Link;
  return EntryKind::Other;
}


// Closes the folder stream however the listing ends.
struct FolderStream {
  DIR* dir = nullptr;
  ~FolderStream() {
    if (dir) ::closedir(dir);
  }
};

}  // namespace

FolderListing ListFolder(const std::string& path) {
  FolderListing listing;
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  FolderStream stream;
  if (fd >= 0) {
    stream.dir = ::fdopendir(fd);
    // fdopendir takes no ownership when it fails, so the descriptor is closed here; once it
    // succeeds, FolderStream's closedir closes it.
    if (!stream.dir) ::close(fd);
  }
  if (!stream.dir) {
    listing.error = FileError{path, FileError::Kind::System, errno};
    return listing;
  }
  const int dirFd = ::dirfd(stream.dir);
  for (;;) {
    // readdir returns null both at the end and on error; only errno cleared beforehand tells the
    // two apart.
    errno = 0;
    const dirent* entry = ::readdir(stream.dir);
    if (!entry) {
      if (errno != 0) listing.error = FileError{path, FileError::Kind::System, errno};
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    // An entry that vanished or cannot be examined since readdir named it is skipped rather than
    // failing the listing.
    if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    FolderItem item;
    item.name = name;
    item.kind = KindOf(st.st_mode);
    // A link is examined again, following it: target and state then describe what it points to,
    // while a dangling link keeps its own state and no target.
    if (item.kind == EntryKind::Link) {
      struct stat target;
      if (::fstatat(dirFd, entry->d_name, &target, 0) == 0) {
        item.target = KindOf(target.st_mode);
        item.state = StateOf(target);
      } else {
        item.state = StateOf(st);
      }
    } else {
      item.target = item.kind;
      item.state = StateOf(st);
    }
    listing.items.push_back(std::move(item));
  }
  return listing;
}

std::optional<std::string> LinkText(const std::string& path) {
  std::string text(256, '\0');
  for (;;) {
    // readlink neither terminates the text nor tells its full length, so a result filling the
    // buffer may be cut: the buffer doubles, 256 to 512 and so on, and the call repeats.
    const ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
    if (n < 0) return std::nullopt;
    if (static_cast<std::size_t>(n) < text.size()) {
      text.resize(static_cast<std::size_t>(n));
      return text;
    }
    text.resize(text.size() * 2);
  }
}

std::string NameMatchKey(const std::string& name) { return name; }

std::optional<FolderIdentity> FolderIdentityOf(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FolderIdentity{static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino)};
}
