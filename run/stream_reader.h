// Reads one input file on a thread of its own into batches of lines
// (core/line_stream.h) for the matcher's window, a few batches ahead of it:
// the file's encoding first, then, once the form of both files' lines is
// chosen, its lines. The batches go round between the two threads through
// bounded queues; neither thread spins while it waits.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/line_window.h"
#include "platform/file_facts.h"
#include "platform/input_file.h"
#include "platform/text_encoding.h"
#include "settings/compare_settings.h"

// Why a file's lines stopped coming.
enum class StreamFailure {
  ReadFailed,   // the file could not be opened or read, or it changed while it was read
  OutOfMemory,  // memory (or a thread) could not be had
  Stopped,      // the caller asked the reading to stop
};

// Where a streamed comparison reads its files from, and whether to stop.
struct StreamInputs {
  // The readers of the files: the system's files when empty.
  InputFiles files;
  // Asked between two pieces of a file: true stops the reading (Stopped).
  std::function<bool()> stop;
};

// Thrown by the reader's side of the queue to the matcher's.
struct StreamError {
  StreamFailure failure;
  int file;  // 0 for file A, 1 for file B
  // For ReadFailed: the file changed while it was read (SequentialFile), or
  // else the system's error number (0 when it gave none).
  bool changed = false;
  int systemError = 0;
  // The file was open when its reading failed (not for Changed found at
  // the open).
  bool opened = false;
};

class StreamReader : public LineFeed {
 public:
  // file: 0 for file A, 1 for file B, as errors name it. A regular file is
  // read as the file `expected` describes (its facts in the header).
  StreamReader(int file, std::string path, std::optional<FileState> expected,
               const Settings& settings, const StreamInputs& inputs = {});
  // Stops the thread, wherever it is, and waits for it.
  ~StreamReader() override;
  StreamReader(const StreamReader&) = delete;
  StreamReader& operator=(const StreamReader&) = delete;

  // Starts the thread; throws std::system_error when it cannot be started.
  void Start();
  // What detection found of the file (or the encoding IN_CODE forces),
  // after waiting for it; throws StreamError.
  Detection Detected();
  // Lets the thread read the lines in `encoding` (detection's, or the pair's
  // choice), in the working form or as CP932 bytes.
  void Use(TextEncoding encoding, bool workingForm);

  std::unique_ptr<LineBatch> Next() override;
  void Recycle(std::unique_ptr<LineBatch> batch) override;

  // Waits for the thread to end after its last batch; then the lone LFs that
  // stayed inside the file's lines.
  std::uint64_t Finish();

 private:
  struct Cancelled {};
  // The caller's stop, seen between two pieces.
  struct Stop {};
  // A read that failed, or found the file changed.
  struct Unreadable {
    bool changed;
    int systemError;
    bool opened;
  };

  void Run();
  void Read();
  void Fail(StreamFailure failure, bool changed = false, int systemError = 0,
            bool opened = false);
  void Deliver(std::unique_ptr<LineBatch> batch);
  std::unique_ptr<LineBatch> Obtain();

  const int file_;
  const std::string path_;
  const std::optional<FileState> expected_;
  const Settings& settings_;
  const StreamInputs& inputs_;
  std::thread thread_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Detection> detected_;
  std::optional<TextEncoding> encoding_;  // the one to read the lines in
  bool workingForm_ = false;
  std::optional<StreamError> failure_;
  bool cancelled_ = false;
  std::deque<std::unique_ptr<LineBatch>> ready_;
  std::vector<std::unique_ptr<LineBatch>> spare_;
  std::uint64_t loneLfs_ = 0;
};
