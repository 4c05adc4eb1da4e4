/*
 * Turns a run's totals into the one-line summary. Verdict picks one of three wordings from
 * FilesSame and bytesSame, and SummaryLine puts the four mark counts before it. SummaryReport
 * writes that line only at End and drains it, ignoring Begin, rows and gaps.
 */
#include "report/summary_line.h"

std::string_view Verdict(const ReportTotals& totals, SummaryLanguage language) {
  const bool japanese = language == SummaryLanguage::Japanese;
  if (!totals.FilesSame()) return japanese ? "違いがあります" : "the files differ";
  // True only when the run looked at the bytes and found them unlike; a run that never looked
  // (bytesSame empty) gets the plain same verdict.
  if (SameOnlyByTheSettings(totals))
    return japanese ? "同じです (設定により無視した違いがあります)"
                    : "the files are the same (differences ignored by the settings)";
  return japanese ? "同じです" : "the files are the same";
}

std::string SummaryLine(const ReportTotals& totals, SummaryLanguage language) {
  const auto count = [&totals](RowMark mark) { return std::to_string(totals.Rows(mark)); };
  const std::string verdict(Verdict(totals, language));
  if (language == SummaryLanguage::Japanese)
    return "同じ行 " + count(RowMark::Same) + "、変更 " + count(RowMark::Modified) + "、A のみ " +
           count(RowMark::OnlyA) + "、B のみ " + count(RowMark::OnlyB) + ": " + verdict;
  return "same " + count(RowMark::Same) + ", changed " + count(RowMark::Modified) + ", only in A " +
         count(RowMark::OnlyA) + ", only in B " + count(RowMark::OnlyB) + ": " + verdict;
}

void SummaryReport::End(const ReportTotals& totals) {
  out_.buffer() += SummaryLine(totals, language_) + "\n";
  out_.Drain();
}
