#include "run/stream_reader.h"

#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/byte_buffer.h"
#include "platform/sequential_file.h"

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

StreamReader::StreamReader(int file, std::string path, const Settings& settings)
    : file_(file), path_(std::move(path)), settings_(settings) {}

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

TextEncoding StreamReader::Encoding() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return encoding_ || failure_; });
  if (!encoding_) throw StreamError{*failure_, file_};
  return *encoding_;
}

void StreamReader::UseForm(bool workingForm) {
  {
    std::lock_guard lock(mutex_);
    workingForm_ = workingForm;
  }
  changed_.notify_all();
}

std::unique_ptr<LineBatch> StreamReader::Next() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !ready_.empty() || failure_; });
  if (ready_.empty()) throw StreamError{*failure_, file_};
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

void StreamReader::Fail(StreamFailure failure) {
  {
    std::lock_guard lock(mutex_);
    if (!failure_) failure_ = failure;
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
  } catch (const std::bad_alloc&) {
    Fail(StreamFailure::OutOfMemory);
  } catch (const std::length_error&) {
    Fail(StreamFailure::OutOfMemory);
  } catch (...) {
    Fail(StreamFailure::ReadFailed);
  }
}

void StreamReader::Read() {
  SequentialFile file;
  if (file.Open(path_, ReadableKinds::RegularFilesAndPipes) != ReadStatus::Read)
    return Fail(StreamFailure::ReadFailed);
  ByteBuffer buffer(kReadSize);
  bool atEnd = false;
  // Reads the next piece into buffer; false at the end of the file.
  const auto readPiece = [&]() -> bool {
    const std::optional<std::size_t> got = file.Read(buffer.data(), kReadSize);
    if (!got) throw std::runtime_error("read failed");
    buffer.resize(*got);
    atEnd = *got == 0;
    return !atEnd;
  };

  // The encoding, from the pieces detection needs (or, when IN_CODE names
  // one, from the first bytes alone, for a byte-order mark), kept as long as
  // that is cheaper than reading them again.
  std::vector<std::string> kept;
  std::size_t keptBytes = 0;
  bool keeping = true;
  std::string head;  // the first bytes, for the byte-order mark
  EncodingDetector detector;
  const bool detect = !ForcedEncoding(settings_.IN_CODE, "");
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
    decided = detect ? detector.Feed(piece) : head.size() >= 4;
  }
  const TextEncoding encoding =
      detect ? detector.Finish() : *ForcedEncoding(settings_.IN_CODE, head);

  bool workingForm;
  {
    std::unique_lock lock(mutex_);
    encoding_ = encoding;
    changed_.notify_all();
    changed_.wait(lock, [this] { return workingForm_ || cancelled_; });
    if (cancelled_) throw Cancelled{};
    workingForm = *workingForm_;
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
    throw std::runtime_error("cannot read again");
  } else {
    atEnd = false;
  }
  while (!atEnd && readPiece()) batcher.Feed(buffer.view());
  batcher.Finish();
  // Read by the matcher's thread once this one has ended.
  loneLfs_ = batcher.LoneLfsInLines();
}
