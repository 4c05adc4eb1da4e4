// What the batch command puts between the run and the report writer: the
// name "-" for standard input in the facts the report shows, and, for a
// result on a terminal, the start of the guard that shows its controls as
// marks once the result's encoding is known.
#pragma once

#include <array>
#include <optional>

#include "report/report_sink.h"
#include "platform/terminal.h"
#include "report/report_choice.h"

class BatchSink : public RowSink {
 public:
  // fromStandardInput says which of the files (A, B) is standard input;
  // guard, when not null, is started at Begin.
  BatchSink(RowSink& report, std::array<bool, 2> fromStandardInput, ReportFormat format,
            TerminalGuard* guard)
      : report_(report), fromStandardInput_(fromStandardInput), format_(format), guard_(guard) {}

  void Begin(const ReportStart& start) override;
  void Row(std::uint64_t number, const ResultRow& row) override { report_.Row(number, row); }
  void Gap(const RowGap& gap) override { report_.Gap(gap); }
  void End(const ReportTotals& totals) override { report_.End(totals); }

 private:
  RowSink& report_;
  std::array<bool, 2> fromStandardInput_;
  ReportFormat format_;
  TerminalGuard* guard_;
  // The records as the report sees them, which it may read until End.
  std::optional<FileRec> a_, b_;
};
