// pairlet-batch's folder mode: two folders compared entry by entry, the
// folder report written in one of its three forms.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "report/report_choice.h"
#include "settings/compare_settings.h"

struct FolderBatchOptions {
  std::string folderA, folderB;
  Settings settings;
  ReportFormat format = ReportFormat::Text;
  // Where the report goes: a file, or standard output ("-", and when none is named).
  std::optional<std::string> outputPath;
  bool summary = false;
  std::vector<std::string> include, exclude;
  bool quick = false;
  bool followLinks = false;
  // Where each pair of text files that differ gets its HTML report, linked
  // from an HTML folder report.
  std::optional<std::string> pairReports;
  bool inJapanese = false;
};

// Compares the folders and writes the report; returns the exit status: 0
// when every entry is the same (or same text, or skipped), 1 when any
// differs, 2 when an entry could not be read, a top folder cannot be read
// (told on standard error, with the folder and the system's reason), or the
// report cannot be written.
int RunFolderBatch(const FolderBatchOptions& options);

// The path that a folder operand beside a file operand stands for, as diff
// takes it: the file of the other's name in the folder.
std::string FileInFolder(const std::string& folder, const std::string& file);
