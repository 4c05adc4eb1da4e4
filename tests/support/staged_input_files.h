// Readers of input files that read the system's files in small pieces and
// can fail one read or report each one, so that a test sees what a run does
// when a read fails in the middle of a file, or when it is stopped between
// two reads, with a small fixture.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/input_file.h"

// The error number of a device that cannot be read (EIO; on Windows
// ERROR_READ_FAULT), as the readers' error() gives it.
int ReadFaultCode();

struct StagedReads {
  std::size_t pieceSize = 4096;  // no read gives more
  // The file whose read number failAt (from 1) fails with ReadFaultCode();
  // 0 fails none.
  std::string failPath;
  int failAt = 0;
  // Called before each read with the file's path and the read's number
  // (from 1), from whichever thread reads the file.
  std::function<void(const std::string& path, int read)> beforeRead;
};

InputFiles StagedInputFiles(StagedReads staged);
