// The shape every consumer of result rows shares: a run hands its rows to a
// sink one at a time, in order, between Begin, which carries what is known
// before the first row, and End, which carries the totals. A sink never holds
// on to a row: its texts are valid only during the call, so that rows can
// come from a run held in memory or straight from the matcher as it decides
// them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/records.h"
#include "settings/compare_settings.h"

// What a report knows before its first row. Of the file records only the
// facts are read (paths, sizes, time stamps, encodings), never the lines,
// which a streaming run has not read yet.
struct ReportStart {
  const FileRec& A;
  const FileRec& B;
  const Settings& settings;
  bool utf8Lines = false;  // the row texts are the UTF-8 working form, not CP932 bytes
  // Set by the changes-only filter: the rows of context kept around each
  // change; nothing when every row is shown.
  std::optional<std::uint32_t> context;
};

// The lines of one file that a run of rows showed, by their numbers in the
// file; first 0 when the rows showed none of its lines.
struct LineSpan {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  bool empty() const { return first == 0; }
  void Add(std::uint32_t number) {
    if (number == 0) return;
    if (first == 0) first = number;
    last = number;
  }
};

// Rows a report leaves out, reported where they would have stood.
struct RowGap {
  std::uint64_t rows = 0;      // how many rows
  std::uint64_t firstRow = 0;  // the number of the first of them
  LineSpan A, B;               // the lines of each file they showed
};

// What a report knows only after the last row: the rows of each mark and the
// lines of each file.
struct ReportTotals {
  std::array<std::uint64_t, kMarkText.size()> rowsByMark{};  // indexed by RowMark
  std::uint64_t linesA = 0;
  std::uint64_t linesB = 0;
  // Whether the two files hold the same bytes, where the run found out (it
  // looks only when every row is the same): false then means the settings
  // folded every difference (line ends, blanks, empty lines, encodings).
  std::optional<bool> bytesSame;

  void Count(RowMark mark) { ++rowsByMark[static_cast<std::size_t>(mark)]; }
  std::uint64_t Rows(RowMark mark) const { return rowsByMark[static_cast<std::size_t>(mark)]; }
  // Every row is the same (also when there are no rows): the batch command's
  // exit status 0.
  bool FilesSame() const {
    return Rows(RowMark::OnlyA) == 0 && Rows(RowMark::OnlyB) == 0 && Rows(RowMark::Modified) == 0;
  }
};

class RowSink {
 public:
  virtual ~RowSink() = default;
  virtual void Begin(const ReportStart& start) = 0;
  // Result row `number` (counted from 1, as the result file numbers them).
  virtual void Row(std::uint64_t number, const ResultRow& row) = 0;
  // Rows left out since the previous row.
  virtual void Gap(const RowGap& gap) = 0;
  virtual void End(const ReportTotals& totals) = 0;
};
