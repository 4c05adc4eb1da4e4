#include "report/summary_line.h"

std::string SummaryLine(const ReportTotals& totals, SummaryLanguage language) {
  const auto count = [&totals](RowMark mark) { return std::to_string(totals.Rows(mark)); };
  if (language == SummaryLanguage::Japanese)
    return "同じ行 " + count(RowMark::Same) + "、変更 " + count(RowMark::Modified) + "、A のみ " +
           count(RowMark::OnlyA) + "、B のみ " + count(RowMark::OnlyB) + ": " +
           (totals.FilesSame() ? "同じです" : "違いがあります");
  return "same " + count(RowMark::Same) + ", changed " + count(RowMark::Modified) + ", only in A " +
         count(RowMark::OnlyA) + ", only in B " + count(RowMark::OnlyB) + ": " +
         (totals.FilesSame() ? "the files are the same" : "the files differ");
}

void SummaryReport::End(const ReportTotals& totals) {
  out_.buffer() += SummaryLine(totals, language_) + "\n";
  out_.Drain();
}
