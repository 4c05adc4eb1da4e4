// The shape every report writer shares: a run hands its rows to a sink one at
// a time, in order, between Begin, which carries what is known before the
// first row, and End, which carries the totals; a filter may leave rows out
// and say so with Gap. A sink never holds on to a row: its texts are valid
// only during the call, so that rows can come from a run held in memory or
// straight from the matcher as it decides them.
#pragma once

#include <cstdint>
#include <optional>

#include "core/records.h"
#include "core/row_consumer.h"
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

// What a report knows only after the last row: the rows of each mark (the
// counts the matcher keeps) and the lines of each file.
struct ReportTotals : RowCounts {
  std::uint64_t linesA = 0;
  std::uint64_t linesB = 0;
  // Whether the two files hold the same bytes, where the run found out (it
  // looks only when every row is the same): false then means the settings
  // folded every difference (line ends, blanks, empty lines, encodings).
  std::optional<bool> bytesSame;
};

class RowSink : public RowConsumer {
 public:
  virtual void Begin(const ReportStart& start) = 0;
  // Rows left out since the previous row.
  virtual void Gap(const RowGap& gap) = 0;
  virtual void End(const ReportTotals& totals) = 0;
};
