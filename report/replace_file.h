// Replacing a file only by a complete new one: the new content goes into a
// temporary file in the same folder, which is renamed into place once it has
// been written and closed. A failure leaves the old file as it was.
#pragma once

#include <functional>
#include <string>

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

// Creates a temporary file beside path, lets write fill it, and renames it to
// path. The new file keeps the owner, the group and the permission bits of
// the file it replaces, as far as the process may set them. Returns false,
// with the temporary file removed, when anything fails. The temporary file
// has no name until it is complete where the system allows it; otherwise the
// ones that processes now gone left in the folder are removed first.
//
// A character device, a FIFO or a socket at path is written into directly
// (no temporary file, no rename); a folder or a block device is a failure.
bool ReplaceFile(const std::string& path, const std::function<bool(int fd)>& write);

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary file of a write in
// progress and then end the program: with exitStatus when it is 0 or more,
// else by the signal itself.
void RemoveTemporaryFileOnSignals(int exitStatus);

// Copies the file at from to `to`, replacing `to` as ReplaceFile does.
bool CopyFileReplacing(const std::string& from, const std::string& to);
