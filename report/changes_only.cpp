/*
 * Filters a row stream for the next sink: each changed row passes along with the held same rows
 * before it and the context_ same rows after it. Every other same row folds into one pending gap.
 * Begin resets this state and tells the next sink the context. Gap and End first leave out
 * whatever is still held, and then hand on the merged gap.
 */
#include "report/changes_only.h"

void ChangesOnly::Begin(const ReportStart& start) {
  held_.Clear();
  after_ = 0;
  gap_ = RowGap{};
  ReportStart filtered = start;
  filtered.context = context_;
  next_.Begin(filtered);
}

void ChangesOnly::Row(std::uint64_t number, const ResultRow& row) {
  if (row.Mark != RowMark::Same) {
    FlushHeld();
    next_.Row(number, row);
    // after_ restarts at context_, so with context 2 the next two same rows pass, even if another
    // change came just before.
    after_ = context_;
  } else if (after_ > 0) {
    --after_;
    next_.Row(number, row);
  } else if (context_ == 0) {
    Skip(number, row);
  } else {
    Hold(number, row);
  }
}

void ChangesOnly::Gap(const RowGap& gap) {
  SkipHeld();
  after_ = 0;
  // Only the first left-out run sets firstRow; later runs add their row counts and widen the A and
  // B line ranges.
  if (gap_.rows == 0) gap_.firstRow = gap.firstRow;
  gap_.rows += gap.rows;
  gap_.A.Add(gap.A.first);
  gap_.A.Add(gap.A.last);
  gap_.B.Add(gap.B.first);
  gap_.B.Add(gap.B.last);
}

void ChangesOnly::End(const ReportTotals& totals) {
  SkipHeld();
  if (gap_.rows > 0) next_.Gap(gap_);
  gap_ = RowGap{};
  next_.End(totals);
}

void ChangesOnly::Hold(std::uint64_t number, const ResultRow& row) {
  if (held_.size() == context_) {  // the oldest held row is too far from any change
    const HeldRows::Held oldest = held_.Oldest();
    Skip(oldest.number, oldest.row);
    held_.PopOldest();
  }
  held_.Push(number, row);
}

void ChangesOnly::Skip(std::uint64_t number, const ResultRow& row) {
  if (gap_.rows == 0) gap_.firstRow = number;
  ++gap_.rows;
  gap_.A.Add(row.NumberA);
  gap_.B.Add(row.NumberB);
}

void ChangesOnly::SkipHeld() {
  for (; !held_.empty(); held_.PopOldest()) {
    const HeldRows::Held oldest = held_.Oldest();
    Skip(oldest.number, oldest.row);
  }
}

void ChangesOnly::FlushHeld() {
  if (gap_.rows > 0) next_.Gap(gap_);
  gap_ = RowGap{};
  for (; !held_.empty(); held_.PopOldest()) {
    const HeldRows::Held oldest = held_.Oldest();
    next_.Row(oldest.number, oldest.row);
  }
}
