// The writer of the folder report in the chosen form.
#pragma once

#include <memory>

#include "platform/file_io.h"
#include "report/folder_report_sink.h"
#include "report/report_choice.h"

std::unique_ptr<FolderReportSink> MakeFolderReport(ReportFormat format, BufferedOutput& out);
