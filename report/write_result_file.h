// The result file: header with the file facts, one line per result row in the
// tab or fixed layout, and the footer, in CP932 or UTF-8, with CR LF records
// or (OUT_EOL 1) LF lines.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/records.h"
#include "platform/message.h"
#include "report/report_choice.h"
#include "settings/compare_settings.h"

// The report written is the choice's (the result file's layout unless it
// asks for another).
//
// Writes the result file at settings.OUT_PATH (after the backup when BACK_UP
// is 1). The file is replaced only by a complete new one. On a failure shows
// the output-error message with the path and returns false.
bool WriteResultFile(const FileRec& a, const FileRec& b, const ResultList& results,
                     const Settings& settings, const ReportChoice& choice = {});

// Puts a new result file at settings.OUT_PATH (after the backup when BACK_UP
// is 1): write fills it through the descriptor it is given, and the file is
// replaced only when write returns true. Shows nothing; false on a failure,
// write's included.
bool ReplaceResultFile(const Settings& settings, const std::function<bool(int fd)>& write);

// Writes the bytes of the result file to the open descriptor fd (standard
// output for the batch command), ignoring OUT_PATH and BACK_UP. Shows nothing;
// returns false when a write fails. bytesSame: as FeedRows takes it.
bool WriteResultStream(int fd, const FileRec& a, const FileRec& b, const ResultList& results,
                       const Settings& settings, const ReportChoice& choice = {},
                       std::optional<bool> bytesSame = std::nullopt);

// The output-error message for the result at outPath.
Message ResultWriteErrorMessage(const std::string& outPath);

// Shows the output-error message for the result at outPath.
void ShowResultWriteError(const std::string& outPath);

// The backup path of a result file: outPath with its last three characters
// replaced by "bak"; empty when outPath has fewer than three characters.
std::string BackupPathFor(const std::string& outPath);
