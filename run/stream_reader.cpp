#include "run/stream_reader.h"

#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/byte_buffer.h"
#include "settings/setting_choices.h"

namespace {

// The size of each read.
constexpr std::size_t kReadSize = std::size_t{1} << 20;
// Batches ready for the matcher before the reader waits for it to take one.
constexpr std::size_t kReadyBatches = 4;
// Emptied batches kept for the reader to fill again.
constexpr std::size_t kSpareBatches = 3;
// What detection reads of a regular file is kept, to be split into lines
// without a second read, up to this much; beyond it the file is read again
// from its start. A pipe's bytes are all kept, as they cannot be read again.
constexpr std::size_t kKeptForDetection = std::size_t{2} << 20;

}  // namespace

StreamReader::StreamReader(int file, std::string path, std::optional<FileState> expected,
                           const Settings& settings, const StreamInputs& inputs)
    : file_(file),
      path_(std::move(path)),
      expected_(std::move(expected)),
      settings_(settings),
      inputs_(inputs) {}

StreamReader::~StreamReader() {
  {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void StreamReader::Start() {
  thread_ = std::thread([this] { Run(); });
}

Detection StreamReader::Detected() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return detected_ || failure_; });
  if (!detected_) throw *failure_;
  return *detected_;
}

void StreamReader::Use(TextEncoding encoding, bool workingForm) {
  {
    std::lock_guard lock(mutex_);
    encoding_ = encoding;
    workingForm_ = workingForm;
  }
  changed_.notify_all();
}

std::unique_ptr<LineBatch> StreamReader::Next() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !ready_.empty() || failure_; });
  if (ready_.empty()) throw *failure_;
  std::unique_ptr<LineBatch> batch = std::move(ready_.front());
  ready_.pop_front();
  lock.unlock();
  changed_.notify_all();
  return batch;
}

void StreamReader::Recycle(std::unique_ptr<LineBatch> batch) {
  batch->Clear();
  std::lock_guard lock(mutex_);
  if (spare_.size() < kSpareBatches) spare_.push_back(std::move(batch));
}

std::uint64_t StreamReader::Finish() {
  if (thread_.joinable()) thread_.join();
  return loneLfs_;
}

void StreamReader::Fail(StreamFailure failure, bool changed, int systemError, bool opened) {
  {
    std::lock_guard lock(mutex_);
    if (!failure_) failure_ = StreamError{failure, file_, changed, systemError, opened};
  }
  changed_.notify_all();
}

void StreamReader::Deliver(std::unique_ptr<LineBatch> batch) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return ready_.size() < kReadyBatches || cancelled_; });
  if (cancelled_) throw Cancelled{};
  ready_.push_back(std::move(batch));
  lock.unlock();
  changed_.notify_all();
}

std::unique_ptr<LineBatch> StreamReader::Obtain() {
  {
    std::lock_guard lock(mutex_);
    if (cancelled_) throw Cancelled{};
    if (!spare_.empty()) {
      std::unique_ptr<LineBatch> batch = std::move(spare_.back());
      spare_.pop_back();
      return batch;
    }
  }
  return std::make_unique<LineBatch>();
}

void StreamReader::Run() {
  try {
    Read();
  } catch (const Cancelled&) {
  } catch (const Stop&) {
    Fail(StreamFailure::Stopped);
  } catch (const Unreadable& trouble) {
    Fail(StreamFailure::ReadFailed, trouble.changed, trouble.systemError, trouble.opened);
  } catch (const std::bad_alloc&) {
    Fail(StreamFailure::OutOfMemory);
  } catch (const std::length_error&) {
    Fail(StreamFailure::OutOfMemory);
  } catch (...) {
    Fail(StreamFailure::ReadFailed);
  }
}

void StreamReader::Read() {
  const std::unique_ptr<InputFile> opened =
      inputs_.files ? inputs_.files() : SystemInputFiles()();
  InputFile& file = *opened;
  switch (file.Open(path_, ReadableKinds::RegularFilesAndPipes, expected_)) {
    case ReadStatus::Read:
      break;
    case ReadStatus::Changed:
      throw Unreadable{true, 0, false};
    case ReadStatus::Missing:
    case ReadStatus::Failed:
      throw Unreadable{false, file.error(), false};
  }
  ByteBuffer buffer(kReadSize);
  bool atEnd = false;
  // Reads the next piece into buffer; false at the end of the file.
  const auto readPiece = [&]() -> bool {
    if (inputs_.stop && inputs_.stop()) throw Stop{};
    const std::optional<std::size_t> got = file.Read(buffer.data(), kReadSize);
    if (!got) throw Unreadable{file.changed(), file.error(), true};
    buffer.resize(*got);
    atEnd = *got == 0;
    return !atEnd;
  };

  // The encoding, from the pieces detection needs (or, when IN_CODE names
  // one, from the first bytes alone, for a byte-order mark), kept as long as
  // that is cheaper than reading them again. A forced encoding that reads
  // 7-bit bytes as ASCII reads on to the first byte above 0x7F, as detection
  // does, so that a file of 7-bit bytes is known for one before its header.
  std::vector<std::string> kept;
  std::size_t keptBytes = 0;
  bool keeping = true;
  std::string head;  // the first bytes, for the byte-order mark
  EncodingDetector detector;
  const std::optional<TextEncoding> forced = ForcedEncoding(InputEncodingOf(settings_), "");
  const bool lookForSevenBit = forced && ReadsSevenBitAsAscii(*forced);
  bool sevenBitSoFar = true;
  bool decided = false;
  while (!decided && readPiece()) {
    const std::string_view piece = buffer.view();
    if (head.size() < 4) head.append(piece.substr(0, 4 - head.size()));
    if (keeping) {
      kept.emplace_back(piece);
      keptBytes += piece.size();
      if (keptBytes > kKeptForDetection && file.regular()) {
        keeping = false;
        kept.clear();
      }
    }
    if (!forced) {
      decided = detector.Feed(piece);
    } else {
      sevenBitSoFar = sevenBitSoFar && lookForSevenBit && IsSevenBit(piece);
      decided = head.size() >= 4 && !sevenBitSoFar;
    }
  }
  Detection found;
  if (!forced) {
    found = detector.Finish();
  } else {
    found.encoding = *ForcedEncoding(InputEncodingOf(settings_), head);
    found.sevenBit = atEnd && lookForSevenBit && sevenBitSoFar;
  }

  TextEncoding encoding;
  bool workingForm;
  {
    std::unique_lock lock(mutex_);
    detected_ = found;
    changed_.notify_all();
    changed_.wait(lock, [this] { return encoding_ || cancelled_; });
    if (cancelled_) throw Cancelled{};
    encoding = *encoding_;
    workingForm = workingForm_;
  }

  LineBatcher batcher(
      encoding, workingForm, ByteOrderMarkLength(head, encoding), settings_,
      [this](std::unique_ptr<LineBatch> batch) { Deliver(std::move(batch)); },
      [this] { return Obtain(); });
  if (keeping) {
    for (std::string& piece : kept) {
      batcher.Feed(piece);
      std::string().swap(piece);
    }
  } else if (!file.Rewind()) {
    throw Unreadable{false, 0, true};
  } else {
    atEnd = false;
  }
  while (!atEnd && readPiece()) batcher.Feed(buffer.view());
  batcher.Finish();
  // Read by the matcher's thread once this one has ended.
  loneLfs_ = batcher.LoneLfsInLines();
}
