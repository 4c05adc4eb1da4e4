// Reading a whole file, and replacing a file only by a complete new one: the
// new content goes into a temporary file in the same folder (platform/
// temp_file.h), which is renamed into place once it has been written and
// closed. A failure leaves the old file as it was and removes the temporary
// file.
//
// Symbolic links: writing to a path where a symbolic link stands writes the
// file the link leads to, and the link stays (ResolveTarget). A link that
// leads nowhere (dangling, or in a loop) is never written through, nor
// replaced: writing there fails and the link stays as it is. (Writing through
// a dangling link would create a file wherever it points, which a link
// planted in a shared folder could use against another user.)
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/byte_buffer.h"
#include "platform/file_facts.h"

enum class ReadStatus {
  Read,     // the whole file is in bytes
  Missing,  // nothing is at the path
  Failed,   // something is there but could not be read as asked
  Changed,  // a regular file that changed while it was read (only where a state is expected)
};

// Which files ReadWholeFile takes; anything else is Failed without being
// opened.
enum class ReadableKinds {
  RegularFiles,          // regular files only
  RegularFilesAndPipes,  // FIFOs and pipes as well (the shell's <(command), /dev/stdin)
};

// What keeps a file from being read or written: the path as the caller named
// it, and the reason.
struct FileError {
  enum class Kind {
    System,        // the system refused: code is its error number
    NotAFile,      // a kind of file that is not read or written here (a device, a socket)
    DanglingLink,  // a symbolic link to a file that does not exist
  };
  std::string path;
  Kind kind = Kind::System;
  int code = 0;  // errno; on Windows a GetLastError() value

  bool operator==(const FileError&) const = default;
};

// Why ReadWholeFile would not read the file at path, or nothing when it
// would. A regular file is opened and closed again to find out; a FIFO is only
// looked at, since opening its reading end and closing it could upset its
// writer.
std::optional<FileError> CheckReadable(const std::string& path, ReadableKinds kinds);

// Why a careful writer could not put a new file at path through ReplaceFile,
// or nothing when it could: the path names a folder or a device that is not
// written through, a link that leads nowhere, or a read-only file (which is
// the user's to protect), or no temporary file can be made in its folder
// (one is made and removed to find out). A failure that only writing itself
// shows (a full disk) is not foreseen.
std::optional<FileError> CheckReplaceable(const std::string& path);

// Reads the whole file at path into bytes with as few reads as the system
// allows. The file is opened without waiting, so that a named pipe nobody
// writes to cannot hang the program in open(); what comes next is up to
// AwaitPipeWriters.
ReadStatus ReadWholeFile(const std::string& path, std::string& bytes, ReadableKinds kinds);
// The same into storage that is not zero-filled first, for large files.
ReadStatus ReadWholeFile(const std::string& path, ByteBuffer& bytes, ReadableKinds kinds);
// The same for a file whose state was taken before (when its facts were
// shown): a regular file must still be that file, unchanged, when it is
// opened, must give as many bytes as its size, and must be so still at the
// path once it has been read; Changed otherwise, with bytes emptied. The
// bytes are read, never mapped, so a file cut short while it is read can only
// give fewer bytes, never fault. A pipe is read as ReadWholeFile reads it.
ReadStatus ReadWholeFile(const std::string& path, ByteBuffer& bytes, ReadableKinds kinds,
                         const FileState& expected);

// What a named pipe (FIFO) reads as while no program has opened it to write:
// empty at once (the default: a window never hangs on a path a user typed),
// or, once a command-line program has called AwaitPipeWriters(true), what
// its writer sends, waiting for the writer as any command does. Without the
// wait, a writer that opens the FIFO a moment after the reader is missed and
// its data lost. Opened pipes (the shell's <(command), /dev/stdin) have their
// writer already and read the same either way.
void AwaitPipeWriters(bool await);
bool PipeWritersAwaited();

// Whether the new content reaches the disk before the rename. Sync costs a
// wait for the disk; it is for files a crash must never leave empty (the
// settings file). A file the next run makes again (the result file) skips it.
enum class SyncPolicy { SyncBeforeRename, NoSync };

// Writes all of bytes to the open file descriptor fd, resuming after
// interruptions and short writes; false on an error.
bool WriteAll(int fd, std::string_view bytes);

// Streams bytes to an open file descriptor through a large buffer.
class BufferedOutput {
 public:
  explicit BufferedOutput(int fd);
  BufferedOutput(const BufferedOutput&) = delete;
  BufferedOutput& operator=(const BufferedOutput&) = delete;

  // The buffer to append to; call Drain() after each piece so that it is
  // written out whenever it has grown past its size.
  std::string& buffer() { return buffer_; }
  void Drain() {
    if (buffer_.size() >= kBufferSize) Flush();
  }
  // Writes out all that is buffered; false once any write has failed.
  bool Flush();

 private:
  static constexpr std::size_t kBufferSize = 1 << 20;
  int fd_;
  bool ok_ = true;
  std::string buffer_;
};

// The existing file that writing to path would replace: path itself, or the
// file a symbolic link at path leads to.
std::string ResolveTarget(const std::string& path);

// True when a file exists at path but may not be written (no write
// permission bits, or no access for this user).
bool IsReadOnlyFile(const std::string& path);

// True when the system lets this process write the existing file at path
// (on POSIX its access check, which lets the superuser write any file; on
// Windows the file is not marked read-only).
bool MayWriteFile(const std::string& path);

// Creates a temporary file beside the target of path, lets write fill it, and
// renames it over the target. The new file keeps the owner, the group and the
// permission bits of the file it replaces, as far as the process may set
// them; a new file gets 0666 less the umask. Returns false, with the
// temporary file removed, when anything fails.
//
// A character device, a FIFO or a socket at the target is written into
// directly (no temporary file, no rename); a folder or a block device there
// is a failure.
bool ReplaceFile(const std::string& path, const std::function<bool(int fd)>& write,
                 SyncPolicy sync);

// The same with the whole new content at hand.
bool ReplaceFileWith(const std::string& path, std::string_view bytes, SyncPolicy sync);

// Copies the file at from to `to`, replacing `to` as ReplaceFile does, unsynced.
bool CopyFileReplacing(const std::string& from, const std::string& to);
