/*
 * Builds the writer for the chosen report format and, when a context count is set, puts the
 * changes-only filter in front of it, which then receives the rows.
 */
#include "report/report_choice.h"

#include "report/changes_only.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/text_report.h"

namespace {

// A value outside Html and Json, Text included, falls through to the text report.
std::unique_ptr<RowSink> MakeWriter(ReportFormat format, BufferedOutput& out) {
  switch (format) {
    case ReportFormat::Html:
      return std::make_unique<HtmlReport>(out);
    case ReportFormat::Json:
      return std::make_unique<JsonReport>(out);
    case ReportFormat::Text:
      break;
  }
  return std::make_unique<TextReport>(out);
}

}  // namespace

ChosenReport::ChosenReport(const ReportChoice& choice, BufferedOutput& out)
    : writer_(MakeWriter(choice.format, out)) {
  // filter_ is declared after writer_, so it is destroyed first and never outlives the writer it
  // was given.
  if (choice.context) filter_ = std::make_unique<ChangesOnly>(*writer_, *choice.context);
}

ChosenReport::~ChosenReport() = default;
