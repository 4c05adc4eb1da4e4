// A file read from its start to its end in pieces of the caller's size, for
// a reader that holds only the piece at hand. A regular file can be read
// again from its start; a pipe cannot.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/file_io.h"

class SequentialFile {
 public:
  SequentialFile() = default;
  ~SequentialFile();
  SequentialFile(const SequentialFile&) = delete;
  SequentialFile& operator=(const SequentialFile&) = delete;

  // Opens the file at path for reading, with the checks of ReadWholeFile: a
  // kind of file kinds does not take is Failed without being opened, and a
  // named pipe nobody writes to reads as empty.
  ReadStatus Open(const std::string& path, ReadableKinds kinds);

  // True for a regular file, which Rewind can read again from its start.
  bool regular() const { return regular_; }

  // Reads up to n bytes into into: how many it read, 0 at the end of the
  // file, nothing on a failure.
  std::optional<std::size_t> Read(char* into, std::size_t n);

  // Goes back to the start of a regular file; false on a failure.
  bool Rewind();

 private:
  void Close();

#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
  bool regular_ = false;
};
