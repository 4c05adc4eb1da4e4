// What the matcher hands its rows to as it decides them, and the count of
// its rows by mark. Core knows nothing of what a consumer makes of a row (a
// report, a filter, a count): the report writers build their own interface on
// top of this one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/records.h"

class RowConsumer {
 public:
  virtual ~RowConsumer() = default;
  // Result row `number` (counted from 1, as the result file numbers them).
  // The row's texts are valid only during the call: a consumer that needs
  // them later copies them.
  virtual void Row(std::uint64_t number, const ResultRow& row) = 0;
};

// The rows of each mark.
struct RowCounts {
  std::array<std::uint64_t, kRowMarkCount> rowsByMark{};  // indexed by RowMark

  void Count(RowMark mark) { ++rowsByMark[static_cast<std::size_t>(mark)]; }
  std::uint64_t Rows(RowMark mark) const { return rowsByMark[static_cast<std::size_t>(mark)]; }
  // Every row is the same (also when there are no rows): the batch command's
  // exit status 0.
  bool FilesSame() const {
    return Rows(RowMark::OnlyA) == 0 && Rows(RowMark::OnlyB) == 0 && Rows(RowMark::Modified) == 0;
  }
};
