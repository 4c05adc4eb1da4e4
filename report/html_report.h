// The HTML report: one self-contained UTF-8 page (styles inline, no scripts,
// nothing fetched) with the files' facts and the settings, the rows side by
// side in a table coloured by mark, with the characters that differ
// highlighted on changed rows (DiffLineChars, as the viewer shows them), and
// the totals at the end. Every text from a file is escaped, and a byte that
// is not valid in its encoding shows as \xHH in a style of its own.
#pragma once

#include <cstdint>

#include "platform/file_io.h"
#include "report/report_sink.h"

class HtmlReport final : public RowSink {
 public:
  explicit HtmlReport(BufferedOutput& out) : out_(out) {}

  void Begin(const ReportStart& start) override;
  void Row(std::uint64_t number, const ResultRow& row) override;
  void Gap(const RowGap& gap) override;
  void End(const ReportTotals& totals) override;

 private:
  BufferedOutput& out_;
  bool utf8Lines_ = false;
};
