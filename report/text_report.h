// The result file's fixed or tab layout as a report writer: the header with
// the file facts (when FILE_WIN asks for it), one record per row, a record
// for each run of rows left out, and the footer.
#pragma once

#include <cstdint>

#include "platform/file_io.h"
#include "report/result_text.h"
#include "report/report_sink.h"

class TextReport final : public RowSink {
 public:
  explicit TextReport(BufferedOutput& out) : out_(out) {}

  void Begin(const ReportStart& start) override;
  void Row(std::uint64_t number, const ResultRow& row) override;
  void Gap(const RowGap& gap) override;
  void End(const ReportTotals& totals) override;

 private:
  BufferedOutput& out_;
  RowLayout layout_;
  ResultLineEnds ends_;
};
