// The folder report as text in a fixed layout, in the spirit of the result
// file: a header with the two folders and the settings, one line per entry
// (status, sizes, times, row counts, then the path, so that the columns
// stay put whatever the paths' lengths), and the counts per status. In
// CP932 when OUT_CODE asks for it, else UTF-8; lines end as OUT_EOL says.
#pragma once

#include "platform/file_io.h"
#include "report/folder_report_sink.h"
#include "report/result_text.h"

class FolderTextReport final : public FolderReportSink {
 public:
  explicit FolderTextReport(BufferedOutput& out) : out_(out) {}

  void Begin(const FolderReportStart& start) override;
  void Entry(const FolderEntry& entry) override;
  void End(const FolderSummary& summary) override;

 private:
  // Appends a UTF-8 text in the report's encoding.
  void Append(std::string_view utf8);

  BufferedOutput& out_;
  bool utf8_ = true;
  std::string_view lineEnd_ = "\r\n";
};
