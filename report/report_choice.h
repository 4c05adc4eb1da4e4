// Which report a run writes: the form, and whether unchanged rows far from a
// change are left out. The default is the result file as it always was.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/file_io.h"
#include "report/report_sink.h"

enum class ReportFormat { Text, Html, Json };

struct ReportChoice {
  ReportFormat format = ReportFormat::Text;
  // The rows of context kept around each change; nothing keeps every row.
  std::optional<std::uint32_t> context;
};

// The writer of the chosen report on out, with the changes-only filter in
// front of it when the choice asks for one.
class ChosenReport {
 public:
  ChosenReport(const ReportChoice& choice, BufferedOutput& out);
  ~ChosenReport();
  ChosenReport(const ChosenReport&) = delete;
  ChosenReport& operator=(const ChosenReport&) = delete;

  // Where the rows go.
  RowSink& Sink() { return filter_ ? *filter_ : *writer_; }

 private:
  std::unique_ptr<RowSink> writer_;
  std::unique_ptr<RowSink> filter_;
};
