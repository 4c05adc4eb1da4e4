// A file read from its start to its end in pieces of the caller's size, for
// a reader that holds only the piece at hand. A regular file can be read
// again from its start; a pipe cannot.
//
// A regular file is read as the file its state (file_facts.h) describes: a
// file that is no longer that file when it is opened, that ends before its
// size or goes past it, or that is written to, replaced or removed before its
// end is read, fails to be read, as Changed. Its bytes are read, never
// mapped, so a file cut short while it is read can only give fewer bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_facts.h"
#include "platform/file_io.h"

class SequentialFile {
 public:
  SequentialFile() = default;
  ~SequentialFile();
  SequentialFile(const SequentialFile&) = delete;
  SequentialFile& operator=(const SequentialFile&) = delete;

  // Opens the file at path for reading, with the checks of ReadWholeFile: a
  // kind of file kinds does not take is Failed without being opened, and a
  // named pipe nobody writes to reads as empty. With expected, the file must
  // be the one it describes (Changed otherwise); without, the file's state
  // as opened is what it is held to.
  ReadStatus Open(const std::string& path, ReadableKinds kinds,
                  const std::optional<FileState>& expected = std::nullopt);

  // True for a regular file, which Rewind can read again from its start.
  bool regular() const { return state_.kind == FileState::Kind::Regular; }
  // The file as it was opened.
  const FileState& state() const { return state_; }

  // Reads up to n bytes into into: how many it read, 0 at the end of the
  // file, nothing on a failure (changed() or error() then tells why).
  std::optional<std::size_t> Read(char* into, std::size_t n);

  // Goes back to the start of a regular file; false on a failure.
  bool Rewind();

  // The last failure was the file changing while it was read.
  bool changed() const { return changed_; }
  // The system's error number of the last failure (errno; on Windows a
  // GetLastError() value), 0 when it gave none or the file changed.
  int error() const { return error_; }

 private:
  void Close();
  // At the end of the file: whether it was read as its state promised.
  bool EndedAsExpected();
  std::optional<std::size_t> Fail(int error, bool changed);

#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
  std::string path_;
  FileState state_;
  std::uint64_t position_ = 0;  // bytes read since the start
  bool changed_ = false;
  int error_ = 0;
};
