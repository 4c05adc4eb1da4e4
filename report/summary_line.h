// The one-line summary of a comparison: the rows of each mark and whether
// the files are the same.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_io.h"
#include "report/report_sink.h"

enum class SummaryLanguage { English, Japanese };

// Every row is the same, but the files' bytes are not: the settings folded
// every difference (line ends, blanks, empty lines, encodings).
inline bool SameOnlyByTheSettings(const ReportTotals& totals) {
  return totals.FilesSame() && totals.bytesSame == false;
}

// Whether the files are the same, in words: "the files are the same", "the
// files are the same (differences ignored by the settings)" or "the files
// differ", or in Japanese.
std::string_view Verdict(const ReportTotals& totals, SummaryLanguage language);

// "same 950, changed 10, only in A 5, only in B 7: the files differ", or in
// Japanese; no line end.
std::string SummaryLine(const ReportTotals& totals, SummaryLanguage language);

// Writes the summary line, with a line end, once the totals are known; the
// rows themselves are not shown.
class SummaryReport final : public RowSink {
 public:
  SummaryReport(BufferedOutput& out, SummaryLanguage language) : out_(out), language_(language) {}

  void Begin(const ReportStart&) override {}
  void Row(std::uint64_t, const ResultRow&) override {}
  void Gap(const RowGap&) override {}
  void End(const ReportTotals& totals) override;

 private:
  BufferedOutput& out_;
  SummaryLanguage language_;
};
