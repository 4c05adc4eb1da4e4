// Between a folder run and a report that writes each entry once, with its
// final status: the entries from the first folder still unsettled on are
// held back until it is settled, the rest pass at once.
#pragma once

#include <cstddef>
#include <deque>

#include "report/folder_report_sink.h"
#include "run/folder_request.h"

class SettledEntries final : public FolderSink {
 public:
  // start goes to the report once the run has started.
  SettledEntries(FolderReportSink& report, const FolderReportStart& start)
      : report_(report), start_(start) {}

  void Started() override { report_.Begin(start_); }
  void Entry(std::size_t index, const FolderEntry& entry) override;
  void Settled(std::size_t index, EntryStatus status) override;

 private:
  FolderReportSink& report_;
  const FolderReportStart& start_;
  std::deque<FolderEntry> held_;  // entries first_, first_ + 1, ...
  std::size_t first_ = 0;
};
