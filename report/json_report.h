// The JSON report: one UTF-8 object with the two files' facts, the settings
// that shaped the rows, one object per row (one row to a line) and the totals
// at the end. docs/report-json.md describes every field.
#pragma once

#include <cstdint>

#include "platform/file_io.h"
#include "report/report_sink.h"

class JsonReport final : public RowSink {
 public:
  explicit JsonReport(BufferedOutput& out) : out_(out) {}

  void Begin(const ReportStart& start) override;
  void Row(std::uint64_t number, const ResultRow& row) override;
  void Gap(const RowGap& gap) override;
  void End(const ReportTotals& totals) override;

 private:
  // Starts the next entry of the rows' list.
  std::string& NextEntry();

  BufferedOutput& out_;
  bool utf8Lines_ = false;
  bool anyEntry_ = false;
};
