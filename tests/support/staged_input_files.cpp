/*
 * Wraps the system's reader so that no read gives more than pieceSize bytes, a hook runs before
 * each read, and one chosen read of one chosen path fails with ReadFaultCode(). Every reader made
 * by the factory shares one StagedReads.
 */
#include "support/staged_input_files.h"

#include <algorithm>
#include <cerrno>
#include <memory>

namespace {

class StagedFile final : public InputFile {
 public:
  explicit StagedFile(std::shared_ptr<const StagedReads> staged)
      : staged_(*staged), keep_(std::move(staged)), file_(SystemInputFile()) {}

  ReadStatus Open(const std::string& path, ReadableKinds kinds,
                  const std::optional<FileState>& expected) override {
    // Each open resets the count and the failure, so the reads of each file opened are numbered
    // from 1 again.
    path_ = path;
    reads_ = 0;
    failed_ = false;
    return file_->Open(path, kinds, expected);
  }
  bool regular() const override { return file_->regular(); }
  std::optional<std::size_t> Read(char* into, std::size_t n) override {
    ++reads_;
    if (staged_.beforeRead) staged_.beforeRead(path_, reads_);
    // A read that does not match clears failed_, so only the failing read reports the error. With
    // failAt 3 the third read fails and a fourth read goes on to the real file.
    failed_ = path_ == staged_.failPath && reads_ == staged_.failAt;
    if (failed_) return std::nullopt;
    return file_->Read(into, std::min(n, staged_.pieceSize));
  }
  bool Rewind() override { return file_->Rewind(); }
  // A failed read is not reported as a change of the file.
  bool changed() const override { return !failed_ && file_->changed(); }
  int error() const override { return failed_ ? ReadFaultCode() : file_->error(); }

 private:
  const StagedReads& staged_;
  std::shared_ptr<const StagedReads> keep_;
  std::unique_ptr<InputFile> file_;
  std::string path_;
  int reads_ = 0;
  bool failed_ = false;
};

}  // namespace

int ReadFaultCode() {
#ifdef _WIN32
  return 30;  // ERROR_READ_FAULT
#else
  return EIO;
#endif
}

InputFiles StagedInputFiles(StagedReads staged) {
  auto shared = std::make_shared<const StagedReads>(std::move(staged));
  // Each call of the returned factory makes a new reader over the same shared settings.
  return [shared]() -> std::unique_ptr<InputFile> { return std::make_unique<StagedFile>(shared); };
}
