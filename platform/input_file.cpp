#include "platform/input_file.h"

#include <algorithm>

#include "platform/sequential_file.h"

namespace {

class SystemFile final : public InputFile {
 public:
  ReadStatus Open(const std::string& path, ReadableKinds kinds,
                  const std::optional<FileState>& expected) override {
    return file_.Open(path, kinds, expected);
  }
  bool regular() const override { return file_.regular(); }
  std::optional<std::size_t> Read(char* into, std::size_t n) override {
    return file_.Read(into, n);
  }
  bool Rewind() override { return file_.Rewind(); }
  bool changed() const override { return file_.changed(); }
  int error() const override { return file_.error(); }

 private:
  SequentialFile file_;
};

// Large enough that the reads cost no more than one read of the whole file;
// small enough that a stop is seen within a fraction of a second.
constexpr std::size_t kPieceSize = std::size_t{8} << 20;

}  // namespace

std::unique_ptr<InputFile> SystemInputFile() { return std::make_unique<SystemFile>(); }

const InputFiles& SystemInputFiles() {
  static const InputFiles files = SystemInputFile;
  return files;
}

WholeRead ReadWholeInput(const InputFiles& files, const std::string& path,
                         const FileState& expected, ByteBuffer& bytes,
                         const std::function<bool()>& stop) {
  bytes = ByteBuffer();
  const std::unique_ptr<InputFile> file = files();
  WholeRead read;
  read.status = file->Open(path, ReadableKinds::RegularFilesAndPipes, expected);
  if (read.status != ReadStatus::Read) return read;
  // One byte more than the size, so that a file that has not grown ends
  // with a read that finds its end.
  const bool sized = expected.kind == FileState::Kind::Regular;
  bytes = ByteBuffer(sized && expected.size > 0 ? static_cast<std::size_t>(expected.size) + 1
                                                 : kPieceSize);
  const auto fail = [&](WholeRead failed) {
    bytes = ByteBuffer();
    return failed;
  };
  for (;;) {
    if (stop && stop()) return fail({ReadStatus::Failed, 0, true});
    if (bytes.size() == bytes.capacity()) bytes.reserve(bytes.capacity() * 2);
    const std::size_t filled = bytes.size();
    const std::size_t room = std::min(kPieceSize, bytes.capacity() - filled);
    const std::optional<std::size_t> got = file->Read(bytes.data() + filled, room);
    if (!got)
      return fail({file->changed() ? ReadStatus::Changed : ReadStatus::Failed,
                   file->changed() ? 0 : file->error(), false});
    if (*got == 0) return read;
    bytes.resize(filled + *got);
  }
}
