// The in-line differences of rows whose lines are long, worked out on a
// thread of their own: the window shows such a row at once, and its changed
// characters when they are known, rather than wait on the length of its
// lines. The latest row asked about is worked out first.
#pragma once

#include <QObject>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "core/inline_diff.h"
#include "core/records.h"

class BackgroundDiffs : public QObject {
  Q_OBJECT
 public:
  explicit BackgroundDiffs(QObject* parent = nullptr);
  ~BackgroundDiffs() override;

  // The rows asked about from now on; what was asked about before is
  // forgotten, and an answer still to come for it is dropped.
  void SetRows(const ResultList& rows);
  // Asks for the differences of a changed row of the rows set.
  void Ask(std::size_t row);

 signals:
  void ready(std::size_t row, const InlineDiff& diff);

 private:
  void Work(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  ResultList rows_;
  std::vector<std::size_t> asked_;
  unsigned generation_ = 0;  // counts the rows set
  // Last, so that it stops before the rest goes.
  std::jthread worker_;
};
