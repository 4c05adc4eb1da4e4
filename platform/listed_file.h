// A regular file that a folder listing found, read once from its start to
// its end with as few calls to the system as it takes: the comparison of two
// trees opens tens of thousands of them. It is held to its state as the
// listing found it: a file replaced, cut short, grown or written to since
// then fails as changed, and one that is no longer a regular file is never
// read past its listed size. It is opened without waiting, so that a FIFO
// that took the file's place cannot hang the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_facts.h"
#include "platform/file_io.h"

class ListedFile {
 public:
  ListedFile() = default;
  ~ListedFile();
  ListedFile(const ListedFile&) = delete;
  ListedFile& operator=(const ListedFile&) = delete;

  // Read when the file is open; Missing, or Failed (error() tells why, 0
  // when the listing found no regular file).
  ReadStatus Open(const std::string& path, const FileState& listed);
  // The file as the listing found it (on Windows, as it was opened).
  const FileState& state() const { return state_; }

  // Reads up to n bytes into into: how many, 0 at the end (once the file is
  // found as it was opened), nothing on a failure (changed() or error()).
  std::optional<std::size_t> Read(char* into, std::size_t n);

  bool changed() const { return changed_; }
  int error() const { return error_; }

 private:
  std::optional<std::size_t> Fail(int error, bool changed);
  // At the end: the file is still the one the listing found, unchanged.
  bool StillAsOpened();

#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
  FileState state_;
  std::uint64_t position_ = 0;
  bool changed_ = false;
  int error_ = 0;
};
