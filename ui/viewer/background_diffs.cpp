/*
 * Runs one worker thread that takes asked rows newest first and works out each row's in-line
 * differences outside the lock. It then posts the answer back to the object's own thread. SetRows
 * replaces the rows and bumps a generation count. An answer is emitted only if the count it was
 * worked out under is still current.
 */
#include "ui/viewer/background_diffs.h"

#include <QMetaObject>
#include <algorithm>

BackgroundDiffs::BackgroundDiffs(QObject* parent) : QObject(parent) {
  worker_ = std::jthread([this](std::stop_token stop) { Work(stop); });
}

BackgroundDiffs::~BackgroundDiffs() {
  // A row being worked out is finished first: the comparison cannot be cut
  // short.
  worker_.request_stop();
  worker_.join();
}

void BackgroundDiffs::SetRows(const ResultList& rows) {
  const std::lock_guard lock(mutex_);
  rows_ = rows;
  asked_.clear();
  ++generation_;
}

void BackgroundDiffs::Ask(std::size_t row) {
  {
    const std::lock_guard lock(mutex_);
    // Asking again moves the row to the end rather than listing it twice, so it is worked out
    // next.
    std::erase(asked_, row);
    asked_.push_back(row);
  }
  wake_.notify_one();
}

void BackgroundDiffs::Work(std::stop_token stop) {
  for (;;) {
    ResultList rows;
    std::size_t row = 0;
    unsigned generation = 0;
    {
      std::unique_lock lock(mutex_);
      // Wakes on an asked row or a stop request; on a stop it returns even with rows still
      // waiting.
      wake_.wait(lock, stop, [this] { return !asked_.empty(); });
      if (stop.stop_requested()) return;
      row = asked_.back();
      asked_.pop_back();
      // The rows are shared: this copy keeps their lines alive however the
      // window changes meanwhile.
      rows = rows_;
      generation = generation_;
    }
    // Skips a row number past the end of the rows copied.
    if (row >= rows.size()) continue;
    const ResultRow r = rows[row];
    InlineDiff diff = DiffLineChars(r.TextA, r.TextB, rows.LinesA().utf8());
    QMetaObject::invokeMethod(
        this,
        [this, row, generation, diff = std::move(diff)] {
          bool current = false;
          {
            const std::lock_guard lock(mutex_);
            // Read on the object's thread, so a SetRows that ran after the work began drops this
            // answer.
            current = generation == generation_;
          }
          if (current) emit ready(row, diff);
        },
        Qt::QueuedConnection);
  }
}
