// Saving a comparison the viewer shows as a report file of the user's
// choosing: the result file's text layout, HTML or JSON, with every row or
// only the changes and the rows around them. The file is written as the
// result file is: a complete new file replaces the old one, or nothing does.
#pragma once

#include <optional>
#include <string>

#include "core/records.h"
#include "platform/file_io.h"
#include "report/report_choice.h"
#include "settings/compare_settings.h"

// One comparison as the viewer keeps it: the two files' records (their facts,
// and their lines, shared with the rows rather than copied), the rows, and the
// settings the rows were made with, which later changes leave alone.
struct ViewedRun {
  FileRec A, B;
  ResultList Rows;
  Settings RunSettings;
  // Whether the files hold the same bytes, where the run found out (every
  // row the same): false when the settings folded their differences.
  std::optional<bool> BytesSame;
};

// Writes the report of run at path; nothing when it was written, else what
// kept it from being written, and the file at path is as it was.
std::optional<FileError> SaveReport(const std::string& path, const ViewedRun& run,
                                    const ReportChoice& choice);

// Writes the report to the open descriptor fd; false when a write fails.
bool WriteReport(int fd, const ViewedRun& run, const ReportChoice& choice);

// Tells the user that the report could not be saved, with the path and the
// reason.
void ShowSaveError(const FileError& error);
