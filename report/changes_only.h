// The changes-only form of any report: a sink in front of another that lets
// through every row that is not the same, and of the same rows only the
// `context` rows before and after each such row. Where rows are left out,
// the next sink gets one gap that says how many and which lines they showed.
// It holds back at most `context` rows, copies of the last same rows, until
// it knows whether a change follows them; its room for them grows as they
// come, so a large context costs only what the rows need.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/row_sink.h"

class ChangesOnly final : public RowSink {
 public:
  ChangesOnly(RowSink& next, std::uint32_t context) : next_(next), context_(context) {}

  void Begin(const ReportStart& start) override;
  void Row(std::uint64_t number, const ResultRow& row) override;
  // Rows left out before this sink leave out the rows held before them too.
  void Gap(const RowGap& gap) override;
  void End(const ReportTotals& totals) override;

 private:
  struct HeldRow {
    std::uint64_t number = 0;
    RowMark mark = RowMark::Same;
    std::uint32_t numberA = 0;
    std::uint32_t numberB = 0;
    std::string textA, textB;
    ResultRow View() const { return {textA, mark, textB, numberA, numberB}; }
  };

  void Hold(std::uint64_t number, const ResultRow& row);
  void Skip(std::uint64_t number, const ResultRow& row);
  // Takes the oldest held row out of the ring.
  HeldRow& TakeOldest();
  // Leaves out every held row.
  void SkipHeld();
  // Hands on the gap left so far, then the held rows.
  void FlushHeld();

  RowSink& next_;
  std::uint32_t context_;
  // A ring of up to context_ rows, the oldest at heldFirst_. It grows while
  // it is not full, and an empty ring starts again at 0, so heldFirst_ is 0
  // whenever it grows.
  std::vector<HeldRow> held_;
  std::size_t heldFirst_ = 0;
  std::size_t heldCount_ = 0;
  std::uint32_t after_ = 0;  // same rows still to let through after the last change
  RowGap gap_;               // rows left out and not yet reported
};
