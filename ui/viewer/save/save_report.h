// Saving a comparison the viewer shows as a report file of the user's
// choosing: the result file's text layout, HTML or JSON, with every row or
// only the changes and the rows around them. The file is written as the
// result file is: a complete new file replaces the old one, or nothing does.
#pragma once

#include <optional>
#include <string>

#include "platform/file_io.h"
#include "report/report_choice.h"
#include "run/viewed_run.h"

// Writes the report of run at path; nothing when it was written, else what
// kept it from being written, and the file at path is as it was.
std::optional<FileError> SaveReport(const std::string& path, const ViewedRun& run,
                                    const ReportChoice& choice);

// Writes the report to the open descriptor fd; false when a write fails.
bool WriteReport(int fd, const ViewedRun& run, const ReportChoice& choice);

// Tells the user that the report could not be saved, with the path and the
// reason.
void ShowSaveError(const FileError& error);
