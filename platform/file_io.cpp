#include "platform/file_io.h"

#include <atomic>

namespace {
std::atomic<bool> pipeWritersAwaited{false};
}  // namespace

void AwaitPipeWriters(bool await) { pipeWritersAwaited = await; }

bool PipeWritersAwaited() { return pipeWritersAwaited; }

// The string form reads through the buffer form, so both systems need only
// the one backend.
ReadStatus ReadWholeFile(const std::string& path, std::string& bytes, ReadableKinds kinds) {
  ByteBuffer read;
  const ReadStatus status = ReadWholeFile(path, read, kinds);
  bytes.assign(read.view());
  return status;
}

bool BufferedOutput::Flush() {
  if (ok_ && !buffer_.empty()) ok_ = WriteAll(fd_, buffer_);
  buffer_.clear();
  return ok_;
}

bool ReplaceFileWith(const std::string& path, std::string_view bytes, SyncPolicy sync) {
  return ReplaceFile(
      path, [bytes](int fd) { return WriteAll(fd, bytes); }, sync);
}
