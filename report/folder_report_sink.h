// The shape of the folder report writers: what is known before the first
// entry, every entry in path order with its final status, and the counts
// per status at the end.
#pragma once

#include <optional>
#include <string>

#include "core/folder_entry.h"
#include "settings/compare_settings.h"

struct FolderReportStart {
  const std::string& folderA;
  const std::string& folderB;
  const Settings& settings;
  bool quick = false;  // files were judged by size and time alone
  // The folder that the report of each pair of text files that differ goes
  // into (PairReportName), for the HTML page to link to; none when there are none.
  std::optional<std::string> pairReports;
};

// Whether an entry gets a report of its own among the pair reports: text
// files that differ.
inline bool HasPairReport(const FolderEntry& entry) {
  return entry.status == EntryStatus::Different && entry.rows.has_value();
}

// The name of the n-th pair report (counted from 1, in path order).
inline std::string PairReportName(std::size_t n) {
  std::string digits = std::to_string(n);
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
  return "pair-" + digits + ".html";
}

class FolderReportSink {
 public:
  virtual ~FolderReportSink() = default;
  virtual void Begin(const FolderReportStart& start) = 0;
  virtual void Entry(const FolderEntry& entry) = 0;
  virtual void End(const FolderSummary& summary) = 0;
};
