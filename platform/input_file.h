// An input file read piece by piece, as a comparison reads the files it
// compares. The system's files are read through SequentialFile; a caller
// may hand in a maker of its own readers (tests use one that fails a read).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/byte_buffer.h"
#include "platform/file_facts.h"
#include "platform/file_io.h"

class InputFile {
 public:
  virtual ~InputFile() = default;

  // As SequentialFile's: Open, then Read up to the end (0), Rewind for a
  // regular file; changed() and error() tell why the last call failed.
  virtual ReadStatus Open(const std::string& path, ReadableKinds kinds,
                          const std::optional<FileState>& expected) = 0;
  virtual bool regular() const = 0;
  virtual std::optional<std::size_t> Read(char* into, std::size_t n) = 0;
  virtual bool Rewind() = 0;
  virtual bool changed() const = 0;
  virtual int error() const = 0;
};

// Makes the reader of one input file.
using InputFiles = std::function<std::unique_ptr<InputFile>()>;

// A reader of the system's files.
std::unique_ptr<InputFile> SystemInputFile();

// The maker of the system's readers, for a caller handed no maker.
const InputFiles& SystemInputFiles();

// How reading a whole input file ended.
struct WholeRead {
  ReadStatus status = ReadStatus::Failed;
  // For Failed once the file was open: the system's error number of the
  // read that failed (0 when it gave none).
  int error = 0;
  // The read stopped because stop said so; status is Failed.
  bool stopped = false;
};

// Reads the whole file at path into bytes with a reader from files, held to
// expected as ReadWholeFile is, in large pieces; between two pieces it asks
// stop (when given) whether to go on. bytes is emptied unless the file was
// read.
WholeRead ReadWholeInput(const InputFiles& files, const std::string& path,
                         const FileState& expected, ByteBuffer& bytes,
                         const std::function<bool()>& stop);
