// The changes-only form of any report: a sink in front of another that lets
// through every row that is not the same, and of the same rows only the
// `context` rows before and after each such row. Where rows are left out,
// the next sink gets one gap that says how many and which lines they showed.
// It holds back at most `context` rows, copies of the last same rows, until
// it knows whether a change follows them: each takes its texts (once, when
// the two are equal) and a record of 24 bytes (report/held_rows.h), so a
// context wider than the files costs about what their same rows' texts take.
#pragma once

#include <cstdint>

#include "report/held_rows.h"
#include "report/report_sink.h"

class ChangesOnly final : public RowSink {
 public:
  ChangesOnly(RowSink& next, std::uint32_t context) : next_(next), context_(context) {}

  void Begin(const ReportStart& start) override;
  void Row(std::uint64_t number, const ResultRow& row) override;
  // Rows left out before this sink leave out the rows held before them too.
  void Gap(const RowGap& gap) override;
  void End(const ReportTotals& totals) override;

 private:
  void Hold(std::uint64_t number, const ResultRow& row);
  void Skip(std::uint64_t number, const ResultRow& row);
  // Leaves out every held row.
  void SkipHeld();
  // Hands on the gap left so far, then the held rows.
  void FlushHeld();

  RowSink& next_;
  std::uint32_t context_;
  HeldRows held_;  // up to context_ same rows, waiting for a change
  std::uint32_t after_ = 0;  // same rows still to let through after the last change
  RowGap gap_;               // rows left out and not yet reported
};
