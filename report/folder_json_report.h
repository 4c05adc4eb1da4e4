// The folder report as JSON: the two folders, the settings, one object per
// entry (one entry to a line) and the counts per status.
// docs/report-folder-json.md describes every field.
#pragma once

#include "platform/file_io.h"
#include "report/folder_report_sink.h"

class FolderJsonReport final : public FolderReportSink {
 public:
  explicit FolderJsonReport(BufferedOutput& out) : out_(out) {}

  void Begin(const FolderReportStart& start) override;
  void Entry(const FolderEntry& entry) override;
  void End(const FolderSummary& summary) override;

 private:
  BufferedOutput& out_;
  bool anyEntry_ = false;
};
