// A FIFO or a listening Unix socket at a path, with a reader waiting on it as
// another program would, for tests of writing into special files.
#pragma once

#include <sys/types.h>

#include <future>
#include <string>

#include "support/temp_dir.h"

// True when path (not followed if a link) is a file of the given type (S_IFIFO, ...).
bool IsFileType(const std::string& path, mode_t type);

class WaitingReader {
 public:
  // Makes the FIFO (type S_IFIFO) or the socket (S_IFSOCK) at path and starts
  // reading from it.
  WaitingReader(const std::string& path, mode_t type);
  ~WaitingReader();
  WaitingReader(const WaitingReader&) = delete;
  WaitingReader& operator=(const WaitingReader&) = delete;

  // What the reader got; when the special file was replaced instead of
  // written into, the reader is let go and gets nothing.
  std::string Finish();

 private:
  std::string path_;
  mode_t type_;
  TempDir spare_;  // a second name for the FIFO
  int server_ = -1;
  std::future<std::string> read_;
};
