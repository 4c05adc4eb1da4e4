// Reads one input file on a thread of its own into batches of lines
// (core/line_stream.h) for the matcher's window, a few batches ahead of it:
// the file's encoding first, then, once the form of both files' lines is
// chosen, its lines. The batches go round between the two threads through
// bounded queues; neither thread spins while it waits.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/line_window.h"
#include "platform/text_encoding.h"
#include "settings/compare_settings.h"

// Why a file's lines stopped coming.
enum class StreamFailure {
  ReadFailed,   // the file could not be opened or read
  OutOfMemory,  // memory (or a thread) could not be had
};

// Thrown by the reader's side of the queue to the matcher's.
struct StreamError {
  StreamFailure failure;
  int file;  // 0 for file A, 1 for file B
};

class StreamReader : public LineFeed {
 public:
  // file: 0 for file A, 1 for file B, as errors name it.
  StreamReader(int file, std::string path, const Settings& settings);
  // Stops the thread, wherever it is, and waits for it.
  ~StreamReader() override;
  StreamReader(const StreamReader&) = delete;
  StreamReader& operator=(const StreamReader&) = delete;

  // Starts the thread; throws std::system_error when it cannot be started.
  void Start();
  // The file's encoding, after waiting for it; throws StreamError.
  TextEncoding Encoding();
  // Lets the thread read the lines, in the working form or as CP932 bytes.
  void UseForm(bool workingForm);

  std::unique_ptr<LineBatch> Next() override;
  void Recycle(std::unique_ptr<LineBatch> batch) override;

  // Waits for the thread to end after its last batch; then the lone LFs that
  // stayed inside the file's lines.
  std::uint64_t Finish();

 private:
  struct Cancelled {};

  void Run();
  void Read();
  void Fail(StreamFailure failure);
  void Deliver(std::unique_ptr<LineBatch> batch);
  std::unique_ptr<LineBatch> Obtain();

  const int file_;
  const std::string path_;
  const Settings& settings_;
  std::thread thread_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<TextEncoding> encoding_;
  std::optional<bool> workingForm_;
  std::optional<StreamFailure> failure_;
  bool cancelled_ = false;
  std::deque<std::unique_ptr<LineBatch>> ready_;
  std::vector<std::unique_ptr<LineBatch>> spare_;
  std::uint64_t loneLfs_ = 0;
};
