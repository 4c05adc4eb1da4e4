/*
 * Writes the result file record by record. Begin must come first, since it fixes the layout and
 * line ends that Row, Gap and End use, and it drains the header out.
 */
#include "report/text_report.h"

#include "report/gap_wording.h"
#include "settings/setting_choices.h"

void TextReport::Begin(const ReportStart& start) {
  if (HeadsResultWithFileFacts(start.settings))
    WriteReportHeader(out_.buffer(), start.A, start.B, start.settings);
  layout_ = MakeRowLayout(start.settings, start.A, start.B);
  ends_ = LineEndsOf(start.settings);
  out_.Drain();
}

void TextReport::Row(std::uint64_t number, const ResultRow& row) {
  AppendRowRecord(out_.buffer(), number, row, layout_);
  out_.Drain();
}

void TextReport::Gap(const RowGap& gap) {
  AppendGapRecord(out_.buffer(), GapWording(gap), layout_);
  out_.Drain();
}

// There is no drain here: the footer stays in the buffer until the owner's Flush.
void TextReport::End(const ReportTotals&) { AppendFooter(out_.buffer(), ends_); }
