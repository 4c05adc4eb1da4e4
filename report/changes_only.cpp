#include "report/changes_only.h"

void ChangesOnly::Begin(const ReportStart& start) {
  held_.clear();
  heldFirst_ = heldCount_ = 0;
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
  if (heldCount_ == context_) {  // the oldest held row is too far from any change
    const HeldRow& oldest = TakeOldest();
    Skip(oldest.number, oldest.View());
  }
  if (heldCount_ == held_.size()) held_.emplace_back();
  HeldRow& slot = held_[(heldFirst_ + heldCount_) % held_.size()];
  ++heldCount_;
  // The texts are copied into strings that keep their room from row to row.
  slot.number = number;
  slot.mark = row.Mark;
  slot.numberA = row.NumberA;
  slot.numberB = row.NumberB;
  slot.textA.assign(row.TextA);
  slot.textB.assign(row.TextB);
}

void ChangesOnly::Skip(std::uint64_t number, const ResultRow& row) {
  if (gap_.rows == 0) gap_.firstRow = number;
  ++gap_.rows;
  gap_.A.Add(row.NumberA);
  gap_.B.Add(row.NumberB);
}

ChangesOnly::HeldRow& ChangesOnly::TakeOldest() {
  HeldRow& oldest = held_[heldFirst_];
  --heldCount_;
  heldFirst_ = heldCount_ == 0 ? 0 : (heldFirst_ + 1) % held_.size();
  return oldest;
}

void ChangesOnly::SkipHeld() {
  while (heldCount_ > 0) {
    const HeldRow& oldest = TakeOldest();
    Skip(oldest.number, oldest.View());
  }
}

void ChangesOnly::FlushHeld() {
  if (gap_.rows > 0) next_.Gap(gap_);
  gap_ = RowGap{};
  while (heldCount_ > 0) {
    const HeldRow& oldest = TakeOldest();
    next_.Row(oldest.number, oldest.View());
  }
}
