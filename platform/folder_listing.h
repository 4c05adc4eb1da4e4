// The entries of one folder, as a walk over a tree needs them: each name as
// the system stores it (on Windows converted once to UTF-8), what the entry
// is without following a link, and for a link what it leads to. Nothing is
// opened but the folder itself, so a FIFO or a device in it cannot hang the
// listing.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_facts.h"
#include "platform/file_io.h"

// What a folder entry is.
enum class EntryKind : std::uint8_t {
  File,    // a regular file
  Folder,  // a folder
  Link,    // a symbolic link (on Windows a symbolic link or a junction)
  Other,   // a FIFO, a device, a socket
};

struct FolderItem {
  std::string name;  // bytes, as the system gave them (not always valid UTF-8 on POSIX)
  EntryKind kind = EntryKind::Other;  // the entry itself, not followed
  // For a link, what it leads to (File, Folder or Other); nothing when it
  // leads nowhere (dangling, or a loop of links). The entry's own kind for
  // anything else.
  std::optional<EntryKind> target;
  // Of the file a link leads to, else of the entry: its state as the listing
  // found it (size, last write, and on POSIX which file it is), which
  // reading it later holds it to (ListedFile).
  FileState state;
};

// The entries of the folder at path, "." and ".." left out, in no particular
// order; a FileError (System, with the path and the system's code) when the
// folder cannot be read. An entry that vanishes between the listing and its
// facts is left out.
struct FolderListing {
  std::vector<FolderItem> items;
  std::optional<FileError> error;
};
FolderListing ListFolder(const std::string& path);

// What a symbolic link at path holds (the text of its target, as bytes);
// nothing when path is no link or it cannot be read.
std::optional<std::string> LinkText(const std::string& path);

// The form of a name that names of one entry share: the name itself where
// names are told apart by their bytes (POSIX), the name with its letters in
// one case where the system matches them without regard to case (Windows).
std::string NameMatchKey(const std::string& name);

// Which folder stands at path (following links): the device and the file
// number, to tell a folder reached again through a link; nothing when it
// cannot be examined.
struct FolderIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  bool operator==(const FolderIdentity&) const = default;
};
std::optional<FolderIdentity> FolderIdentityOf(const std::string& path);
