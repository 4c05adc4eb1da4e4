// The folder report as one self-contained HTML page: the two folders and
// the settings, the entries as an outline of the folders (each status with
// a symbol, a word and a colour), and the counts per status. Names are
// always text, never markup.
#pragma once

#include "platform/file_io.h"
#include "report/folder_report_sink.h"

class FolderHtmlReport final : public FolderReportSink {
 public:
  explicit FolderHtmlReport(BufferedOutput& out) : out_(out) {}

  void Begin(const FolderReportStart& start) override;
  void Entry(const FolderEntry& entry) override;
  void End(const FolderSummary& summary) override;

 private:
  BufferedOutput& out_;
  std::optional<std::string> pairReports_;
  std::size_t pairs_ = 0;
};

// The words and symbols people see for each status (the window's too).
std::string_view StatusWordJapanese(EntryStatus status);
std::string_view StatusSymbol(EntryStatus status);
