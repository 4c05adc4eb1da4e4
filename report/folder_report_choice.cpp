/*
 * Picks the folder report writer for a format; Text, and any value the switch does not name, get
 * the text writer.
 */
#include "report/folder_report_choice.h"

#include "report/folder_html_report.h"
#include "report/folder_json_report.h"
#include "report/folder_text_report.h"

std::unique_ptr<FolderReportSink> MakeFolderReport(ReportFormat format, BufferedOutput& out) {
  switch (format) {
    case ReportFormat::Html:
      return std::make_unique<FolderHtmlReport>(out);
    case ReportFormat::Json:
      return std::make_unique<FolderJsonReport>(out);
    case ReportFormat::Text:
      break;
  }
  return std::make_unique<FolderTextReport>(out);
}
