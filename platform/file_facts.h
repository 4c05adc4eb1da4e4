// Facts about files that the program shows and acts on.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

// The existence test: the name of the regular file at path, as the file system
// stores it (on a case-sensitive system the path's last component; on Windows
// its letter case may differ from the path's), or the empty text when no
// regular file is there. Wildcards are not expanded: a name holding "*" or "?" is
// found only when a file of exactly that name exists.
std::string FindFileName(const std::string& path);

// True when a regular file exists at path.
bool FileExists(const std::string& path);

// True when a directory exists at path.
bool DirectoryExists(const std::string& path);

// Size in bytes, or nothing when the file cannot be examined.
std::optional<std::uint64_t> FileSize(const std::string& path);

// Last-write time, or nothing when the file cannot be examined.
std::optional<std::time_t> FileWriteTime(const std::string& path);

// What a file is at one moment: enough to tell, later, whether it is still
// the same file with the same bytes (as far as its size and last-write time
// tell) or whether it changed or another file took its place.
struct FileState {
  enum class Kind : std::uint8_t {
    Regular,  // a file on a disk
    Pipe,     // a FIFO or a pipe (the shell's <(command), /dev/stdin): its size means nothing
    Other,    // a folder, a device, a socket
  };
  Kind kind = Kind::Other;
  std::uint64_t size = 0;
  std::time_t writeTime = 0;          // last write, in seconds, as FormatStamp shows it
  std::uint32_t writeTimeNanos = 0;   // and within the second, as finely as the system keeps it
  std::uint64_t device = 0;           // which file: the device and inode (on Windows the
  std::uint64_t file = 0;             // volume's serial number and the file's index)
  // Reading the file gives as many bytes as its size. Not so for the files of
  // /proc and /sys, which occupy no blocks and whose sizes are 0 or a page
  // whatever they hold; for them only the state itself is compared.
  bool sizeIsLength = true;
};

// The state of what is at path (following symbolic links), or nothing when
// nothing is there or it cannot be examined.
std::optional<FileState> FileStateOf(const std::string& path);

// True when now is the file before was, unchanged: the same kind and, for a
// regular file, the same file (device and inode), size and last-write time.
// A pipe's state says nothing about its bytes: any pipe is unchanged.
bool Unchanged(const FileState& before, const FileState& now);

// True when a regular file read from its start to its end gave the bytes its
// state promised (as many as its size, where the size tells), or when it is
// no regular file.
bool ReadAsLong(const FileState& opened, std::uint64_t bytesRead);

// A time as the Japanese system's short date and time of day, in local time:
// "yyyy/MM/dd H:mm:ss" ("2026/12/12 9:05:03").
std::string FormatStamp(std::time_t t);

// The folder part of a path with its trailing separator ("" for a bare name),
// and the name part after the last separator ("/"; on Windows "\" or "/");
// together they make the path again.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
