/*
 * Counts a file's lines by streaming it through the reader and line window a run uses, holding
 * none of them, and turns a failed count into the message shown. The reader detects the encoding
 * and is then told to use it, and the window passes over each line. Failures are caught into the
 * FileCount fields. FileCountMessage reads those fields in order: out of memory, then a read error
 * with a system reason, then the load-failure wording.
 */
#include "run/file_count.h"

#include <limits>
#include <new>
#include <system_error>

#include "core/line_window.h"
#include "run/read_error_message.h"

FileCount CountFileLines(const FileRec& rec, const Settings& settings,
                         const StreamInputs& inputs) {
  FileCount count;
  try {
    StreamReader reader(0, rec.FullPath, rec.State, settings, inputs);
    reader.Start();
    const Detection found = reader.Detected();
    count.encoding = found.encoding;
    count.sevenBit = found.sevenBit;
    // Both arguments are the detected encoding, since no second file takes part in a count.
    const bool utf8 = UseWorkingForm(found.encoding, found.encoding);
    reader.Use(found.encoding, utf8);
    LineWindow window(reader, utf8);
    constexpr auto kEnd = std::numeric_limits<LineWindow::Index>::max();
    // Nothing is held: every line is passed over as it comes.
    window.Release(kEnd);
    count.lines = static_cast<std::uint64_t>(window.CountUpTo(kEnd));
    count.loneLfs = reader.Finish();
    count.status = LoadStatus::Loaded;
  } catch (const StreamError& error) {
    count.stopped = error.failure == StreamFailure::Stopped;
    count.outOfMemory = error.failure == StreamFailure::OutOfMemory;
    count.status = error.changed ? LoadStatus::Changed : LoadStatus::Failed;
    // A file that could not be opened gets the open error, as a load's does.
    if (error.opened) count.systemError = error.systemError;
  } catch (const std::bad_alloc&) {
    count.outOfMemory = true;
  } catch (const std::system_error&) {
    count.outOfMemory = true;  // no thread to read on
  }
  return count;
}

Message FileCountMessage(const FileRec& rec, const FileCount& count) {
  if (count.outOfMemory)
    return {"メモリが足りないため、ファイルを読み込めませんでした。\r" + rec.FullPath,
            MessageIcon::Exclamation, MessageButtons::Ok, "ファイル読み込みエラー"};
  if (count.status == LoadStatus::Failed && count.systemError != 0)
    return ReadErrorMessage(rec.FullPath, count.systemError);
  return LoadFailureMessage(rec, count.status);
}
