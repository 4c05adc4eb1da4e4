// The shape of the folder report writers: what is known before the first
// entry, every entry in path order with its final status, and the counts
// per status at the end.
#pragma once

#include <string>

#include "core/folder_entry.h"
#include "settings/compare_settings.h"

struct FolderReportStart {
  const std::string& folderA;
  const std::string& folderB;
  const Settings& settings;
  bool quick = false;  // files were judged by size and time alone
};

class FolderReportSink {
 public:
  virtual ~FolderReportSink() = default;
  virtual void Begin(const FolderReportStart& start) = 0;
  virtual void Entry(const FolderEntry& entry) = 0;
  virtual void End(const FolderSummary& summary) = 0;
};
