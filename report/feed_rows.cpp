/*
 * Counts a run's rows by mark for the totals. FeedRows does the same count while it numbers the
 * rows from 1 and hands each one to the sink between Begin and End.
 */
#include "report/feed_rows.h"

std::uint64_t LastLineNumber(const FileRec& file) {
  return file.Lines.LineNumber(file.LineCount());
}

ReportTotals CountRows(const FileRec& a, const FileRec& b, const ResultList& rows) {
  ReportTotals totals;
  for (const ResultRow& row : rows) totals.Count(row.Mark);
  totals.linesA = LastLineNumber(a);
  totals.linesB = LastLineNumber(b);
  return totals;
}

ReportTotals FeedRows(RowSink& sink, const FileRec& a, const FileRec& b, const ResultList& rows,
                      const Settings& settings, std::optional<bool> bytesSame) {
  sink.Begin(ReportStart{a, b, settings, a.Lines.utf8() || b.Lines.utf8(), std::nullopt});
  ReportTotals totals;
  std::uint64_t number = 0;
  for (const ResultRow& row : rows) {
    totals.Count(row.Mark);
    sink.Row(++number, row);
  }
  totals.linesA = LastLineNumber(a);
  totals.linesB = LastLineNumber(b);
  // bytesSame is set only when the totals find the files the same; otherwise it keeps its default
  // from ReportTotals.
  if (totals.FilesSame()) totals.bytesSame = bytesSame;
  sink.End(totals);
  return totals;
}
